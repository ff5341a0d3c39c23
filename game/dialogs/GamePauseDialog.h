#pragma once

#include <functional>

#include "game/dialogs/GameSettingDialog.h"

// The settings of the play with the way home and the restart. The play scene binds its
// buttons (resume, home, restart); until then its close button only closes it.
class GamePauseDialog : public GameSettingDialog {
public:
    static constexpr const char* kLayoutFile = "GamePauseDlg.csb";

    static GamePauseDialog* create();
    bool init() override;

    // Back resumes the play (mOnResume) and closes the dialog; every key is consumed.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Set by the play scene: resumes the play (GamePlayScene::resumeGame).
    std::function<void()> mOnResume;

    engine::Node* mBtnHome = nullptr;
    engine::Node* mBtnReplay = nullptr;
};
