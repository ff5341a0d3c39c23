#pragma once

#include "game/dialogs/Popup.h"

// The music and sound switches. Each switch shows its on or off picture over its touch area;
// a tap flips the switch, which is stored at once.
class GameSettingDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "GameSettingDlg.csb";

    static GameSettingDialog* create();
    static GameSettingDialog* Create() { return create(); }
    bool init() override;

    // Puts the on and off pictures over their touch areas, all hidden.
    void arrangeItems();
    // Shows the pictures the switches call for; the music follows its switch.
    void updateState();
    void onMusicBtnClicked();
    void onEffexBtnClicked();

    engine::Node* mBtnMusic = nullptr;
    engine::Node* mBtnEffect = nullptr;
    engine::Node* mMusicOn = nullptr;
    engine::Node* mEfxSoundOn = nullptr;
    engine::Node* mMusicOff = nullptr;
    engine::Node* mEfxSoundOff = nullptr;
    engine::Node* mBtnClose = nullptr;

protected:
    // Builds the dialog from `layoutFile`, whose switch nodes are those of the settings.
    bool initWithLayout(const char* layoutFile);
    engine::Node* mRoot = nullptr;
};
