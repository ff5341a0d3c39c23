#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/level/CandyKind.h"
#include "game/level/LevelManager.h"
#include "tests/game/level/LevelText.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(LevelManagerTest, IsTheProcessWideInstanceWhileItLives) {
    {
        LevelManager manager;
        EXPECT_EQ(LevelManager::getInstance(), &manager);
    }
    // A new one is made on demand once the old one is gone.
    LevelManager* made = LevelManager::getInstance();
    ASSERT_NE(made, nullptr);
    LevelManager::destroyInstance();
}

TEST(LevelManagerTest, LoadsTheLevelFileThroughTheFileUtilities) {
    auto& files = engine::FileUtils::getInstance();
    files.reset();
    files.addMemoryFile("level/levels.json", leveltext::file({leveltext::level()}));
    {
        LevelManager* manager = LevelManager::getInstance();
        EXPECT_EQ(manager->getLevelCount(), 1);
        EXPECT_TRUE(manager->setCurrentLevel(1));
        LevelManager::destroyInstance();
    }
    files.removeMemoryFile("level/levels.json");
    {
        // No level file at all: the game still starts, with no levels.
        LevelManager manager;
        EXPECT_FALSE(manager.load());
        EXPECT_EQ(manager.getLevelCount(), 0);
    }
    files.reset();
}

TEST(LevelManagerTest, ALevelFileNestedTooDeepIsRefusedInOneLogLine) {
    auto& files = engine::FileUtils::getInstance();
    files.reset();
    files.addMemoryFile("level/levels.json", "{\"levels\": [" + std::string(100000, '[') +
                                                 std::string(100000, ']') + "]}");
    std::vector<std::string> logged;
    engine::LogSink previous =
        engine::setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    {
        LevelManager manager;
        EXPECT_FALSE(manager.load());
        EXPECT_EQ(manager.getLevelCount(), 0);
        EXPECT_FALSE(manager.setCurrentLevel(1));
    }
    engine::setLogSink(previous);
    files.reset();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0],
              "level/levels.json: line 1, column 139: nested deeper than 128 arrays and objects; "
              "the file is refused");
}

TEST(LevelManagerTest, CountsAndBuildsLevels) {
    LevelManager manager;
    ASSERT_TRUE(manager.loadFromString(leveltext::file(
        {leveltext::level(), leveltext::level(), R"({"Height":7,"movecount":30})"})));
    EXPECT_EQ(manager.getLevelCount(), 3);

    auto third = manager.getLevel(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->mLevelNumber, 3);
    EXPECT_EQ(third->mHeight, 7);
    EXPECT_EQ(third->mMoveCount, 30);

    // Every call gives a fresh record.
    auto a = manager.getLevel(0);
    auto b = manager.getLevel(0);
    ASSERT_NE(a, nullptr);
    a->mMovesLeft = 1;
    EXPECT_EQ(b->mMovesLeft, 12);

    EXPECT_EQ(manager.getLevel(-1), nullptr);
    EXPECT_EQ(manager.getLevel(3), nullptr);
}

TEST(LevelManagerTest, CurrentLevel) {
    LevelManager manager;
    manager.loadFromString(leveltext::file({leveltext::level(), leveltext::level()}));
    EXPECT_EQ(manager.getCurrentLevel(), nullptr);
    EXPECT_FALSE(manager.setCurrentLevel(0));
    EXPECT_FALSE(manager.setCurrentLevel(3));
    EXPECT_EQ(manager.getCurrentLevel(), nullptr);

    ASSERT_TRUE(manager.setCurrentLevel(2));
    Level* second = manager.getCurrentLevel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->mLevelNumber, 2);

    // A scene that is closing may still read the record it had after the next level opens.
    second->mMovesLeft = 4;
    ASSERT_TRUE(manager.setCurrentLevel(1));
    EXPECT_EQ(second->mMovesLeft, 4);
    EXPECT_EQ(manager.getCurrentLevel()->mLevelNumber, 1);
}

TEST(LevelManagerTest, BadFilesGiveNoLevels) {
    const char* texts[] = {
        "",
        "{",
        R"({"levels":[{}],})",
        R"({"levels":[{}]} trailing)",
        "[]",
        R"({"level":[{}]})",
        R"({"levels":{"1":{}}})",
        R"({"levels":[{}]} /* comment */)",
    };
    for (const char* text : texts) {
        LevelManager manager;
        EXPECT_FALSE(manager.loadFromString(text)) << text;
        EXPECT_EQ(manager.getLevelCount(), 0) << text;
        EXPECT_EQ(manager.getLevel(0), nullptr) << text;
        EXPECT_FALSE(manager.setCurrentLevel(1)) << text;
    }
}

TEST(LevelManagerTest, ReloadingReplacesTheLevels) {
    LevelManager manager;
    manager.loadFromString(leveltext::file({leveltext::level(), leveltext::level()}));
    manager.loadFromString("not json");
    EXPECT_EQ(manager.getLevelCount(), 0);

    // Going back and forth between two files always gives the file just loaded.
    const std::string two = leveltext::file({leveltext::level(), leveltext::level()});
    const std::string three =
        leveltext::file({leveltext::level(), leveltext::level(), R"({"Height":7,"movecount":30})"});
    for (const std::string* text : {&two, &two, &three, &two, &three, &three}) {
        ASSERT_TRUE(manager.loadFromString(*text));
        EXPECT_EQ(manager.getLevelCount(), text == &two ? 2 : 3);
    }
    ASSERT_TRUE(manager.setCurrentLevel(3));
    EXPECT_EQ(manager.getCurrentLevel()->mMoveCount, 30);
}

TEST(LevelManagerTest, ShippedLevelsAreSound) {
    LevelManager manager;
    ASSERT_TRUE(manager.loadFromString(readFile(JM_SOURCE_DIR "/assets/level/levels.json")));
    ASSERT_GE(manager.getLevelCount(), 10);
    for (int i = 0; i < manager.getLevelCount(); ++i) {
        auto level = manager.getLevel(i);
        ASSERT_NE(level, nullptr);
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_GE(level->mHeight, 1);
        EXPECT_LE(level->mHeight, Level::kRows);
        EXPECT_GE(level->mWidth, 1);
        EXPECT_LE(level->mWidth, Level::kCols);
        EXPECT_GT(level->mMoveCount, 0);
        EXPECT_GE(level->mTargetCount, 1);
        EXPECT_LT(level->mScores[0], level->mScores[1]);
        EXPECT_LT(level->mScores[1], level->mScores[2]);
        for (int t = 0; t < level->mTargetCount; ++t) {
            int kind = level->mTargets[t].kind;
            EXPECT_GE(kind, 1);
            // A plain colour goal must be a colour the level actually deals.
            if (kind <= 6) {
                EXPECT_TRUE(CandyKind::isColorAllowed(level->mColorMask, kind)) << kind;
            }
        }
    }
}
