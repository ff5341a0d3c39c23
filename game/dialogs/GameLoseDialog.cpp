/*
 * Builds the lost-level popup in one pass and hands out its close, replay and level nodes without
 * binding or filling them, which is left to the owner.
 */
#include "game/dialogs/GameLoseDialog.h"

#include "game/dialogs/DialogNodes.h"

GameLoseDialog* GameLoseDialog::create() {
    auto* dialog = new GameLoseDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool GameLoseDialog::init() {
    if (!initWithMask(true, kMaskColor)) {
        return false;
    }
    using namespace dialognodes;
    engine::Node* root = addLayout(this, kLayoutFile);
    // The layout carries the buttons, so without it init fails and create returns null.
    if (root == nullptr) {
        return false;
    }
    playLoop(find(root, {"Lose"}), kDecorationFile);
    mBtnClose = find(root, {"btn_close"});
    mBtnReplay = find(root, {"btn_replay"});
    mLblLevel = find(root, {"dlg_title", "lbl_level"});
    fitOnScreen(mBtnClose);
    fitOnScreen(mBtnReplay);
    fitOnScreen(mLblLevel);
    return true;
}
