#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCall.h"

namespace engine {

// The headless backend: plays nothing and keeps every request, so tests can check which
// sounds the game asked for. Music counts as playing from a play until a pause or stop
// (a resume restarts it); music that does not loop never ends by itself here.
class RecordingAudioBackend : public AudioBackend {
public:
    RecordingAudioBackend* asRecording() override { return this; }
    void attach(float musicVolume, float effectsVolume) override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return mMusicPlaying; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    const std::vector<AudioCall>& calls() const { return mCalls; }
    void clear() { mCalls.clear(); }
    size_t count(AudioCall::Kind kind) const;
    // The effect files played, in order.
    std::vector<std::string> playedEffects() const;
    const std::string& getMusicFile() const { return mMusicFile; }
    float getMusicVolume() const { return mMusicVolume; }
    float getEffectsVolume() const { return mEffectsVolume; }

private:
    AudioCall& record(AudioCall::Kind kind, const std::string& file = std::string());

    std::vector<AudioCall> mCalls;
    std::string mMusicFile;
    bool mMusicPlaying = false;
    bool mMusicPaused = false;
    float mMusicVolume = 1;
    float mEffectsVolume = 1;
    unsigned mLastId = 0;
};

}  // namespace engine
