/*
 * Extends the settings dialog with home and replay nodes and makes Back resume the play. It goes
 * through initWithLayout rather than the base init, which would load the settings' own layout.
 */
#include "game/dialogs/GamePauseDialog.h"

#include "engine/events/Event.h"
#include "game/dialogs/DialogNodes.h"

GamePauseDialog* GamePauseDialog::create() {
    auto* dialog = new GamePauseDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool GamePauseDialog::init() {
    if (!initWithLayout(kLayoutFile)) {
        return false;
    }
    mBtnHome = dialognodes::find(mRoot, {"btn_home"});
    mBtnReplay = dialognodes::find(mRoot, {"btn_replay"});
    dialognodes::fitOnScreen(mBtnHome);
    dialognodes::fitOnScreen(mBtnReplay);
    return true;
}

void GamePauseDialog::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (event != nullptr) {
        event->stopPropagation();
    }
    if (key != engine::KeyCode::BACK || isClosing()) {
        return;
    }
    // Runs before the slide out. This override leaves mClosedByBackKey alone, so Back does not
    // lead to mOnBackKeyClose here.
    if (mOnResume) {
        mOnResume();
    }
    close();
}
