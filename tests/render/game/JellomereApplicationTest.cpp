// The game's start-up as the apps run it, headless: the title without a level, a level asked
// for opening through the loading screen into its play, and the probe the browser tests use.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/common/game/JellomereApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameData.h"
#include "game/shell/GameLoadingScene.h"
#include "game/shell/GamePlayScene.h"
#include "game/shell/GameState.h"
#include "game/shell/StartScene.h"

namespace {

// Rows of pieces with no two alike side by side, except the pair at (0, 4) and (1, 4).
std::string grid(bool pieces) {
    // The text holds ten rows of nine numbers whatever the level's own size; places outside the 5
    // x 5 corner, and all places when pieces is false, are 0.
    std::string out = "[";
    for (int r = 0; r < 10; ++r) {
        out += r ? ",[" : "[";
        for (int c = 0; c < 9; ++c) {
            int kind = 0;
            if (pieces && r < 5 && c < 5) {
                // One column on adds 1 and one row down adds 2, modulo 6, so neighbours differ.
                // Cell (0, 4) is worked out as if in row 1: (2 + 4) % 6 + 1 = 1, the same as (1,
                // 4), while (0, 3) is 4 and (2, 4) is 3. That leaves one pair to tap.
                kind = (2 * (r == 0 && c == 4 ? 1 : r) + c) % 6 + 1;
            }
            out += (c ? "," : "") + std::to_string(kind);
        }
        out += "]";
    }
    return out + "]";
}

std::string level() {
    return "{\"Height\":5,\"Width\":5,\"movecount\":3,\"color\":32,\"cells\":" + grid(false) +
           ",\"candies\":" + grid(true) +
           ",\"scores\":[100,200,300],\"targets\":[{\"target\":1,\"count\":30},"
           "{\"target\":0,\"count\":0},{\"target\":0,\"count\":0},{\"target\":0,\"count\":0}]}";
}

// The level file holds the same level twice, so the tests tell the two apart by mLevelNumber and
// not by their boards.
class JellomereApplicationTest : public ::testing::Test {
protected:
    // The singletons are cleared before anything is launched, so no test sees another's progress
    // or levels. The root and paths are saved before they are replaced, for TearDown to put back.
    void SetUp() override {
        engine::Director::reset();
        engine::UserDefault::getInstance()->reset();
        GameData::destroyInstance();
        LevelManager::destroyInstance();
        auto& files = engine::FileUtils::getInstance();
        mSavedRoot = files.getResourceRoot();
        mSavedPaths = files.getSearchPaths();
        files.setResourceRoot(JM_ASSET_DIR);
        files.setSearchPaths({""});
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
        files.addMemoryFile(LevelManager::kLevelFile,
                            "{\"levels\":[" + level() + "," + level() + "]}");
    }

    void TearDown() override {
        GameState::_isPaused = true;
        // Runs the clock half a second past CandySprite::kReleaseDelay while the application and
        // Director still exist. A delay of 1 s, for example, would take 90 frames.
        frames(static_cast<int>((CandySprite::kReleaseDelay + 0.5f) * 60));
        mApp.reset();
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        SpawnManager::destroyInstance();
        LevelManager::destroyInstance();
        GameData::destroyInstance();
        engine::UserDefault::getInstance()->reset();
        auto& files = engine::FileUtils::getInstance();
        files.removeMemoryFile(LevelManager::kLevelFile);
        files.setResourceRoot(mSavedRoot);
        files.setSearchPaths(mSavedPaths);
        engine::setLogSink(nullptr);
    }

    // The fixed seed makes each run repeatable. The one frame at the end puts the first scene on
    // screen; a failed ASSERT_TRUE leaves only this method, and the test body goes on.
    void launch(int levelNumber) {
        AppOptions options;
        options.level = levelNumber;
        options.hasSeed = true;
        options.seed = 3;
        mApp = std::make_unique<JellomereApplication>(options);
        ASSERT_TRUE(mApp->applicationDidFinishLaunching());
        frames(1);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }

    // Looks only at the scene's direct children and returns the first that is a T or derives from
    // it; null also covers having no running scene.
    template <typename T>
    static T* runningLayer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // Searches all lines since SetUp, so a match does not tell when the line was written.
    bool logMentions(const std::string& text) const {
        for (const std::string& line : mLog) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<JellomereApplication> mApp;
    std::string mSavedRoot;
    std::vector<std::string> mSavedPaths;
    std::vector<std::string> mLog;
};

TEST_F(JellomereApplicationTest, WithoutALevelTheGameStartsAtTheTitle) {
    launch(0);
    EXPECT_NE(runningLayer<StartScene>(), nullptr);
    EXPECT_EQ(mApp->movesMade(), 0);
    engine::Vec2 p;
    // With no board open the probe reports failure.
    EXPECT_FALSE(mApp->cellCentre(0, 0, &p));
}

TEST_F(JellomereApplicationTest, TheTitleReadsTheLevelFileAfterItsFirstFrame) {
    launch(0);
    // One frame has already run inside launch, so this also proves that the first frame itself
    // does not read the file.
    EXPECT_FALSE(logMentions("levels: 2 read from")) << "read before the first frame";
    // The sheets the title does not draw come first, one a frame.
    frames(12);
    EXPECT_TRUE(logMentions("levels: 2 read from"));
    EXPECT_EQ(LevelManager::getInstance()->getLevelCount(), 2);
}

TEST_F(JellomereApplicationTest, ALevelAskedForReadsTheLevelFileBeforeTheFirstScene) {
    // Does not use launch, which would run a frame and hide whether the reading came before it.
    AppOptions options;
    options.level = 1;
    mApp = std::make_unique<JellomereApplication>(options);
    ASSERT_TRUE(mApp->applicationDidFinishLaunching());
    EXPECT_TRUE(logMentions("levels: 2 read from"));
}

TEST_F(JellomereApplicationTest, ALevelAskedForOpensThroughTheLoadingScreenIntoItsPlay) {
    launch(2);
    EXPECT_NE(runningLayer<GameLoadingScene>(), nullptr);
    // With the frame run by launch this makes 216 frames, or 3.6 s.
    frames(215);  // 3.5 s and a little
    ASSERT_NE(GamePlayScene::getInstance(), nullptr);
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel()->mLevelNumber, 2);
    engine::Vec2 first, next;
    ASSERT_TRUE(mApp->cellCentre(0, 0, &first));
    ASSERT_TRUE(mApp->cellCentre(1, 1, &next));
    EXPECT_GT(next.x, first.x);
    EXPECT_LT(next.y, first.y);
    // Rows run from 0 to 4, so 5 is the first one off the board; first is only a place for the
    // output here.
    EXPECT_FALSE(mApp->cellCentre(5, 0, &first));
}

TEST_F(JellomereApplicationTest, ALevelBeyondTheFileIsReportedAndTheLastOneOpens) {
    launch(9);
    EXPECT_TRUE(logMentions("--level 9: level/levels.json has 2 levels; playing level 2 instead"));
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel()->mLevelNumber, 2);
    EXPECT_NE(runningLayer<GameLoadingScene>(), nullptr);
}

// A number past the count falls back to the last level: 3 of 2 gives 2.
TEST(JellomereApplicationOrder, LevelToOpen) {
    EXPECT_EQ(JellomereApplication::levelToOpen(1, 2), 1);
    EXPECT_EQ(JellomereApplication::levelToOpen(2, 2), 2);
    EXPECT_EQ(JellomereApplication::levelToOpen(3, 2), 2);
}

}  // namespace
