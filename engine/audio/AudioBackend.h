#pragma once

#include <string>

namespace engine {

class RecordingAudioBackend;

// What plays sound on one platform: SDL2_mixer on the desktop, Web Audio in the browser,
// a recorder in tests and headless runs. The AudioEngine facade checks and clamps
// arguments before they reach a backend, so a backend can trust them: volumes and gain
// in 0..1, pan in -1..1, pitch above 0, ids from its own playEffect.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Called once when the backend is installed, with the volumes already chosen.
    virtual void attach(float musicVolume, float effectsVolume) = 0;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // Returns an id above 0 that no earlier call of this backend returned, or 0 when the
    // effect cannot play.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // This backend as the recorder, or null (tests read what the game asked for).
    virtual RecordingAudioBackend* asRecording() { return nullptr; }
};

}  // namespace engine
