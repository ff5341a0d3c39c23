#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"

// The sound of a replay process: nothing plays and nothing is kept. The recorder that a
// headless run gets by default keeps every call, a copy of its file name each, for tests to
// read; a replay process prints its outcome and ends, so nobody reads them. It answers what
// the recorder answers: music plays between play and stop (not while paused), and every
// effect gets a new id.
class SilentAudioBackend : public engine::AudioBackend {
public:
    void attach(float, float) override {}

    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {
        mMusicPlaying = true;
        mMusicPaused = false;
    }
    void stopBackgroundMusic() override {
        mMusicPlaying = false;
        mMusicPaused = false;
    }
    void pauseBackgroundMusic() override {
        if (mMusicPlaying) {
            mMusicPlaying = false;
            mMusicPaused = true;
        }
    }
    void resumeBackgroundMusic() override {
        if (mMusicPaused) {
            mMusicPlaying = true;
            mMusicPaused = false;
        }
    }
    bool isBackgroundMusicPlaying() const override { return mMusicPlaying; }
    void setBackgroundMusicVolume(float) override {}

    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override {
        return ++mLastId;
    }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}

private:
    bool mMusicPlaying = false;
    bool mMusicPaused = false;
    unsigned mLastId = 0;
};
