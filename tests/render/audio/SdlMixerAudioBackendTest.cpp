/*
 * Plays real sound files through the SDL_mixer backend and asks SDL_mixer itself what is playing.
 * The suite first makes a short tone and encodes it in the other formats; each test then opens a
 * backend of its own and catches the log. An empty log is part of what success means, and failures
 * are checked by the lines they leave.
 */
#include "engine/backends/sdl/SdlMixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

using ::testing::HasSubstr;

// Per process: CTest runs each test case in a process of its own, side by side.
std::string dir() {
    return ::testing::TempDir() + "jm-audio-test-" + std::to_string(getpid()) + "/";
}

// Half a second of a 440 Hz tone, 16-bit mono.
std::vector<uint8_t> toneWav() {
    // Builds the file in memory: 11025 samples of two bytes are 22050 bytes of data after the
    // header.
    const int rate = 22050;
    const int samples = rate / 2;
    std::vector<uint8_t> out;
    // WAV numbers are stored low byte first, whatever the machine's own order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size counts all that follows this field: 36 bytes of remaining header plus the data,
    // here 22086.
    u32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    // Uncompressed PCM, then one channel.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample; for 16-bit mono the three
    // must agree.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (int i = 0; i < samples; ++i) {
        const double s = std::sin(2 * M_PI * 440 * i / rate) * 8000;
        // Goes through int16_t because converting a negative double straight to an unsigned type
        // is undefined.
        u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return out;
}

class SdlMixerBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // No sound card is needed: SDL's dummy driver consumes the mix.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto& files = engine::FileUtils::getInstance();
        // The WAV file has to be written first, as both encoders read it.
        ASSERT_TRUE(files.writeDataToFile(toneWav(), dir() + "tone.wav"));
        const std::string ogg =
            std::string(JM_OGGENC) + " -Q -o '" + dir() + "tone.ogg' '" + dir() + "tone.wav'";
        const std::string mp3 =
            std::string(JM_LAME) + " --quiet '" + dir() + "tone.wav' '" + dir() + "tone.mp3'";
        ASSERT_EQ(std::system(ogg.c_str()), 0) << ogg;
        ASSERT_EQ(std::system(mp3.c_str()), 0) << mp3;
        // Has a sound's extension but not its content, for the decoding failures.
        ASSERT_TRUE(files.writeStringToFile("this is not a sound", dir() + "garbage.ogg"));
    }

    void SetUp() override {
        // Log lines go to mLog during a test, so that it can check them or show them on failure.
        mPrevious = engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
        ASSERT_TRUE(mBackend.open()) << (mLog.empty() ? "" : mLog.front());
        mBackend.attach(1, 1);
    }
    // The sink holds a pointer to this fixture, so the former one must be back before the fixture
    // is destroyed.
    void TearDown() override { engine::setLogSink(mPrevious); }

    engine::SdlMixerAudioBackend mBackend;
    std::vector<std::string> mLog;
    engine::LogSink mPrevious;
};

TEST_F(SdlMixerBackend, EffectsOfEveryShippedFormatPlayWithFreshIds) {
    std::vector<unsigned> ids;
    for (const char* name : {"tone.ogg", "tone.mp3", "tone.wav"}) {
        mBackend.preloadEffect(dir() + name);
        const unsigned id = mBackend.playEffect(dir() + name, false, 1, 0, 1);
        EXPECT_GT(id, 0u) << name;
        // An id must differ from those of effects still playing, or stopEffect() could stop the
        // wrong one.
        for (unsigned earlier : ids) {
            EXPECT_NE(id, earlier) << name;
        }
        ids.push_back(id);
    }
    // Channel -1 asks for the number of channels playing; the half-second tones overlap.
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_TRUE(mLog.empty()) << mLog.front();
}

TEST_F(SdlMixerBackend, StopEffectStopsOnlyThatOne) {
    // Both effects loop, so a drop in the count can come only from a stop.
    const unsigned a = mBackend.playEffect(dir() + "tone.ogg", true, 1, -1, 0.5f);
    const unsigned b = mBackend.playEffect(dir() + "tone.ogg", true, 1, 1, 0.5f);
    ASSERT_GT(a, 0u);
    ASSERT_GT(b, 0u);
    EXPECT_EQ(Mix_Playing(-1), 2);
    mBackend.stopEffect(a);
    EXPECT_EQ(Mix_Playing(-1), 1);
    mBackend.stopEffect(a);  // again: nothing else stops
    EXPECT_EQ(Mix_Playing(-1), 1);
    mBackend.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// The first mixer channel that plays (the tests below play one effect at a time).
int channelPlaying() {
    // With -1 this returns the number of channels and changes nothing.
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (Mix_Playing(channel)) {
            return channel;
        }
    }
    return 0;
}

