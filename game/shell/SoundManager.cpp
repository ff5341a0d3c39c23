/*
 * Plays music and effects by looking up a number in a file table and passing the name to the audio
 * engine, subject to two static switches. readSettings should run before the first sound, since
 * until then both switches are on and the volumes here have not been applied. Music that is
 * switched off is still started and then paused, whereas an effect that is switched off is
 * dropped. Each toggle acts on the engine at once and then stores both switches.
 */
#include "game/shell/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"

namespace {

// Keys of the stored switches. Reading and saving share them, and renaming one would make players'
// saved choice fall back to on.
constexpr const char* kMusicOnKey = "bgMusicOn";
constexpr const char* kEffectsOnKey = "soundEffectsOn";

// Takes a plain int because callers may cast any number to the enum; both ends need checking
// before the table is indexed.
bool isEffect(int effect) {
    return effect >= 0 && effect < SoundManager::kEffectCount;
}

}  // namespace

// Stops the build when an enumerator is added or removed without changing kEffectCount; the last
// one is 64 for a count of 65. It can't see a wrong order or a missing file name, and a short
// initializer list would leave null pointers at the end of the table.
static_assert(SoundManager::sound_matchNewStar3 == SoundManager::kEffectCount - 1,
              "one enumerator per effect file");

bool SoundManager::_bgMusicOn = true;
bool SoundManager::_effectsOn = true;

// Indexed by MusicKind, so the order must match the enumerators.
const char* const SoundManager::szMusicFiles[kMusicCount] = {
    "music/sound_game_musicOut.ogg",
    "music/sound_game_musicIn.ogg",
};

// Indexed by SoundEffect, so a new file goes at the same position in both lists. For example,
// sound_create_candy_4 is number 14 and picks the fifteenth entry.
const char* const SoundManager::szEffectFiles[kEffectCount] = {
    "music/sound_die_candy_2.mp3",
    "music/sound_die_candy_2x3.mp3",
    "music/sound_die_candy_3.mp3",
    "music/sound_die_candy_5.mp3",
    "music/sound_die_candy_5x2.mp3",
    "music/sound_die_candy_5x5.mp3",
    "music/sound_die_candy_6.mp3",
    "music/sound_die_candy_6x6.mp3",
    "music/sound_die_candy_7.mp3",
    "music/sound_die_candy_10.mp3",
    "music/sound_die_candy_25.mp3",
    "music/sound_die_candy_27.mp3",
    "music/sound_die_tile_lock.mp3",
    "music/sound_die_tile_paper.mp3",
    "music/sound_create_candy_4.mp3",
    "music/sound_create_candy_5.mp3",
    "music/sound_create_candy_6.mp3",
    "music/sound_create_candy_27.mp3",
    "music/sound_ginger_born.mp3",
    "music/sound_ginger_die.mp3",
    "music/sound_ginger_jump.mp3",
    "music/sound_ginger_win.mp3",
    "music/sound_play_moveOk.mp3",
    "music/sound_play_moveWrong.mp3",
    "music/sound_play_combo0.mp3",
    "music/sound_play_combo1.mp3",
    "music/sound_play_combo2.mp3",
    "music/sound_play_combo3.mp3",
    "music/sound_play_combo4.mp3",
    "music/sound_play_combo5.mp3",
    "music/sound_play_combo6.mp3",
    "music/sound_play_combo7.mp3",
    "music/sound_play_combo8.mp3",
    "music/sound_play_combo9.mp3",
    "music/sound_play_combo10.mp3",
    "music/sound_play_combo11.mp3",
    "music/sound_play_combo12.mp3",
    "music/sound_boost_select.mp3",
    "music/sound_boost_unSelect.mp3",
    "music/sound_boost_out_show.mp3",
    "music/sound_boost_out_fork_show.mp3",
    "music/sound_boost_out_fork.mp3",
    "music/sound_boost_out_gloveTouch.mp3",
    "music/sound_boost_out_gloveMove.mp3",
    "music/sound_boost_in_cross.mp3",
    "music/sound_boost_in_power.mp3",
    "music/sound_boost_in_honey.mp3",
    "music/sound_boost_in_straw.mp3",
    "music/sound_boost_candyChange.mp3",
    "music/sound_cup_reRoll.mp3",
    "music/sound_cup_reRollShow.mp3",
    "music/sound_game_targetTip.mp3",
    "music/sound_game_win.mp3",
    "music/sound_game_lose.mp3",
    "music/sound_game_moveTip.mp3",
    "music/sound_game_collect.mp3",
    "music/sound_game_collectDone.mp3",
    "music/sound_game_lostHeart.mp3",
    "music/sound_game_buttonclick.mp3",
    "music/sound_game_openGift.mp3",
    "music/sound_game_window.mp3",
    "music/sound_level_open.mp3",
    "music/sound_matchNewStar1.mp3",
    "music/sound_matchNewStar2.mp3",
    "music/sound_matchNewStar3.mp3",
};

