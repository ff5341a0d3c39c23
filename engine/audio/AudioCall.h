#pragma once

#include <string>

namespace engine {

// One request made of the audio engine, as the recording backend keeps it.
struct AudioCall {
    enum class Kind {
        PRELOAD_MUSIC,
        PLAY_MUSIC,
        STOP_MUSIC,
        PAUSE_MUSIC,
        RESUME_MUSIC,
        SET_MUSIC_VOLUME,
        PRELOAD_EFFECT,
        UNLOAD_EFFECT,
        PLAY_EFFECT,
        STOP_EFFECT,
        STOP_ALL_EFFECTS,
        PAUSE_ALL_EFFECTS,
        RESUME_ALL_EFFECTS,
        SET_EFFECTS_VOLUME,
    };

    Kind kind;
    std::string file;   // preload, unload and play
    bool loop = false;  // play
    float pitch = 1;    // effects
    float pan = 0;      // effects
    float gain = 1;     // effects
    float volume = 0;   // volume changes
    unsigned id = 0;    // the id an effect got, or the one stopped

    static const char* kindName(Kind kind);
};

}  // namespace engine
