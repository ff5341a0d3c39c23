// The game's start-up as the apps run it, headless: which level opens, and what follows the
// end of a level, on a tiny level file of two 5 x 5 levels with one move each. No layouts are
// found here, so the play scene shows no dialogs and leaves by itself once a level is over.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/common/game/PlayApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/dialogs/GameMove5Dialog.h"
#include "game/level/LevelManager.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameData.h"
#include "game/shell/GamePlayScene.h"
#include "game/shell/GameState.h"

namespace {

// Rows of pieces with no two alike side by side, except the pair at (0, 4) and (1, 4).
std::string grid(bool pieces) {
    std::string out = "[";
    for (int r = 0; r < 10; ++r) {
        out += r ? ",[" : "[";
        for (int c = 0; c < 9; ++c) {
            int kind = 0;
            if (pieces && r < 5 && c < 5) {
                kind = (2 * (r == 0 && c == 4 ? 1 : r) + c) % 6 + 1;
            }
            out += (c ? "," : "") + std::to_string(kind);
        }
        out += "]";
    }
    return out + "]";
}

// One move; the goal is the pair's two pieces (won by the tap) or far more (lost).
std::string level(int goal) {
    const int pairKind = (2 * 1 + 4) % 6 + 1;
    return "{\"Height\":5,\"Width\":5,\"movecount\":1,\"color\":32,\"cells\":" + grid(false) +
           ",\"candies\":" + grid(true) +
           ",\"scores\":[100,200,300],\"targets\":[{\"target\":" + std::to_string(pairKind) +
           ",\"count\":" + std::to_string(goal) +
           "},{\"target\":0,\"count\":0},{\"target\":0,\"count\":0},{\"target\":0,\"count\":0}]}";
}

constexpr float kFrameSeconds = 1.0f / 60;

class PlayApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::UserDefault::getInstance()->reset();
        GameData::destroyInstance();
        LevelManager::destroyInstance();
        auto& files = engine::FileUtils::getInstance();
        mSavedPaths = files.getSearchPaths();
        files.setSearchPaths({""});
        engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
        files.addMemoryFile(LevelManager::kLevelFile,
                            "{\"levels\":[" + level(2) + "," + level(99) + "]}");
    }

    void TearDown() override {
        GameState::_isPaused = true;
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
        files.setSearchPaths(mSavedPaths);
        engine::setLogSink(nullptr);
    }

    bool launch(int levelNumber) {
        AppOptions options;
        options.level = levelNumber;
        options.hasSeed = true;
        options.seed = 3;
        mApp = std::make_unique<PlayApplication>(options);
        return mApp->applicationDidFinishLaunching();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance()->mainLoop(kFrameSeconds);
        }
    }

    // A finger on cell (row, col) of the running board, found through the probe.
    bool tapCell(int row, int col) {
        engine::Vec2 at;
        if (!mApp->cellCentre(row, col, &at)) {
            return false;
        }
        const int before = mApp->movesMade();
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        events->dispatchTouchBegan(0, at);
        events->dispatchTouchEnded(0, at);
        return mApp->movesMade() > before;
    }

    // Taps the pair once the board has settled, then steps until another play replaces this
    // one. The frames from the end of the level to the next play, or -1.
    int playTheMoveAndWaitForTheNext() {
        GamePlayScene* play = GamePlayScene::getInstance();
        frames(120);
        EXPECT_TRUE(tapCell(1, 4)) << "the pair did not take the tap";
        int ended = -1;
        for (int frame = 0; frame < 6000; ++frame) {
            frames(1);
            GameMove5Dialog* offer = GameMove5Dialog::_instance;
            if (mTurnDownOffers && offer != nullptr && offer->getNumberOfRunningActions() == 0 &&
                !offer->isClosing()) {
                engine::Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(
                    engine::KeyCode::BACK);
            }
            if (ended < 0 && play->getResult() != GamePlayScene::Result::None) {
                ended = frame;
            }
            if (GamePlayScene::getInstance() != play) {
                return ended < 0 ? -1 : frame - ended;
            }
        }
        return -1;
    }

    bool logMentions(const std::string& text) const {
        for (const std::string& line : mLog) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<PlayApplication> mApp;
    bool mTurnDownOffers = false;
    std::vector<std::string> mSavedPaths;
    std::vector<std::string> mLog;
};

TEST_F(PlayApplicationTest, WithoutALevelTheTopLevelOpens) {
    engine::UserDefault::getInstance()->setIntegerForKey("toplevel", 2);
    ASSERT_TRUE(launch(0));
    EXPECT_EQ(mApp->getCurrentLevelNumber(), 2);
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel()->mLevelNumber, 2);
    ASSERT_NE(GamePlayScene::getInstance(), nullptr);
    frames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(),
              GamePlayScene::getInstance()->getParent());
}