// A switch never saved reads as on. This sets the flags and volumes only: music already playing is
// neither paused nor resumed.
void SoundManager::readSettings() {
    const engine::UserDefault* store = engine::UserDefault::getInstance();
    _bgMusicOn = store->getBoolForKey(kMusicOnKey, true);
    _effectsOn = store->getBoolForKey(kEffectsOnKey, true);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(kVolume);
    audio.setEffectsVolume(kVolume);
}

void SoundManager::saveSettings() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kMusicOnKey, _bgMusicOn);
    store->setBoolForKey(kEffectsOnKey, _effectsOn);
    // Flushed right away so that the choice doesn't wait for some later write.
    store->flush();
}

// Loads both tables whole, whatever the switches say, so that turning sound on later finds the
// files already requested.
void SoundManager::preloadSounds() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    for (const char* file : szMusicFiles) {
        audio.preloadBackgroundMusic(file);
    }
    for (const char* file : szEffectFiles) {
        audio.preloadEffect(file);
    }
}

void SoundManager::playBgMusic(MusicKind kind) {
    // The int overload casts without checking, so this is where a number outside the table is
    // stopped.
    if (kind < 0 || kind >= kMusicCount) {
        return;
    }
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.playBackgroundMusic(szMusicFiles[kind], true);
    // Started even when switched off, so that switching on resumes the right music.
    if (!_bgMusicOn) {
        audio.pauseBackgroundMusic();
    }
}

// Leaves the switch alone, so a temporary pause doesn't change the player's setting.
void SoundManager::pauseBgMusic() {
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

// Does nothing while music is switched off, so a caller ending a temporary pause need not check
// the setting.
void SoundManager::resumeBgMusic() {
    if (_bgMusicOn) {
        engine::AudioEngine::getInstance().resumeBackgroundMusic();
    }
}

// Ignores the effects switch: the name is returned even when the effect would not be played.
std::string SoundManager::getEffectFileName(SoundEffect effect) {
    return isEffect(effect) ? szEffectFiles[effect] : std::string();
}

void SoundManager::playEffectSound(SoundEffect effect) {
    if (!_effectsOn || !isEffect(effect)) {
        return;
    }
    engine::AudioEngine::getInstance().playEffect(szEffectFiles[effect], false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::toggleBgMusicOn() {
    // Flipped before the calls below, because resumeBgMusic reads the new value and would do
    // nothing with the old one.
    _bgMusicOn = !_bgMusicOn;
    if (_bgMusicOn) {
        resumeBgMusic();
    } else {
        pauseBgMusic();
    }
    saveSettings();
}

void SoundManager::toggleEffectsOn() {
    _effectsOn = !_effectsOn;
    // Effects already sounding are cut off too, as the switch by itself only keeps new ones from
    // starting. Switching on plays nothing until the next request.
    if (!_effectsOn) {
        engine::AudioEngine::getInstance().stopAllEffects();
    }
    saveSettings();
}