// Compares the chunks on the channel: the same pointer means the same samples were used again.
// Each sound is stopped before the next starts, so that channelPlaying() finds the right one.
TEST_F(SdlMixerBackend, PitchPlaysAResampledCopyMadeOncePerPitch) {
    const std::string tone = dir() + "tone.wav";
    ASSERT_GT(mBackend.playEffect(tone, false, 1, 0, 1), 0u);
    const Mix_Chunk* original = Mix_GetChunk(channelPlaying());
    ASSERT_NE(original, nullptr);
    mBackend.stopAllEffects();

    ASSERT_GT(mBackend.playEffect(tone, false, 2, 0, 1), 0u);
    const Mix_Chunk* octaveUp = Mix_GetChunk(channelPlaying());
    ASSERT_NE(octaveUp, nullptr);
    EXPECT_NE(octaveUp, original);
    // Twice as fast is half as long (within a frame of four bytes).
    EXPECT_NEAR(static_cast<double>(octaveUp->alen), original->alen / 2.0, 4.0);
    mBackend.stopAllEffects();

    // A pitch this close to 2 shares the copy made for 2, so tiny differences do not each cost
    // memory.
    ASSERT_GT(mBackend.playEffect(tone, false, 2.001f, 0, 1), 0u);
    EXPECT_EQ(Mix_GetChunk(channelPlaying()), octaveUp) << "the copy is made once";
    mBackend.stopAllEffects();
    ASSERT_GT(mBackend.playEffect(tone, false, 0.5f, 0, 1), 0u);
    // Half the speed is twice the length. The original chunk is read here, so it must still be
    // loaded.
    EXPECT_NEAR(static_cast<double>(Mix_GetChunk(channelPlaying())->alen), original->alen * 2.0,
                8.0);
    // Unloading frees the copies with the effect, stopping what plays them.
    mBackend.unloadEffect(tone);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(mLog.empty()) << mLog.front();
}

TEST_F(SdlMixerBackend, UnloadingAPlayingEffectStopsItFirst) {
    // Looped, so it cannot have ended by itself before the check.
    ASSERT_GT(mBackend.playEffect(dir() + "tone.wav", true, 1, 0, 1), 0u);
    mBackend.unloadEffect(dir() + "tone.wav");
    EXPECT_EQ(Mix_Playing(-1), 0);
    // And it can be loaded and played again.
    EXPECT_GT(mBackend.playEffect(dir() + "tone.wav", false, 1, 0, 1), 0u);
}

TEST_F(SdlMixerBackend, MusicPausesAndResumes) {
    mBackend.playBackgroundMusic(dir() + "tone.ogg", true);
    EXPECT_TRUE(mBackend.isBackgroundMusicPlaying());
    mBackend.pauseBackgroundMusic();
    EXPECT_FALSE(mBackend.isBackgroundMusicPlaying());
    mBackend.resumeBackgroundMusic();
    EXPECT_TRUE(mBackend.isBackgroundMusicPlaying());
    mBackend.playBackgroundMusic(dir() + "tone.mp3", true);  // replaces the first piece
    EXPECT_TRUE(mBackend.isBackgroundMusicPlaying());
    mBackend.stopBackgroundMusic();
    EXPECT_FALSE(mBackend.isBackgroundMusicPlaying());
    // Resuming must not bring back music that was stopped, even though it was paused and resumed
    // earlier.
    mBackend.resumeBackgroundMusic();  // stopped is not paused
    EXPECT_FALSE(mBackend.isBackgroundMusicPlaying());
    EXPECT_TRUE(mLog.empty()) << mLog.front();
}

TEST_F(SdlMixerBackend, MissingOrBrokenFilesAreNamedAndStaySilent) {
    EXPECT_EQ(mBackend.playEffect(dir() + "missing.ogg", false, 1, 0, 1), 0u);
    EXPECT_EQ(mBackend.playEffect(dir() + "garbage.ogg", false, 1, 0, 1), 0u);
    mBackend.playBackgroundMusic(dir() + "garbage.ogg", true);
    EXPECT_FALSE(mBackend.isBackgroundMusicPlaying());
    // One line for each failed call, in the order of the calls; a file that is missing and one
    // that cannot be decoded give different messages.
    ASSERT_EQ(mLog.size(), 3u);
    EXPECT_THAT(mLog[0], HasSubstr("missing.ogg' not found"));
    EXPECT_THAT(mLog[1], HasSubstr("garbage.ogg' cannot be decoded"));
    EXPECT_THAT(mLog[2], HasSubstr("garbage.ogg' cannot be decoded"));
}

// Uses no fixture, so that nothing opens a device. Playing returns id 0, and the remaining calls
// only have to return.
TEST(SdlMixerBackendWithoutDevice, EverythingIsSilentAndSafe) {
    engine::SdlMixerAudioBackend backend;  // never opened
    backend.attach(0.5f, 0.5f);
    backend.playBackgroundMusic(dir() + "tone.ogg", true);
    EXPECT_FALSE(backend.isBackgroundMusicPlaying());
    EXPECT_EQ(backend.playEffect(dir() + "tone.ogg", false, 1, 0, 1), 0u);
    // No effect was started, so this id belongs to none.
    backend.stopEffect(1);
    backend.pauseAllEffects();
    backend.resumeAllEffects();
    backend.unloadEffect(dir() + "tone.ogg");
}

}  // namespace
