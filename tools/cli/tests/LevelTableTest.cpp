#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/level/LevelManager.h"
#include "tests/game/level/LevelText.h"
#include "tools/cli/lib/LevelTable.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two levels: a plain 3 x 3 one, and a 3 x 3 one with a void corner, a locked cell under
// paper, a box goal and a rocket goal.
std::string twoLevels() {
    using leveltext::grid;
    const std::string second =
        "{\"Height\":3,\"Width\":3,\"movecount\":20,\"color\":15,\"cells\":" + grid({{1}}) +
        ",\"candies\":" + grid({{0, 13000, 120}}) +
        ",\"scores\":[500,1000,1500],\"targets\":" + leveltext::targets({{120, 1}, {154, 2}}) +
        "}";
    return leveltext::file({leveltext::level(), second});
}

}  // namespace

TEST(LevelTableTest, RowsSayWhatEachLevelIsAndReadBackAsWritten) {
    LevelManager levels;
    ASSERT_TRUE(levels.loadFromString(twoLevels()));
    std::vector<LevelTable::Row> rows = LevelTable::rows(levels);
    ASSERT_EQ(rows.size(), 2u);
    rows[1].plays = 200;
    rows[1].wins = 175;
    const std::string table = LevelTable::markdown(rows);
    EXPECT_EQ(table,
              "| level | size | colours | moves | goals | mechanics | goals bot wins |\n"
              "|---|---|---|---|---|---|---|\n"
              "| 1 | 3 x 3 | 3 | 12 | 10 colour 1 | - | - |\n"
              "| 2 | 3 x 3 | 4 | 20 | 1 boxes, 2 rockets | void cells, rockets, paper, locks, "
              "boxes | 175 of 200 (87.5 %) |\n");

    std::vector<LevelTable::Row> read;
    std::string error;
    ASSERT_TRUE(LevelTable::parse("# Levels\n\nSome words.\n\n" + table + "\nMore words.\n", read,
                                  error))
        << error;
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(read[i].sameLevelAs(rows[i])) << i;
        EXPECT_EQ(read[i].plays, rows[i].plays);
        EXPECT_EQ(read[i].wins, rows[i].wins);
    }
}

TEST(LevelTableTest, TextWithoutATableOrWithABrokenRowIsRefused) {
    std::vector<LevelTable::Row> rows;
    std::string error;
    EXPECT_FALSE(LevelTable::parse("no table here\n", rows, error));
    EXPECT_NE(error.find("no level table"), std::string::npos) << error;

    const std::string header =
        "| level | size | colours | moves | goals | mechanics | goals bot wins |\n";
    const char* const broken[] = {
        "| x | 3 x 3 | 3 | 12 | 10 colour 1 | - | - |",
        "| 1 | 3 x 3 | 3 | 12 | 10 colour 1 | - |",
        "| 1 | 3 x 3 | 3 | 12 | 10 colour 1 | - | 201 of 200 (100.5 %) |",
        "| 1 | 3 x 3 | 3 | 12 | 10 colour 1 | - | many |",
    };
    for (const char* line : broken) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(LevelTable::parse(header + line + "\n", rows, error));
        EXPECT_NE(error.find("line 2: not a row of the level table"), std::string::npos)
            << error;
    }
}

// docs/levels.md describes the shipped level file: a level added, removed or changed
// without writing the table again fails here.
TEST(LevelTableTest, TheDocumentedTableIsTheShippedFiles) {
    LevelManager levels;
    ASSERT_TRUE(levels.loadFromString(readFile(JM_SOURCE_DIR "/assets/level/levels.json")));
    const std::vector<LevelTable::Row> shipped = LevelTable::rows(levels);
    std::vector<LevelTable::Row> documented;
    std::string error;
    ASSERT_TRUE(LevelTable::parse(readFile(JM_SOURCE_DIR "/docs/levels.md"), documented, error))
        << "docs/levels.md: " << error;
    ASSERT_EQ(documented.size(), shipped.size()) << "levels in docs/levels.md and in the file";
    for (size_t i = 0; i < shipped.size(); ++i) {
        EXPECT_TRUE(documented[i].sameLevelAs(shipped[i]))
            << "docs/levels.md: " << LevelTable::markdown({documented[i]})
            << "the file: " << LevelTable::markdown({shipped[i]});
    }
}
