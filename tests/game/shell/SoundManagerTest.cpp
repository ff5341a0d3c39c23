/*
 * Checks how SoundManager turns its two switches and its file tables into audio calls. A recording
 * backend stands where real sound output would be, so a test reads back which calls arrived, with
 * which files, and whether music is running. The switches are static members with a saved copy in
 * the store: a toggle changes both, and readSettings() brings the stored values back into the
 * members. Because statics outlive a test, the fixture turns both switches on before and after
 * each one.
 */
#include "game/shell/SoundManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/shell/StoreFixture.h"

namespace {

using engine::AudioCall;

class SoundManagerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Passing null leaves the engine with a recording backend, as the assertion below
        // confirms. It is set for every test because the tests count calls from zero.
        engine::AudioEngine::getInstance().setBackend(nullptr);
        mAudio = engine::AudioEngine::getInstance().getRecordingBackend();
        ASSERT_NE(mAudio, nullptr);
        SoundManager::_bgMusicOn = true;
        SoundManager::_effectsOn = true;
    }
    void TearDown() override {
        SoundManager::_bgMusicOn = true;
        SoundManager::_effectsOn = true;
        StoreFixture::TearDown();
    }

    // Borrowed from the audio engine, which owns it; fetched again in each SetUp.
    engine::RecordingAudioBackend* mAudio = nullptr;
};

