/*
 * Asks the player to rate the app. Closing just plays the click and leaves, while the rate button
 * also records the choice in GameData and hands over to GGBridge.
 */
#include "game/dialogs/RateDialog.h"

#include "game/bridge/GGBridge.h"
#include "game/dialogs/DialogNodes.h"
#include "game/shell/GameData.h"

RateDialog* RateDialog::create() {
    auto* dialog = new RateDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool RateDialog::init() {
    if (!initWithMask(true, kMaskColor)) {
        return false;
    }
    using namespace dialognodes;
    engine::Node* root = addLayout(this, kLayoutFile);
    if (root == nullptr) {
        return false;
    }
    mBtnClose = find(root, {"btn_close"});
    mBtnRate = find(root, {"btnrate"});
    bindClick(mBtnClose, [this] {
        playClickSound();
        close();
    });
    bindClick(mBtnRate, [this] { onRateClicked(); });
    fitOnScreen(mBtnClose);
    fitOnScreen(mBtnRate);
    return true;
}

void RateDialog::onRateClicked() {
    // Ignores taps during the slide out, so one dialog records and opens the rating at most once.
    if (isClosing()) {
        return;
    }
    dialognodes::playClickSound();
    close();
    // Without game data the choice goes unrecorded, but the rating still opens.
    if (GameData* data = GameData::getInstance()) {
        data->clickRateOk();
    }
    GGBridge::rateApp();
}