TEST_F(PlayApplicationTest, AWonLevelIsRecordedAndTheNextOneFollowsTheResult) {
    ASSERT_TRUE(launch(0));
    ASSERT_EQ(mApp->getCurrentLevelNumber(), 1);
    // The result step comes 0.3 s after the end; without its dialog the scene goes on.
    EXPECT_EQ(playTheMoveAndWaitForTheNext(), 18);
    EXPECT_EQ(mApp->getCurrentLevelNumber(), 2);
    EXPECT_EQ(GameData::getInstance()->mTopLevel, 2);
    EXPECT_EQ(mApp->movesMade(), 0) << "the new play starts with all its moves";
}

TEST_F(PlayApplicationTest, ALostLevelIsPlayedAgain) {
    ASSERT_TRUE(launch(2));
    GamePlayScene* first = GamePlayScene::getInstance();
    // Five more moves are offered (without its layout the offer shows only its dimming);
    // Back turns it down, and the level is lost.
    mTurnDownOffers = true;
    EXPECT_EQ(playTheMoveAndWaitForTheNext(), 18);
    EXPECT_NE(GamePlayScene::getInstance(), first);
    EXPECT_EQ(mApp->getCurrentLevelNumber(), 2);
    EXPECT_EQ(GamePlayScene::getInstance()->getLevel()->mMovesLeft, 1);
}

TEST_F(PlayApplicationTest, ALevelOpenedByNumberIsRecordedLikeAnyPlay) {
    ASSERT_TRUE(launch(1));
    playTheMoveAndWaitForTheNext();
    EXPECT_EQ(mApp->getCurrentLevelNumber(), 2);
    EXPECT_EQ(GameData::getInstance()->mTopLevel, 2);
    EXPECT_GE(GameData::getInstance()->getLevelStar(1), 1);
}

TEST_F(PlayApplicationTest, ALevelBeyondTheFileIsReportedAndTheLastOneOpens) {
    ASSERT_TRUE(launch(7));
    EXPECT_EQ(mApp->getCurrentLevelNumber(), 2);
    EXPECT_TRUE(logMentions("--level 7: level/levels.json has 2 levels; playing level 2"));
}

TEST_F(PlayApplicationTest, AnUnreadableLevelFileStopsTheStartWithItsName) {
    engine::FileUtils::getInstance().addMemoryFile(LevelManager::kLevelFile, "{\"levels\": [");
    EXPECT_FALSE(launch(0));
    EXPECT_TRUE(logMentions("level/levels.json: no levels could be read"));
}

TEST_F(PlayApplicationTest, TheProbeFindsCellsAndCountsMoves) {
    ASSERT_TRUE(launch(2));
    engine::Vec2 a;
    engine::Vec2 b;
    ASSERT_TRUE(mApp->cellCentre(0, 0, &a));
    ASSERT_TRUE(mApp->cellCentre(1, 1, &b));
    EXPECT_GT(b.x, a.x);
    EXPECT_LT(b.y, a.y) << "row 0 is the top row";
    EXPECT_FALSE(mApp->cellCentre(5, 0, &a));
    EXPECT_FALSE(mApp->cellCentre(0, -1, &a));
    EXPECT_EQ(mApp->movesMade(), 0);
    frames(120);
    // A tap at the probe's point is a tap on that cell.
    EXPECT_TRUE(tapCell(1, 4));
    EXPECT_EQ(mApp->movesMade(), 1);
}

TEST(PlayApplicationOrder, FollowingLevel) {
    struct Case {
        int number;
        bool won;
        int count;
        int expected;
    };
    const Case cases[] = {{1, true, 5, 2}, {3, false, 5, 3}, {5, true, 5, 1}, {5, false, 5, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlayApplication::followingLevel(c.number, c.won, c.count), c.expected)
            << c.number << (c.won ? " won" : " lost") << " of " << c.count;
    }
}

TEST_F(PlayApplicationTest, BackOnALevelPausesItAndBackAgainResumes) {
    ASSERT_TRUE(launch(1));
    frames(2);
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKeyReleased(engine::KeyCode::ENTER);
    EXPECT_FALSE(GameState::_isPaused) << "other keys do nothing";
    events->dispatchKeyReleased(engine::KeyCode::BACK);
    EXPECT_TRUE(GameState::_isPaused);
    frames(1);
    events->dispatchKeyReleased(engine::KeyCode::BACK);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
