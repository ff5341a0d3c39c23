/*
 * Turns the kind of a recorded audio call into a fixed, readable name. The names are string
 * literals, so callers may keep the pointer and must not free it.
 */
#include "engine/audio/AudioCall.h"

namespace engine {

const char* AudioCall::kindName(Kind kind) {
    // There is no default label, so a compiler that checks enum switches can report a new kind
    // that has no name yet.
    switch (kind) {
        case Kind::PRELOAD_MUSIC:
            return "preloadMusic";
        case Kind::PLAY_MUSIC:
            return "playMusic";
        case Kind::STOP_MUSIC:
            return "stopMusic";
        case Kind::PAUSE_MUSIC:
            return "pauseMusic";
        case Kind::RESUME_MUSIC:
            return "resumeMusic";
        case Kind::SET_MUSIC_VOLUME:
            return "setMusicVolume";
        case Kind::PRELOAD_EFFECT:
            return "preloadEffect";
        case Kind::UNLOAD_EFFECT:
            return "unloadEffect";
        case Kind::PLAY_EFFECT:
            return "playEffect";
        case Kind::STOP_EFFECT:
            return "stopEffect";
        case Kind::STOP_ALL_EFFECTS:
            return "stopAllEffects";
        case Kind::PAUSE_ALL_EFFECTS:
            return "pauseAllEffects";
        case Kind::RESUME_ALL_EFFECTS:
            return "resumeAllEffects";
        case Kind::SET_EFFECTS_VOLUME:
            return "setEffectsVolume";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "unknown";
}

}  // namespace engine
