/*
 * Shows the music and effects switches and keeps their pictures in step with the flags held by
 * SoundManager. The dialog stores no switch state of its own: a tap toggles the flag there, then
 * updateState reads both flags back and redraws. Derived dialogs reuse all of this by passing
 * their own layout to initWithLayout.
 */
#include "game/dialogs/GameSettingDialog.h"

#include "game/dialogs/DialogNodes.h"
#include "game/shell/SoundManager.h"

GameSettingDialog* GameSettingDialog::create() {
    auto* dialog = new GameSettingDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// kLayoutFile is a plain constant, not virtual, so a derived dialog with another layout has to
// override init as well.
bool GameSettingDialog::init() {
    return initWithLayout(kLayoutFile);
}

bool GameSettingDialog::initWithLayout(const char* layoutFile) {
    if (!initWithMask(true, kMaskColor)) {
        return false;
    }
    using namespace dialognodes;
    mRoot = addLayout(this, layoutFile);
    if (mRoot == nullptr) {
        return false;
    }
    mMusicOn = find(mRoot, {"Music_on"});
    mEfxSoundOn = find(mRoot, {"EfxSound_on"});
    mMusicOff = find(mRoot, {"Music_off"});
    mEfxSoundOff = find(mRoot, {"EfxSound_off"});
    mBtnClose = find(mRoot, {"btn_close"});
    mBtnMusic = find(mRoot, {"Btn_Music"});
    mBtnEffect = find(mRoot, {"Btn_Effect"});
    bindClick(mBtnMusic, [this] { onMusicBtnClicked(); });
    bindClick(mBtnEffect, [this] { onEffexBtnClicked(); });
    bindClick(mBtnClose, [this] {
        playClickSound();
        close();
    });
    for (engine::Node* node :
         {mBtnMusic, mBtnEffect, mMusicOn, mEfxSoundOn, mMusicOff, mEfxSoundOff, mBtnClose}) {
        fitOnScreen(node);
    }
    // The order matters: arrangeItems hides all four pictures and updateState then shows one per
    // switch. The other way round, none would be visible.
    arrangeItems();
    updateState();
    return true;
}

void GameSettingDialog::arrangeItems() {
    for (engine::Node* picture : {mMusicOn, mMusicOff, mEfxSoundOn, mEfxSoundOff}) {
        if (picture == nullptr) {
            continue;
        }
        // Each picture goes with one touch area: the two music pictures with mBtnMusic, the rest
        // with mBtnEffect.
        const bool music = picture == mMusicOn || picture == mMusicOff;
        if (engine::Node* area = music ? mBtnMusic : mBtnEffect) {
            picture->setPosition(area->getPosition());
        }
        picture->setVisible(false);
    }
}

void GameSettingDialog::updateState() {
    const bool music = SoundManager::_bgMusicOn;
    if (mMusicOn != nullptr) {
        mMusicOn->setVisible(music);
    }
    if (mMusicOff != nullptr) {
        mMusicOff->setVisible(!music);
    }
    // This also runs when the dialog is built, so merely opening it resumes or pauses the music to
    // match the flag.
    if (music) {
        SoundManager::resumeBgMusic();
    } else {
        SoundManager::pauseBgMusic();
    }
    const bool effects = SoundManager::_effectsOn;
    if (mEfxSoundOn != nullptr) {
        mEfxSoundOn->setVisible(effects);
    }
    if (mEfxSoundOff != nullptr) {
        mEfxSoundOff->setVisible(!effects);
    }
}

void GameSettingDialog::onMusicBtnClicked() {
    // Toggle first: updateState reads the flag and would otherwise show the old state.
    SoundManager::toggleBgMusicOn();
    updateState();
}

void GameSettingDialog::onEffexBtnClicked() {
    SoundManager::toggleEffectsOn();
    updateState();
}
