#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend;

// The game's one way to make sound: looping background music and one-shot effects,
// with a volume for each. The facade keeps the volumes, tames its arguments (volumes and
// gain clamped to 0..1, pan to -1..1, pitch to 0.25..4, NaN replaced by the neutral value)
// and hands the rest to the installed backend. Until a platform installs its own, a
// RecordingAudioBackend listens, so headless runs and tests are silent but observable.
// An empty file name means there is nothing to play and reaches no backend.
// Main thread only.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Installs a backend (null installs a fresh recorder) and hands it the volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return mBackend.get(); }
    // The installed backend when it is the recorder, else null.
    RecordingAudioBackend* getRecordingBackend() const;

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return mMusicVolume; }

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Returns the effect's id (above 0), or 0 when nothing plays.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return mEffectsVolume; }

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> mBackend;
    float mMusicVolume = 1;
    float mEffectsVolume = 1;
};

}  // namespace engine
