#pragma once

#include "game/dialogs/Popup.h"

// The lost level: a sad heart and the retry button. The play scene fills the level number
// and binds both buttons.
class GameLoseDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "GameLoseDlg.csb";
    static constexpr const char* kDecorationFile = "dialog/Lose.csb";

    static GameLoseDialog* create();
    bool init() override;

    engine::Node* mBtnClose = nullptr;
    engine::Node* mBtnReplay = nullptr;
    engine::Node* mLblLevel = nullptr;
};
