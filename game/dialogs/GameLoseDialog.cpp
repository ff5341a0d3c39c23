#include "game/dialogs/GameLoseDialog.h"

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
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
    if (root == nullptr) {
        return false;
    }
    if (engine::Node* heart = find(root, {"Lose"})) {
        if (engine::ActionTimeline* loop = engine::LayoutReader::createTimeline(kDecorationFile)) {
            heart->runAction(loop);
            loop->gotoFrameAndPlay(0, true);
        }
    }
    mBtnClose = find(root, {"btn_close"});
    mBtnReplay = find(root, {"btn_replay"});
    mLblLevel = find(root, {"dlg_title", "lbl_level"});
    fitOnScreen(mBtnClose);
    fitOnScreen(mBtnReplay);
    return true;
}
