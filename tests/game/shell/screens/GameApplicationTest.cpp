#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "game/shell/GameApplication.h"
#include "game/shell/SoundManager.h"
#include "game/shell/StartScene.h"
#include "tests/game/shell/screens/MapFixture.h"

namespace screentest {
namespace {

class GameApplicationTest : public MapTest {
protected:
    void launch() {
        mApp = std::make_unique<GameApplication>();
        ASSERT_TRUE(mApp->applicationDidFinishLaunching());
        frames(1);
    }
    std::unique_ptr<GameApplication> mApp;
};

TEST_F(GameApplicationTest, LaunchSetsTheViewUpAndRunsTheTitle) {
    engine::Director::getInstance()->setFrameSize(engine::Size(1080, 1920));
    launch();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_FLOAT_EQ(director->getScaleX(), 1.40625f);
    EXPECT_NEAR(director->getScaleY(), 1.41593f, 1e-5);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60);
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(mBridge->count("hideBanner"), 1);
    // Every effect and both music files were preloaded.
    EXPECT_EQ(mAudio->count(engine::AudioCall::Kind::PRELOAD_EFFECT), 65u);
    EXPECT_EQ(mAudio->count(engine::AudioCall::Kind::PRELOAD_MUSIC), 2u);
    EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                  "images/plist/ui/ui_dialog_panel.png"),
              nullptr);
    ASSERT_NE(director->getRunningScene(), nullptr);
    ASSERT_FALSE(director->getRunningScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<StartScene*>(director->getRunningScene()->getChildren().front()),
              nullptr);
}

TEST_F(GameApplicationTest, TheTitleDrawsFromItsSheetsAndTheOthersFollowItsFirstFrame) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.removeAll();
    launch();
    // Had the title asked for a frame of another sheet, the whole queue would be loaded now.
    EXPECT_EQ(cache.getQueuedSheetCount(), 7u);
    for (const char* sheet : GameApplication::kTitleSheets) {
        EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("images/plist/img_ig_candy2.plist"));
    // One sheet a frame.
    frames(1);
    EXPECT_EQ(cache.getQueuedSheetCount(), 6u);
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("images/plist/10001.plist"));
    frames(6);
    EXPECT_EQ(cache.getQueuedSheetCount(), 0u);
    for (const char* sheet : GameApplication::kSpriteSheets) {
        EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
}

TEST_F(GameApplicationTest, BackgroundStopsTheFrameLoopAndMusicResumesOnlyWhenSwitchedOn) {
    launch();
    engine::Director* director = engine::Director::getInstance();
    struct Case {
        bool musicOn;
        bool playingAfter;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SoundManager::_bgMusicOn = true;
        SoundManager::playBgMusic(0);
        SoundManager::_bgMusicOn = c.musicOn;
        ASSERT_TRUE(mAudio->isBackgroundMusicPlaying());
        const uint64_t before = director->getTotalFrames();
        mApp->applicationDidEnterBackground();
        EXPECT_FALSE(director->isAnimating());
        EXPECT_FALSE(mAudio->isBackgroundMusicPlaying());
        frames(5);
        EXPECT_EQ(director->getTotalFrames(), before);
        mApp->applicationWillEnterForeground();
        EXPECT_TRUE(director->isAnimating());
        EXPECT_EQ(mAudio->isBackgroundMusicPlaying(), c.playingAfter) << "music on " << c.musicOn;
        EXPECT_EQ(mAudio->getMusicFile(), "music/sound_game_musicOut.ogg");
        frames(1);
        EXPECT_EQ(director->getTotalFrames(), before + 1);
    }
}

}  // namespace
}  // namespace screentest
