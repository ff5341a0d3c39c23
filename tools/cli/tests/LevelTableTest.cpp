#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
        ",\"scores\":[500,1000,1500],\"targets\":" + leveltext::targets({{120, 1}, {154, 2}}) + "}";
    return leveltext::file({leveltext::level(), second});
}

// The probability that `plays` plays with win chance `p` win `wins` or fewer times.
double atMost(int wins, int plays, double p) {
    double sum = 0;
    for (int k = 0; k <= wins; ++k) {
        sum +=
            std::exp(std::lgamma(plays + 1.0) - std::lgamma(k + 1.0) -
                     std::lgamma(plays - k + 1.0) + k * std::log(p) + (plays - k) * std::log1p(-p));
    }
    return sum;
}

// Whether `wins` of `plays` fits a level won `rate` of the time: outside the 0.05 % tail on
// either side it does not. A rate of 0 or 1 out of the table's plays is taken as half a play
// away from it, so that one surprise in a short run does not decide.
bool inBand(int wins, int plays, double rate, int tablePlays) {
    const double edge = 0.5 / tablePlays;
    const double p = std::min(std::max(rate, edge), 1 - edge);
    const double tail = 0.0005;
    return atMost(wins, plays, p) >= tail && 1 - atMost(wins - 1, plays, p) >= tail;
}

std::string runTool(const std::string& args) {
    std::string out;
    FILE* pipe = popen((std::string(JM_CLI_PATH) + " " + args + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    pclose(pipe);
    return out;
}

}  // namespace

TEST(LevelTableTest, BandsHoldAWinRateAndRefuseOneFarFromIt) {
    struct BandCase {
        int wins;
        int plays;
        double rate;
        bool fits;
    };
    // At one half, 3 of 20 lies just inside the lower tail (P(X <= 3) = 0.0013) and 2 of 20
    // just outside it (0.0002); at 1 (taken as 0.9975) two losses of 20 are inside, three not.
    const BandCase cases[] = {
        {10, 20, 0.5, true},  {3, 20, 0.5, true},  {2, 20, 0.5, false}, {17, 20, 0.5, true},
        {18, 20, 0.5, false}, {20, 20, 1.0, true}, {18, 20, 1.0, true}, {17, 20, 1.0, false},
        {0, 20, 0.0, true},   {2, 20, 0.0, true},  {3, 20, 0.0, false}, {0, 20, 0.4, false},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.plays) + " at " +
                     std::to_string(c.rate));
        EXPECT_EQ(inBand(c.wins, c.plays, c.rate, 200), c.fits);
    }
}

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
    ASSERT_TRUE(
        LevelTable::parse("# Levels\n\nSome words.\n\n" + table + "\nMore words.\n", read, error))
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
        EXPECT_NE(error.find("line 2: not a row of the level table"), std::string::npos) << error;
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

// The first 20 plays of each level, seeded as the table's run was, win about as often as the
// table says: a change to the game or to a level that moves a win rate far fails here.
TEST(LevelTableTest, TheDocumentedWinRatesHoldForAShortRun) {
    std::vector<LevelTable::Row> documented;
    std::string error;
    ASSERT_TRUE(LevelTable::parse(readFile(JM_SOURCE_DIR "/docs/levels.md"), documented, error))
        << "docs/levels.md: " << error;
    std::vector<LevelTable::Row> now;
    ASSERT_TRUE(LevelTable::parse(
        runTool("bot --levels " JM_SOURCE_DIR "/assets/level/levels.json --all --plays 20 "
                "--strategy goals --seed 1 --jobs 4 --table"),
        now, error))
        << error;
    ASSERT_EQ(now.size(), documented.size());
    for (size_t i = 0; i < now.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(now[i].level));
        ASSERT_EQ(now[i].plays, 20);
        ASSERT_GT(documented[i].plays, 0) << "docs/levels.md has no win rate";
        const double rate = static_cast<double>(documented[i].wins) / documented[i].plays;
        EXPECT_TRUE(inBand(now[i].wins, now[i].plays, rate, documented[i].plays))
            << now[i].wins << " of 20 now, " << LevelTable::winRate(documented[i])
            << " in docs/levels.md";
    }
}
