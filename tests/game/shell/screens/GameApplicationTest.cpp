#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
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
    EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                  "images/plist/ui/ui_dialog_panel.png"),
              nullptr);
    ASSERT_NE(director->getRunningScene(), nullptr);
    ASSERT_FALSE(director->getRunningScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<StartScene*>(director->getRunningScene()->getChildren().front()),
              nullptr);
}

TEST_F(GameApplicationTest, TheTitleDrawsFromItsSheetAndTheRestFollowsItsFirstFrame) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.removeAll();
    launch();
    // Had the title asked for a frame of another sheet, the whole queue would be loaded now.
    EXPECT_EQ(cache.getQueuedSheetCount(), 11u);
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("images/plist/img_title.plist"));
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("images/plist/img_ig_ui.plist"));
    EXPECT_EQ(mAudio->count(engine::AudioCall::Kind::PRELOAD_EFFECT), 0u);
    // One sheet a frame, in the list's order.
    frames(1);
    EXPECT_EQ(cache.getQueuedSheetCount(), 10u);
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("images/plist/10001.plist"));
    frames(10);
    EXPECT_EQ(cache.getQueuedSheetCount(), 0u);
    for (const char* sheet : GameApplication::kSpriteSheets) {
        EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
    // Then every effect and both music files.
    EXPECT_EQ(mAudio->count(engine::AudioCall::Kind::PRELOAD_EFFECT), 0u);
    frames(1);
    EXPECT_EQ(mAudio->count(engine::AudioCall::Kind::PRELOAD_EFFECT), 65u);
    EXPECT_EQ(mAudio->count(engine::AudioCall::Kind::PRELOAD_MUSIC), 2u);
}

TEST_F(GameApplicationTest, WhileFilesAreToComeTheRestWaitsForThem) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.removeAll();
    engine::FileUtils::getInstance().setFilesToCome(true);
    launch();
    frames(30);
    EXPECT_EQ(cache.getQueuedSheetCount(), 11u);
    EXPECT_EQ(mAudio->count(engine::AudioCall::Kind::PRELOAD_EFFECT), 0u);
    engine::FileUtils::getInstance().setFilesToCome(false);
    frames(1);
    EXPECT_EQ(cache.getQueuedSheetCount(), 10u);
    frames(11);
    EXPECT_EQ(cache.getQueuedSheetCount(), 0u);
    EXPECT_EQ(mAudio->count(engine::AudioCall::Kind::PRELOAD_EFFECT), 65u);
}

// The web page's first package holds only the files apps/web/title-files.txt lists (and the
// fonts): the title must show in full from them, the other files still to come.
TEST_F(GameApplicationTest, TheTitleShowsFromThePagesFirstPackageAlone) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // A root with nothing on disk: only the listed files are there, in memory.
    files.setResourceRoot("/nonexistent-jellomere-first-package");
    std::set<std::string> listed;
    std::ifstream list(std::string(JM_SOURCE_DIR) + "/apps/web/title-files.txt");
    std::string name;
    while (std::getline(list, name)) {
        if (name.empty() || name[0] == '#') {
            continue;
        }
        std::ifstream in(std::string(JM_ASSET_DIR) + "/" + name, std::ios::binary);
        ASSERT_TRUE(in) << name << " is listed but not built";
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files.addMemoryFile(name, bytes.str());
        listed.insert(files.fullPathForFilename(name));
    }
    ASSERT_GE(listed.size(), 3u);
    files.setFilesToCome(true);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.removeAll();
    mLog.clear();
    launch();
    // No file was missed; the layouts' own face is not in the package (the web build has no
    // FreeType), so texts fall back to the system's, as the page has it.
    for (const std::string& line : mLog) {
        EXPECT_EQ(line.rfind("Text: font \"fonts/DejaVuSans-Bold.ttf\" not found; using "
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             0),
                  0u)
            << line;
    }
    EXPECT_EQ(cache.getQueuedSheetCount(), 11u);

    // Everything the first frame draws comes from a listed file, or is text in a face the page
    // packages with them (apps/web/CMakeLists.txt).
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    engine::RecordingRenderer probe;
    probe.beginFrame(engine::Color4B(0, 0, 0, 255));
    scene->visit(&probe, engine::AffineTransform::identity(), 255);
    probe.endFrame();
    std::set<std::string> drawnFrom;
    int texts = 0;
    for (const engine::RecordingRenderer::Quad& quad : probe.quads()) {
        ASSERT_NE(quad.texture, nullptr);
        const std::string& path = quad.texture->getPath();
        if (path.rfind("text:", 0) == 0) {
            EXPECT_EQ(path.rfind("text:/usr/share/fonts/truetype/dejavu/", 0), 0u) << path;
            ++texts;
        } else {
            drawnFrom.insert(path);
        }
    }
    EXPECT_GT(texts, 0);
    for (const std::string& path : drawnFrom) {
        EXPECT_TRUE(listed.count(path)) << path << " is drawn but not in the first package";
    }
    // The background, the logo and the title's sheet.
    EXPECT_EQ(drawnFrom.size(), 3u);
    files.setFilesToCome(false);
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
