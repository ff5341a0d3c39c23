/*
 * Drives the shared AudioEngine and checks what reaches its backend, using a backend that records
 * calls instead of playing sound. Each test gets a fresh recorder from the fixture, calls the
 * engine, then reads the recorded kinds, files and parameters in order. The engine is a singleton,
 * so the volumes chosen in one test outlive its recorder and are handed to the next backend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"

using engine::AudioCall;
using engine::AudioEngine;
using engine::RecordingAudioBackend;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Ownership moves to the engine on the next line, so this raw pointer is good only until
        // the backend is replaced.
        mRecorder = backend.get();
        audio().setBackend(std::move(backend));
    }
    void TearDown() override { audio().setBackend(nullptr); }
    AudioEngine& audio() { return AudioEngine::getInstance(); }

    RecordingAudioBackend* mRecorder = nullptr;
};

TEST_F(AudioEngineTest, RecordsEffectsWithTheirParametersAndIncreasingIds) {
    // Passing just a file name shows the defaults: no loop, pitch 1, centred pan and full gain.
    const unsigned first = audio().playEffect("music/a.mp3");
    const unsigned second = audio().playEffect("music/b.mp3", true, 1.5f, -0.5f, 0.25f);
    EXPECT_GT(first, 0u);
    EXPECT_GT(second, first);
    ASSERT_EQ(mRecorder->calls().size(), 2u);
    const AudioCall& a = mRecorder->calls()[0];
    EXPECT_EQ(a.kind, AudioCall::Kind::PLAY_EFFECT);
    EXPECT_EQ(a.file, "music/a.mp3");
    EXPECT_FALSE(a.loop);
    EXPECT_EQ(a.pitch, 1.0f);
    EXPECT_EQ(a.pan, 0.0f);
    EXPECT_EQ(a.gain, 1.0f);
    EXPECT_EQ(a.id, first);
    const AudioCall& b = mRecorder->calls()[1];
    EXPECT_TRUE(b.loop);
    EXPECT_EQ(b.pitch, 1.5f);
    EXPECT_EQ(b.pan, -0.5f);
    EXPECT_EQ(b.gain, 0.25f);
    EXPECT_EQ(mRecorder->playedEffects(), (std::vector<std::string>{"music/a.mp3", "music/b.mp3"}));

    audio().stopEffect(first);
    audio().stopAllEffects();
    // The two plays hold indexes 0 and 1, so the stop is the third entry.
    EXPECT_EQ(mRecorder->calls()[2].kind, AudioCall::Kind::STOP_EFFECT);
    EXPECT_EQ(mRecorder->calls()[2].id, first);
    EXPECT_EQ(mRecorder->count(AudioCall::Kind::STOP_ALL_EFFECTS), 1u);
}

// Playing state and recorded calls are checked separately, because a resume with nothing paused
// still reaches the backend but starts nothing.
TEST_F(AudioEngineTest, BackgroundMusicPlayPauseResumeStop) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();  // nothing paused: nothing starts
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("music/map.ogg");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // Music loops although the call did not ask for it.
    EXPECT_TRUE(mRecorder->calls().back().loop);
    EXPECT_EQ(mRecorder->getMusicFile(), "music/map.ogg");
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();  // a stopped tune does not come back
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    std::vector<AudioCall::Kind> kinds;
    for (const AudioCall& c : mRecorder->calls()) {
        kinds.push_back(c.kind);
    }
    using K = AudioCall::Kind;
    // Three resumes are recorded, but only the middle one, which follows a pause, had an effect.
    EXPECT_EQ(kinds, (std::vector<K>{K::RESUME_MUSIC, K::PLAY_MUSIC, K::PAUSE_MUSIC,
                                     K::RESUME_MUSIC, K::STOP_MUSIC, K::RESUME_MUSIC}));
}

TEST_F(AudioEngineTest, ArgumentsAreTamedBeforeTheBackendSeesThem) {
    struct Case {
        float pitch, pan, gain;
        float wantPitch, wantPan, wantGain;
    };
    const float nan = std::nanf("");
    // Each row gives the arguments and then the expected result. Pitch is held to 0.25 to 4, pan
    // to -1 to 1 and gain to 0 to 1, so (0, -3, 2) becomes (0.25, -1, 1). NaN cannot be clamped to
    // a nearest bound and turns into the neutral value: pitch 1, pan 0, gain 1.
    const Case cases[] = {
        {1, 0, 1, 1, 0, 1},
        {0, -3, 2, 0.25f, -1, 1},
        {100, 3, -1, 4, 1, 0},
        {nan, nan, nan, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Clearing keeps the current case at index 0.
        mRecorder->clear();
        audio().playEffect("e.mp3", false, c.pitch, c.pan, c.gain);
        ASSERT_EQ(mRecorder->calls().size(), 1u);
        EXPECT_EQ(mRecorder->calls()[0].pitch, c.wantPitch);
        EXPECT_EQ(mRecorder->calls()[0].pan, c.wantPan);
        EXPECT_EQ(mRecorder->calls()[0].gain, c.wantGain);
    }
    audio().setEffectsVolume(0.7f);
    // For a volume, NaN is ignored and the earlier 0.7 stays, unlike the effect arguments above,
    // which fall back to a neutral value.
    audio().setEffectsVolume(nan);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.7f);
    // The backend is given the clamped 1, not the 3 that was asked for.
    audio().setBackgroundMusicVolume(3);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(mRecorder->calls().back().kind, AudioCall::Kind::SET_MUSIC_VOLUME);
    EXPECT_EQ(mRecorder->calls().back().volume, 1.0f);
}

// Id 0 stands for no effect, as real ids start above it. Passing it to stopEffect, like giving an
// empty name to the other calls, leaves the recorder untouched.
TEST_F(AudioEngineTest, EmptyNameMeansNothingToPlay) {
    EXPECT_EQ(audio().playEffect(""), 0u);
    audio().playBackgroundMusic("");
    audio().preloadEffect("");
    audio().stopEffect(0);
    EXPECT_TRUE(mRecorder->calls().empty());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, PreloadsAreRecordedInOrder) {
    audio().preloadBackgroundMusic("music/a.ogg");
    audio().preloadEffect("music/1.mp3");
    audio().preloadEffect("music/2.mp3");
    ASSERT_EQ(mRecorder->calls().size(), 3u);
    EXPECT_EQ(mRecorder->calls()[0].kind, AudioCall::Kind::PRELOAD_MUSIC);
    EXPECT_EQ(mRecorder->calls()[2].file, "music/2.mp3");
    EXPECT_EQ(mRecorder->count(AudioCall::Kind::PRELOAD_EFFECT), 2u);
}

TEST_F(AudioEngineTest, ANewBackendGetsTheVolumesAlreadyChosen) {
    audio().setBackgroundMusicVolume(0.3f);
    audio().setEffectsVolume(0.6f);
    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* recorder = next.get();
    audio().setBackend(std::move(next));
    EXPECT_FLOAT_EQ(recorder->getMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(recorder->getEffectsVolume(), 0.6f);
    // The volumes are handed over as the backend's starting state, so they do not show up as
    // recorded calls.
    EXPECT_TRUE(recorder->calls().empty());
    EXPECT_EQ(audio().getRecordingBackend(), recorder);
    audio().setBackend(nullptr);
    // A null backend does not leave the engine without one: a different recording backend takes
    // over.
    ASSERT_NE(audio().getRecordingBackend(), nullptr);
    EXPECT_NE(audio().getRecordingBackend(), recorder);
    // The engine keeps its volumes across tests, so both go back to full here.
    audio().setBackgroundMusicVolume(1);
    audio().setEffectsVolume(1);
}

}  // namespace
