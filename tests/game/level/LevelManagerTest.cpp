/*
 * Checks LevelManager through its three ways in: load(), which reads level/levels.json from the
 * file utilities, loadFromString(), which parses a whole text, and loadRecordsFromString(), which
 * has to give the same answers record by record. Level text comes from the leveltext builders or
 * from the shipped file. The manager instance, the file utilities and the log sink are shared by
 * the process, so a test that touches one puts it back before it ends. Levels are asked for by
 * zero-based index in getLevel() and by one-based number in setCurrentLevel().
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/level/CandyKind.h"
#include "game/level/LevelManager.h"
#include "tests/game/level/LevelText.h"

namespace {

// Reads in binary mode so the bytes reach the parser without newline translation. A file that
// cannot be opened gives an empty string, which the loaders refuse, so a wrong path shows up as a
// failed load in the caller.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// A manager on the stack registers itself when no instance exists and gives the place up when its
// scope ends.
TEST(LevelManagerTest, IsTheProcessWideInstanceWhileItLives) {
    {
        LevelManager manager;
        EXPECT_EQ(LevelManager::getInstance(), &manager);
    }
    // A new one is made on demand once the old one is gone.
    LevelManager* made = LevelManager::getInstance();
    ASSERT_NE(made, nullptr);
    // An instance left behind would keep its place, and a later test that expects its own stack
    // manager to be the instance would fail.
    LevelManager::destroyInstance();
}

// A designer tool tries a changed file on a manager of its own: the game's manager, and the
// level being played on it, stay where they are.
TEST(LevelManagerTest, AManagerMadeBesideTheInstanceDoesNotReplaceIt) {
    // The file utilities are one object for the whole process, so files added here are visible to
    // other tests until reset() is called.
    auto& files = engine::FileUtils::getInstance();
    files.reset();
    files.addMemoryFile("level/levels.json", leveltext::file({leveltext::level()}));
    LevelManager* game = LevelManager::getInstance();
    // Opening a level first gives the game's manager some state that the probe could disturb.
    ASSERT_TRUE(game->setCurrentLevel(1));
    {
        // The probe is made while an instance exists, so it must not register itself. Its
        // destructor matters as much as its constructor: clearing the instance pointer there
        // without checking whose it is would break the check after the scope.
        LevelManager probe;
        EXPECT_EQ(LevelManager::getInstance(), game);
    }
    EXPECT_EQ(LevelManager::getInstance(), game);
    EXPECT_NE(game->getCurrentLevel(), nullptr);
    // Destroyed before the files are reset, so no later test meets a manager still holding this
    // one-level file.
    LevelManager::destroyInstance();
    files.reset();
}

TEST(LevelManagerTest, LoadsTheLevelFileThroughTheFileUtilities) {
    auto& files = engine::FileUtils::getInstance();
    files.reset();
    // The file has to be in place before the manager is first used, because nothing below calls
    // load() on the instance and it is still expected to have the level.
    files.addMemoryFile("level/levels.json", leveltext::file({leveltext::level()}));
    {
        LevelManager* manager = LevelManager::getInstance();
        EXPECT_EQ(manager->getLevelCount(), 1);
        EXPECT_TRUE(manager->setCurrentLevel(1));
        LevelManager::destroyInstance();
    }
    // With the memory file gone, the next manager has to report failure from load() and stay at
    // zero levels.
    files.removeMemoryFile("level/levels.json");
    {
        // No level file at all: the game still starts, with no levels.
        LevelManager manager;
        EXPECT_FALSE(manager.load());
        EXPECT_EQ(manager.getLevelCount(), 0);
    }
    files.reset();
}

// Deep nesting has to be stopped by a limit, since a parser that recurses once per bracket could
// run out of stack on 100000 of them.
TEST(LevelManagerTest, ALevelFileNestedTooDeepIsRefusedInOneLogLine) {
    auto& files = engine::FileUtils::getInstance();
    files.reset();
    files.addMemoryFile("level/levels.json", "{\"levels\": [" + std::string(100000, '[') +
                                                 std::string(100000, ']') + "]}");
    std::vector<std::string> logged;
    // The sink writes into a local vector by reference, so it must not stay installed after this
    // test returns. setLogSink() hands back the sink it replaces, which is kept for that purpose.
    engine::LogSink previous =
        engine::setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    {
        LevelManager manager;
        EXPECT_FALSE(manager.load());
        EXPECT_EQ(manager.getLevelCount(), 0);
        EXPECT_FALSE(manager.setCurrentLevel(1));
    }
    // Restored before the ASSERT below: a failing ASSERT returns from the test at once and would
    // leave a sink pointing at a destroyed vector.
    engine::setLogSink(previous);
    files.reset();
    // One line for the whole sequence: neither the refused file nor the later request for level 1
    // may add a second.
    ASSERT_EQ(logged.size(), 1u);
    // The column follows from the text: the object is depth 1 and the array that opens at column
    // 12 is depth 2. Column 13 opens depth 3, column 138 depth 128, and column 139 the first one
    // too many.
    EXPECT_EQ(logged[0],
              "level/levels.json: line 1, column 139: nested deeper than 128 arrays and objects; "
              "the file is refused");
}

TEST(LevelManagerTest, CountsAndBuildsLevels) {
    LevelManager manager;
    // The third level has just two members, which makes it easy to tell from the others and shows
    // that a sparse record is accepted.
    ASSERT_TRUE(manager.loadFromString(leveltext::file(
        {leveltext::level(), leveltext::level(), R"({"Height":7,"movecount":30})"})));
    EXPECT_EQ(manager.getLevelCount(), 3);

    auto third = manager.getLevel(2);
    ASSERT_NE(third, nullptr);
    // The index is 2 but the level number is 3: numbers start at 1.
    EXPECT_EQ(third->mLevelNumber, 3);
    EXPECT_EQ(third->mHeight, 7);
    EXPECT_EQ(third->mMoveCount, 30);

    // Every call gives a fresh record.
    auto a = manager.getLevel(0);
    auto b = manager.getLevel(0);
    ASSERT_NE(a, nullptr);
    a->mMovesLeft = 1;
    // 12 is the move count written by leveltext::level(). Had both calls shared one record, the
    // change to `a` would show here as 1.
    EXPECT_EQ(b->mMovesLeft, 12);

    // Both ends of the range are checked: with three levels the valid indexes are 0 to 2, and
    // anything outside gives null.
    EXPECT_EQ(manager.getLevel(-1), nullptr);
    EXPECT_EQ(manager.getLevel(3), nullptr);
}

TEST(LevelManagerTest, CurrentLevel) {
    LevelManager manager;
    manager.loadFromString(leveltext::file({leveltext::level(), leveltext::level()}));
    EXPECT_EQ(manager.getCurrentLevel(), nullptr);
    // Numbers are one-based here, so with two levels both 0 and 3 are out of range.
    EXPECT_FALSE(manager.setCurrentLevel(0));
    EXPECT_FALSE(manager.setCurrentLevel(3));
    // A refused number must not leave a half-chosen level behind.
    EXPECT_EQ(manager.getCurrentLevel(), nullptr);

    ASSERT_TRUE(manager.setCurrentLevel(2));
    // A plain pointer: the record stays owned by the manager.
    Level* second = manager.getCurrentLevel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->mLevelNumber, 2);

    // A scene that is closing may still read the record it had after the next level opens.
    second->mMovesLeft = 4;
    ASSERT_TRUE(manager.setCurrentLevel(1));
    // This reads through the old pointer on purpose. The manager has to keep the previous record
    // alive after a switch; freeing it in setCurrentLevel() would make this a read of freed
    // memory.
    EXPECT_EQ(second->mMovesLeft, 4);
    EXPECT_EQ(manager.getCurrentLevel()->mLevelNumber, 1);
}

TEST(LevelManagerTest, BadFilesGiveNoLevels) {
    // Some of these are broken JSON, such as the trailing comma, the trailing word and the
    // comment. Others are valid JSON of the wrong shape: an array at the top, no "levels" member,
    // or "levels" as an object.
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
    // A failed load also drops what was there before, so the count falls from 2 to 0 instead of
    // keeping the old levels.
    manager.loadFromString("not json");
    EXPECT_EQ(manager.getLevelCount(), 0);

    // Going back and forth between two files always gives the file just loaded.
    const std::string two = leveltext::file({leveltext::level(), leveltext::level()});
    const std::string three =
        leveltext::file({leveltext::level(), leveltext::level(), R"({"Height":7,"movecount":30})"});
    // The order covers each kind of step: the same file again (two, two and three, three) and a
    // change in both directions. A manager that remembers its last text must notice the change
    // each time.
    for (const std::string* text : {&two, &two, &three, &two, &three, &three}) {
        ASSERT_TRUE(manager.loadFromString(*text));
        // Comparing the pointer tells which text was loaded, and so which count to expect.
        EXPECT_EQ(manager.getLevelCount(), text == &two ? 2 : 3);
    }
    ASSERT_TRUE(manager.setCurrentLevel(3));
    EXPECT_EQ(manager.getCurrentLevel()->mMoveCount, 30);
}

TEST(LevelManagerTest, ShippedLevelsAreSound) {
    LevelManager manager;
    ASSERT_TRUE(manager.loadFromString(readFile(JM_SOURCE_DIR "/assets/level/levels.json")));
    // Keeps the loop below from passing on an almost empty file.
    ASSERT_GE(manager.getLevelCount(), 10);
    for (int i = 0; i < manager.getLevelCount(); ++i) {
        auto level = manager.getLevel(i);
        ASSERT_NE(level, nullptr);
        // Failures are reported by the one-based number, as the game counts levels, while `i` is
        // the index.
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_GE(level->mHeight, 1);
        EXPECT_LE(level->mHeight, Level::kRows);
        EXPECT_GE(level->mWidth, 1);
        EXPECT_LE(level->mWidth, Level::kCols);
        EXPECT_GT(level->mMoveCount, 0);
        EXPECT_GE(level->mTargetCount, 1);
        // The three scores must rise strictly; two equal ones would be reached at the same moment.
        EXPECT_LT(level->mScores[0], level->mScores[1]);
        EXPECT_LT(level->mScores[1], level->mScores[2]);
        // Goals without a count were dropped when the level was read, so mTargetCount covers just
        // the ones in play.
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

namespace {

// What a level record holds, as text to compare.
std::string describe(const Level& level) {
    // The comparisons below see just what is written here. A field left out, such as mPortalIn,
    // can differ unnoticed, so a new field of Level or Cell that matters should be added.
    std::string text = std::to_string(level.mLevelNumber) + " " + std::to_string(level.mHeight) +
                       "x" + std::to_string(level.mWidth) + " moves " +
                       std::to_string(level.mMoveCount) + " colours " +
                       std::to_string(level.mColorMask) + " source " +
                       std::to_string(level.mLevelCandySource) + " scores";
    for (int score : level.mScores) {
        text += " " + std::to_string(score);
    }
    for (int t = 0; t < level.mTargetCount; ++t) {
        text += " goal " + std::to_string(level.mTargets[t].kind) + ":" +
                std::to_string(level.mTargets[t].count);
    }
    // Walks the whole cell array and not just Height by Width, since cells outside the board are
    // decoded too.
    for (const auto& row : level.mCells) {
        for (const Cell& cell : row) {
            text += " " + std::to_string(cell.mCellValue) + "/" + std::to_string(cell.mCandyType) +
                    "/" + std::to_string(cell.mCandyParam) + "/" +
                    std::to_string(cell.mPaperLayers) + (cell.mIsVoid ? "v" : "") +
                    (cell.mIsLocked ? "l" : "");
        }
    }
    return text;
}

}  // namespace

TEST(LevelManagerTest, ReadRecordByRecordGivesTheSameLevels) {
    const std::string text = readFile(JM_SOURCE_DIR "/assets/level/levels.json");
    LevelManager whole;
    LevelManager records;
    ASSERT_TRUE(whole.loadFromString(text));
    // The same text goes in both ways; `whole` serves as the reference for `records`.
    ASSERT_TRUE(records.loadRecordsFromString(text));
    ASSERT_EQ(records.getLevelCount(), whole.getLevelCount());
    // Last to first, then each again: a record read earlier is read from what was kept.
    for (int pass = 0; pass < 2; ++pass) {
        // Going backwards asks for the last record first, so the reader cannot rely on having
        // built the earlier ones.
        for (int i = whole.getLevelCount() - 1; i >= 0; --i) {
            auto expected = whole.getLevel(i);
            auto got = records.getLevel(i);
            ASSERT_NE(expected, nullptr);
            ASSERT_NE(got, nullptr) << "level " << i + 1;
            EXPECT_EQ(describe(*got), describe(*expected));
        }
    }
    EXPECT_EQ(records.getLevel(records.getLevelCount()), nullptr);
    EXPECT_EQ(records.getLevel(-1), nullptr);
}

// Whatever a file is, reading it record by record answers as reading it whole: the same
// result, count, records and error text.
TEST(LevelManagerTest, ReadRecordByRecordAnswersAsReadingWhole) {
    const std::string deep =
        "{\"levels\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    // The list mixes accepted and refused texts. Entries that are not objects, a repeated "levels"
    // member and a value missing inside the second record are the cases where reading in pieces
    // could most easily differ from one full parse.
    const std::string texts[] = {
        "",
        "{",
        "[]",
        R"({"levels":[]})",
        R"({"level":[{}]})",
        R"({"levels":{"1":{}}})",
        R"({"levels":[{}]} trailing)",
        R"({"levels":[5, "x", null, {}]})",
        R"({"levels":1, "levels":[{}]})",
        leveltext::file({leveltext::level(), leveltext::level(R"("note":"caf\u00e9")")}),
        leveltext::file({leveltext::level(), leveltext::level(R"("Height":)")}),
        leveltext::file({leveltext::level(), leveltext::level(), R"({"Height":7,"movecount":30})"}),
        deep,
    };
    for (const std::string& text : texts) {
        // Cut to 80 characters because the deep text is over 200000 long.
        SCOPED_TRACE(text.substr(0, 80));
        LevelManager whole;
        LevelManager records;
        // Handed the text to keep: the same answers, and a text it could not read stays.
        LevelManager taken;
        std::string wholeError;
        std::string recordsError;
        std::string takenError;
        const bool read = whole.loadFromString(text, &wholeError);
        EXPECT_EQ(records.loadRecordsFromString(text, &recordsError), read);
        std::string handed = text;
        EXPECT_EQ(taken.loadRecordsFromString(std::move(handed), &takenError), read);
        if (!read) {
            // Reading `handed` after std::move is deliberate: on failure the overload must leave
            // the caller's string untouched. After a success its content is not looked at.
            EXPECT_EQ(handed, text);
        }
        EXPECT_EQ(recordsError, wholeError);
        EXPECT_EQ(takenError, wholeError);
        ASSERT_EQ(records.getLevelCount(), whole.getLevelCount());
        ASSERT_EQ(taken.getLevelCount(), whole.getLevelCount());
        for (int i = 0; i < whole.getLevelCount(); ++i) {
            auto expected = whole.getLevel(i);
            for (const LevelManager* manager : {&records, &taken}) {
                auto got = manager->getLevel(i);
                // An entry may give no record even in an accepted file, so null has to match null
                // before either one is read.
                ASSERT_EQ(got == nullptr, expected == nullptr) << "level " << i + 1;
                if (expected != nullptr) {
                    EXPECT_EQ(describe(*got), describe(*expected));
                }
            }
        }
    }
}

TEST(LevelManagerTest, ReloadingEitherWayReplacesTheLevels) {
    const std::string two = leveltext::file({leveltext::level(), leveltext::level()});
    const std::string three =
        leveltext::file({leveltext::level(), leveltext::level(), R"({"Height":7,"movecount":30})"});
    LevelManager manager;
    // Each load names its text and its way of reading. The sequence switches between the two ways
    // in both directions, so data kept by one cannot leak into the answers of the other.
    const struct {
        const std::string* text;
        bool byRecord;
    } loads[] = {{&three, true}, {&two, true},   {&three, false}, {&three, true},
                 {&two, false},  {&three, true}, {&two, true}};
    for (const auto& load : loads) {
        ASSERT_TRUE(load.byRecord ? manager.loadRecordsFromString(*load.text)
                                  : manager.loadFromString(*load.text));
        ASSERT_EQ(manager.getLevelCount(), load.text == &two ? 2 : 3);
        ASSERT_TRUE(manager.setCurrentLevel(manager.getLevelCount()));
        // The last level tells the files apart: 12 moves in the two-level file, 30 in the
        // three-level one.
        EXPECT_EQ(manager.getCurrentLevel()->mMoveCount, load.text == &two ? 12 : 30);
    }
    EXPECT_FALSE(manager.loadRecordsFromString("not json"));
    EXPECT_EQ(manager.getLevelCount(), 0);
    EXPECT_EQ(manager.getLevel(0), nullptr);
}