TEST_F(SoundManagerTest, FreshStoreHasBothSwitchesOnAtSeventyPercent) {
    // Starts from off, so that the true values below can only come from readSettings().
    SoundManager::_bgMusicOn = false;
    SoundManager::_effectsOn = false;
    SoundManager::readSettings();
    EXPECT_TRUE(SoundManager::_bgMusicOn);
    EXPECT_TRUE(SoundManager::_effectsOn);
    EXPECT_FLOAT_EQ(mAudio->getMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(mAudio->getEffectsVolume(), 0.7f);
}

TEST_F(SoundManagerTest, SwitchesSurviveARestart) {
    useStoreFile();
    SoundManager::readSettings();
    SoundManager::toggleBgMusicOn();
    SoundManager::toggleEffectsOn();

    reopenStoreFile();
    // The members keep their values when the store is reopened, so they are set to the opposite of
    // what was saved; only reading the store can turn them off again.
    SoundManager::_bgMusicOn = true;
    SoundManager::_effectsOn = true;
    SoundManager::readSettings();
    EXPECT_FALSE(SoundManager::_bgMusicOn);
    EXPECT_FALSE(SoundManager::_effectsOn);

    // Turns one switch back alone, to show that the two are saved independently.
    SoundManager::toggleEffectsOn();
    reopenStoreFile();
    SoundManager::readSettings();
    EXPECT_FALSE(SoundManager::_bgMusicOn);
    EXPECT_TRUE(SoundManager::_effectsOn);
}

TEST_F(SoundManagerTest, TablesHoldTheFilesInEnumeratorOrder) {
    EXPECT_STREQ(SoundManager::szMusicFiles[SoundManager::sound_game_musicOut],
                 "music/sound_game_musicOut.ogg");
    EXPECT_STREQ(SoundManager::szMusicFiles[SoundManager::sound_game_musicIn],
                 "music/sound_game_musicIn.ogg");

    // An enumerator's number is its index in the table, so an entry added to only one of the two
    // shifts everything after it. The rows are spread from the first entry, 0, to the last, 64, to
    // catch that.
    const struct {
        SoundManager::SoundEffect effect;
        int number;
        const char* file;
    } cases[] = {
        {SoundManager::sound_die_candy_2, 0, "music/sound_die_candy_2.mp3"},
        {SoundManager::sound_die_tile_paper, 13, "music/sound_die_tile_paper.mp3"},
        {SoundManager::sound_play_moveOk, 22, "music/sound_play_moveOk.mp3"},
        {SoundManager::sound_play_combo12, 36, "music/sound_play_combo12.mp3"},
        {SoundManager::sound_cup_reRollShow, 50, "music/sound_cup_reRollShow.mp3"},
        {SoundManager::sound_game_win, 52, "music/sound_game_win.mp3"},
        {SoundManager::sound_game_lose, 53, "music/sound_game_lose.mp3"},
        {SoundManager::sound_game_buttonclick, 58, "music/sound_game_buttonclick.mp3"},
        {SoundManager::sound_matchNewStar3, 64, "music/sound_matchNewStar3.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.effect), c.number);
        EXPECT_EQ(SoundManager::getEffectFileName(c.effect), c.file);
    }

    std::set<std::string> distinct;
    for (const char* file : SoundManager::szEffectFiles) {
        const std::string name(file);
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // the prefix.
        EXPECT_EQ(name.rfind("music/sound_", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".mp3") << name;
        distinct.insert(name);
    }
    // The set drops repeats, so 65 also means that no file is listed twice.
    EXPECT_EQ(distinct.size(), 65u);
}

TEST_F(SoundManagerTest, EffectNumbersOutsideTheTableHaveNoFile) {
    // -1 and 65 lie just outside the valid numbers, 0 to 64.
    EXPECT_EQ(SoundManager::getEffectFileName(static_cast<SoundManager::SoundEffect>(-1)), "");
    EXPECT_EQ(SoundManager::getEffectFileName(static_cast<SoundManager::SoundEffect>(65)), "");
}

TEST_F(SoundManagerTest, PreloadsBothMusicsThenEveryEffectInOrder) {
    SoundManager::preloadSounds();
    const auto& calls = mAudio->calls();
    // Asserted and not merely expected, because the indexing below would run past a shorter list.
    ASSERT_EQ(calls.size(), 2u + 65u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::PRELOAD_MUSIC);
    EXPECT_EQ(calls[0].file, "music/sound_game_musicOut.ogg");
    EXPECT_EQ(calls[1].kind, AudioCall::Kind::PRELOAD_MUSIC);
    EXPECT_EQ(calls[1].file, "music/sound_game_musicIn.ogg");
    for (int e = 0; e < 65; ++e) {
        // The two music calls come first, so effect 0 is call 2 and effect 64 is call 66.
        EXPECT_EQ(calls[2 + e].kind, AudioCall::Kind::PRELOAD_EFFECT);
        EXPECT_EQ(calls[2 + e].file, SoundManager::szEffectFiles[e]);
    }
}

TEST_F(SoundManagerTest, EffectPlaysOnceAtNeutralSettings) {
    SoundManager::playEffectSound(SoundManager::sound_play_moveOk);
    // A plain number works like the enumerator: 58 is sound_game_buttonclick.
    SoundManager::playEffectSound(58);
    const auto& calls = mAudio->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::PLAY_EFFECT);
    EXPECT_EQ(calls[0].file, "music/sound_play_moveOk.mp3");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(calls[0].gain, 1.0f);
    EXPECT_EQ(calls[1].file, "music/sound_game_buttonclick.mp3");
}

TEST_F(SoundManagerTest, NothingPlaysWhenOffOrOutOfRange) {
    // Both numbers are tried while the switch is still on, so that the range check alone has to
    // stop them.
    SoundManager::playEffectSound(-1);
    SoundManager::playEffectSound(65);
    SoundManager::_effectsOn = false;
    SoundManager::playEffectSound(SoundManager::sound_game_win);
    EXPECT_TRUE(mAudio->calls().empty());
}

TEST_F(SoundManagerTest, SwitchingEffectsOffStopsWhatIsPlaying) {
    SoundManager::playEffectSound(SoundManager::sound_game_win);
    SoundManager::toggleEffectsOn();
    EXPECT_FALSE(SoundManager::_effectsOn);
    EXPECT_EQ(mAudio->count(AudioCall::Kind::STOP_ALL_EFFECTS), 1u);
    // The default passed in is the opposite of the expected value, so a missing key would fail
    // here.
    EXPECT_FALSE(store()->getBoolForKey("soundEffectsOn", true));

    SoundManager::toggleEffectsOn();
    EXPECT_TRUE(SoundManager::_effectsOn);
    // Still one: switching effects on again stops nothing.
    EXPECT_EQ(mAudio->count(AudioCall::Kind::STOP_ALL_EFFECTS), 1u);
    EXPECT_TRUE(store()->getBoolForKey("soundEffectsOn", false));
}

TEST_F(SoundManagerTest, MusicLoopsAndSwitchingOffAndOnResumesIt) {
    SoundManager::playBgMusic(SoundManager::sound_game_musicIn);
    ASSERT_EQ(mAudio->count(AudioCall::Kind::PLAY_MUSIC), 1u);
    EXPECT_TRUE(mAudio->calls().back().loop);
    EXPECT_TRUE(mAudio->isBackgroundMusicPlaying());

    SoundManager::toggleBgMusicOn();
    EXPECT_FALSE(mAudio->isBackgroundMusicPlaying());
    EXPECT_FALSE(store()->getBoolForKey("bgMusicOn", true));
    SoundManager::toggleBgMusicOn();
    EXPECT_TRUE(mAudio->isBackgroundMusicPlaying());
    EXPECT_EQ(mAudio->getMusicFile(), "music/sound_game_musicIn.ogg");
    // Still a single start: the switch resumed the paused music and did not begin it anew.
    EXPECT_EQ(mAudio->count(AudioCall::Kind::PLAY_MUSIC), 1u);
    EXPECT_TRUE(store()->getBoolForKey("bgMusicOn", false));
}

TEST_F(SoundManagerTest, MusicStartedWhileOffWaitsForTheSwitch) {
    SoundManager::_bgMusicOn = false;
    // The request is remembered although nothing plays: the toggle further down starts this very
    // music.
    SoundManager::playBgMusic(1);
    EXPECT_FALSE(mAudio->isBackgroundMusicPlaying());
    SoundManager::resumeBgMusic();
    EXPECT_FALSE(mAudio->isBackgroundMusicPlaying());
    // resumeBgMusic() checks the switch itself, so the backend is not even asked.
    EXPECT_EQ(mAudio->count(AudioCall::Kind::RESUME_MUSIC), 0u);

    SoundManager::toggleBgMusicOn();
    EXPECT_TRUE(mAudio->isBackgroundMusicPlaying());
    EXPECT_EQ(mAudio->getMusicFile(), "music/sound_game_musicIn.ogg");
}

TEST_F(SoundManagerTest, PauseIgnoresTheSwitchAndResumeHonoursIt) {
    SoundManager::playBgMusic(SoundManager::sound_game_musicOut);
    // Stops the music but leaves the switch on, which is why the resume below is allowed to bring
    // it back.
    SoundManager::pauseBgMusic();
    EXPECT_FALSE(mAudio->isBackgroundMusicPlaying());
    SoundManager::resumeBgMusic();
    EXPECT_TRUE(mAudio->isBackgroundMusicPlaying());
    EXPECT_EQ(mAudio->getMusicFile(), "music/sound_game_musicOut.ogg");
}

TEST_F(SoundManagerTest, UnknownMusicKindPlaysNothing) {
    // The two musics are 0 and 1, so 2 and -1 are the nearest numbers outside. The empty call list
    // shows that the backend is not touched at all.
    SoundManager::playBgMusic(2);
    SoundManager::playBgMusic(-1);
    EXPECT_TRUE(mAudio->calls().empty());
}

}  // namespace
