#pragma once

#include <string>

// The two sound switches and everything the game plays: background music by kind and
// effects by number, over the engine's audio engine. Static only; the board reads
// _effectsOn directly.
class SoundManager {
public:
    enum MusicKind : int {
        sound_game_musicOut = 0,  // outside a level: title and map
        sound_game_musicIn = 1,   // during play
    };
    static constexpr int kMusicCount = 2;

    // Named after the stem of each file of szEffectFiles.
    enum SoundEffect : int {
        sound_die_candy_2 = 0,
        sound_die_candy_2x3,
        sound_die_candy_3,
        sound_die_candy_5,
        sound_die_candy_5x2,
        sound_die_candy_5x5,
        sound_die_candy_6,
        sound_die_candy_6x6,
        sound_die_candy_7,
        sound_die_candy_10,
        sound_die_candy_25,
        sound_die_candy_27,
        sound_die_tile_lock,
        sound_die_tile_paper,
        sound_create_candy_4,
        sound_create_candy_5,
        sound_create_candy_6,
        sound_create_candy_27,
        sound_ginger_born,
        sound_ginger_die,
        sound_ginger_jump,
        sound_ginger_win,
        sound_play_moveOk,
        sound_play_moveWrong,
        sound_play_combo0,
        sound_play_combo1,
        sound_play_combo2,
        sound_play_combo3,
        sound_play_combo4,
        sound_play_combo5,
        sound_play_combo6,
        sound_play_combo7,
        sound_play_combo8,
        sound_play_combo9,
        sound_play_combo10,
        sound_play_combo11,
        sound_play_combo12,
        sound_boost_select,
        sound_boost_unSelect,
        sound_boost_out_show,
        sound_boost_out_fork_show,
        sound_boost_out_fork,
        sound_boost_out_gloveTouch,
        sound_boost_out_gloveMove,
        sound_boost_in_cross,
        sound_boost_in_power,
        sound_boost_in_honey,
        sound_boost_in_straw,
        sound_boost_candyChange,
        sound_cup_reRoll,
        sound_cup_reRollShow,
        sound_game_targetTip,
        sound_game_win,
        sound_game_lose,
        sound_game_moveTip,
        sound_game_collect,
        sound_game_collectDone,
        sound_game_lostHeart,
        sound_game_buttonclick,
        sound_game_openGift,
        sound_game_window,
        sound_level_open,
        sound_matchNewStar1,
        sound_matchNewStar2,
        sound_matchNewStar3,
    };
    static constexpr int kEffectCount = 65;

    static constexpr float kVolume = 0.7f;

    static const char* const szMusicFiles[kMusicCount];
    static const char* const szEffectFiles[kEffectCount];

    static bool _bgMusicOn;
    static bool _effectsOn;

    static void readSettings();
    static void saveSettings();
    static void preloadSounds();

    // Callers name music and effects by enumerator or by plain number; a number outside the
    // tables plays nothing.
    static void playBgMusic(MusicKind kind);
    static void playBgMusic(int kind) { playBgMusic(static_cast<MusicKind>(kind)); }
    static void pauseBgMusic();
    static void resumeBgMusic();

    // Empty for a number outside the table.
    static std::string getEffectFileName(SoundEffect effect);
    static void playEffectSound(SoundEffect effect);
    static void playEffectSound(int effect) { playEffectSound(static_cast<SoundEffect>(effect)); }

    static void toggleBgMusicOn();
    static void toggleEffectsOn();
};
