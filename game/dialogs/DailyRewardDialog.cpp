/*
 * Builds the daily reward popup: a draw is reduced to one of five entries, which selects both the
 * picture shown and the booster added to GameData. The buttons only close the dialog.
 */
#include "game/dialogs/DailyRewardDialog.h"

#include <cstdio>
#include <string>

#include "engine/base/RandomEngine.h"
#include "game/dialogs/DialogNodes.h"
#include "game/level/BoosterType.h"
#include "game/shell/GameData.h"

// The order decides what is granted as well as what is shown, so moving an entry makes picture and
// booster disagree.
const char* const DailyRewardDialog::kRewardPictures[kRewardCount] = {
    "b_fork", "b_vertical", "b_horizontal", "b_bomb", "b_xcross"};

DailyRewardDialog* DailyRewardDialog::create() {
    return createWithDraw(engine::RandomEngine::getInstance().randomInt(kDrawMin, kDrawMax));
}

DailyRewardDialog* DailyRewardDialog::createWithDraw(int d) {
    auto* dialog = new DailyRewardDialog();
    if (!dialog->initWithDraw(d)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// i is not checked and must be 0 to 4. Entry 3 gives "images/plist/boost/b_bomb.png".
std::string DailyRewardDialog::pictureFrame(int i) {
    char frame[96];
    std::snprintf(frame, sizeof frame, kPictureFormat, kRewardPictures[i]);
    return frame;
}

bool DailyRewardDialog::initWithDraw(int d) {
    if (!initWithMask(true, kMaskColor)) {
        return false;
    }
    using namespace dialognodes;
    engine::Node* root = addLayout(this, kLayoutFile);
    if (root == nullptr) {
        return false;
    }
    playLoop(root, kLayoutFile);
    for (const char* name : {"btn_close", "btn_buy"}) {
        engine::Node* button = find(root, {name});
        bindClick(button, [this] { close(); });
        fitOnScreen(button);
    }
    // A draw outside the range still names one of the five (never a negative entry).
    const int i = ((d % kRewardCount) + kRewardCount) % kRewardCount;
    // Draw 9998 gives entry 3, and -3 gives entry 2 because 5 is added to the negative remainder.
    setPicture(find(root, {"item_image"}), pictureFrame(i));
    // The booster is added only after the layout has loaded, so a dialog that failed to build
    // grants nothing.
    if (GameData* data = GameData::getInstance()) {
        data->plusBoosterCount(static_cast<BoosterType>(i + 1), 1);
    }
    return true;
}
