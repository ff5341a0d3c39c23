// jellomere-cli bot: its command line, the choices of its strategies, the per-level summary,
// and the exit status that fails a build when a level is never won or a play does not end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JsonText.h"
#include "game/level/Level.h"
#include "game/shell/PlayHarness.h"
#include "tools/cli/lib/BotRun.h"
#include "tools/cli/lib/BotStrategy.h"
#include "tools/cli/lib/ReplayRun.h"
#include "tools/cli/tests/CliProcess.h"

namespace {

// Checks the bot at three depths. The BotTest fixture plays a small generated level inside this
// process and looks at the first tap a strategy picks. The summary and option tests call BotRun
// directly on hand-made plays and argument lists. The BotCliTest cases start the tool as a child
// process through runCli and judge it by exit status and output. Generated levels come from
// tinyLevel as text, which writeTemp stores in a file when a child has to read it; the other
// command-line cases use the level file of the source tree.
const std::string kLevels = JM_SOURCE_DIR "/assets/level/levels.json";

CliRun runCli(const std::string& args) {
    // The child's error stream is discarded, so tests can match only the exit status and standard
    // output, and stray messages cannot spoil the JSON they parse.
    return runCliProcess("bot " + args, "2>/dev/null");
}

// A level as large as `pieces`, with those pieces, `moves` moves and one goal.
std::string tinyLevel(const std::vector<std::vector<int>>& pieces, int moves, int goalKind,
                      int goalCount) {
    // Both grids are written at the full kRows by kCols size, whatever the board size; Height and
    // Width tell which part is in use. Cells outside `pieces` get 0. `pieces` must be non-empty
    // with rows of equal length, because the first row's length is used for every row.
    std::string cells = "[";
    std::string grid = "[";
    for (int r = 0; r < Level::kRows; ++r) {
        cells += r ? ",[" : "[";
        grid += r ? ",[" : "[";
        for (int c = 0; c < Level::kCols; ++c) {
            const bool inside =
                r < static_cast<int>(pieces.size()) && c < static_cast<int>(pieces[0].size());
            cells += c ? ",0" : "0";
            grid += (c ? "," : "") + std::to_string(inside ? pieces[r][c] : 0);
        }
        cells += "]";
        grid += "]";
    }
    return "{\"levels\":[{\"Height\":" + std::to_string(pieces.size()) +
           ",\"Width\":" + std::to_string(pieces[0].size()) +
           ",\"movecount\":" + std::to_string(moves) + ",\"color\":5,\"cells\":" + cells +
           "],\"candies\":" + grid + "],\"scores\":[100000,200000,300000],\"targets\":[{" +
           "\"target\":" + std::to_string(goalKind) + ",\"count\":" + std::to_string(goalCount) +
           "}]}]}";
}

std::string writeTemp(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before a child process opens the path.
    std::ofstream(path) << text;
    return path;
}

class BotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops log lines while a test of this fixture runs; TearDown takes the sink away again so
        // that it does not outlast the test.
        engine::setLogSink([](const std::string&) {});
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    // The first tap the strategy picks on the board of `text`.
    ReplayOptions::Tap firstChoice(const std::string& text, BotStrategy::Kind kind,
                                   uint32_t seed = 1) {
        BotStrategy strategy(kind, seed);
        ReplayOptions::Tap chosen{-1, -1};
        ReplayRun::Result result;
        std::string error;
        // Level 1 with play seed 1 and a bound of 600 frames, ten seconds of game time. The play
        // seed stays fixed while `seed` goes only to the strategy, so differing choices come from
        // the strategy and not from another board.
        EXPECT_TRUE(ReplayRun::play(
            "tiny.json", text, 1, 1, 600,
            [&](const PlayHarness& play, ReplayOptions::Tap&) {
                // The choice goes to the captured `chosen`, not to the chooser's own tap, and
                // returning false ends the play with no tap given. If the chooser were never
                // asked, `chosen` would stay at -1, -1.
                EXPECT_TRUE(strategy.choose(play, chosen));
                return false;
            },
            result, error))
            << error;
        return chosen;
    }
};

TEST_F(BotTest, GreedyTakesTheLargestGroupAndGoalsTheOneAGoalCounts) {
    // Groups: three of colour 1 along the top, two of 2, two of 3 down the right.
    const std::vector<std::vector<int>> pieces = {{1, 1, 1}, {2, 2, 3}, {4, 5, 3}};
    // The goal is ten of kind 3, so the two strategies must disagree: Greedy takes the three 1s
    // from (0,0), while Goals takes the smaller pair of 3s, whose first cell is (1,2).
    const std::string text = tinyLevel(pieces, 5, 3, 10);
    const ReplayOptions::Tap greedy = firstChoice(text, BotStrategy::Kind::Greedy);
    EXPECT_EQ(greedy.row, 0);
    EXPECT_EQ(greedy.col, 0);
    const ReplayOptions::Tap goals = firstChoice(text, BotStrategy::Kind::Goals);
    EXPECT_EQ(goals.row, 1);
    EXPECT_EQ(goals.col, 2);
    // Random only ever picks one of the three groups, by their first cell, and not always
    // the same one.
    int picks[3] = {0, 0, 0};
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        const ReplayOptions::Tap any = firstChoice(text, BotStrategy::Kind::Random, seed);
        // The last slot takes every tap that is neither in row 0 nor in column 0, so a stray (2,1)
        // would be counted there too; the aGroup check below is what rejects it.
        picks[any.row == 0 ? 0 : any.col == 0 ? 1 : 2] += 1;
        const bool aGroup = (any.row == 0 && any.col == 0) || (any.row == 1 && any.col == 0) ||
                            (any.row == 1 && any.col == 2);
        EXPECT_TRUE(aGroup) << any.row << "," << any.col;
    }
    EXPECT_GT(picks[0], 0);
    EXPECT_GT(picks[1], 0);
    EXPECT_GT(picks[2], 0);
}

TEST(BotSummaryTest, MedianOfWinsStarsMeansAndPlaysThatDidNotEnd) {
    using Play = BotRun::Play;
    // level, index, result (1 won, 2 lost, 0 not ended), moves, stars, score, raw, frames
    const std::vector<Play> plays = {{1, 0, 1, 4, 3, 300, 500, 10}, {1, 1, 1, 1, 1, 100, 100, 10},
                                     {1, 2, 2, 0, 0, 50, 50, 10},   {1, 3, 1, 8, 2, 200, 200, 10},
                                     {1, 4, 0, 3, 0, 0, 0, 10},     {2, 0, 1, 7, 3, 900, 900, 10},
                                     {2, 1, 1, 2, 3, 900, 1100, 10}};
    const BotRun::LevelSummary one = BotRun::summarize(1, plays);
    EXPECT_EQ(one.plays, 5);
    EXPECT_EQ(one.wins, 3);
    // Only won plays count: their moves left are 4, 1 and 8, with median 4. Taking in the lost
    // play's 0 and the unended play's 3 would give 3.
    EXPECT_DOUBLE_EQ(one.medianMovesLeft, 4);
    // The lost play and the unended one both count as zero stars.
    EXPECT_EQ(one.stars[0], 2);
    EXPECT_EQ(one.stars[1], 1);
    EXPECT_EQ(one.stars[2], 1);
    EXPECT_EQ(one.stars[3], 1);
    // Means run over all five plays, won or not: (300+100+50+200+0)/5 = 130, and for the raw score
    // (500+100+50+200+0)/5 = 170.
    EXPECT_DOUBLE_EQ(one.meanScore, 130);
    EXPECT_DOUBLE_EQ(one.meanRawScore, 170);
    EXPECT_EQ(one.notEnded, 1);

    const BotRun::LevelSummary two = BotRun::summarize(2, plays);
    // With an even number of wins the median is the mean of the middle two: (2+7)/2 = 4.5.
    EXPECT_DOUBLE_EQ(two.medianMovesLeft, 4.5);
    EXPECT_EQ(two.notEnded, 0);

    const BotRun::LevelSummary none = BotRun::summarize(3, plays);
    EXPECT_EQ(none.plays, 0);
    // -1 marks a level without a median, as 0 would be a real result: a win on the last move.
    EXPECT_DOUBLE_EQ(none.medianMovesLeft, -1);
}

TEST(BotOptionsTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--levels", "x.json"}, "--level N or --all is required"},
        {{"--level", "1", "--all"}, "not both"},
        {{"--all", "--strategy", "smart"}, "--strategy \"smart\" is not random, greedy or goals"},
        {{"--all", "--plays", "0"}, "--plays \"0\""},
        {{"--all", "--jobs", "0"}, "--jobs \"0\""},
        {{"--all", "--json=yes"}, "--json takes no value"},
        {{"--all", "--fast"}, "--fast"},
        {{"--level"}, "--level needs a value"},
    };
    for (const Case& c : cases) {
        // Options start fresh for each case, so nothing parsed from one command line can carry
        // over to the next.
        BotRun::Options options;
        std::string error;
        EXPECT_FALSE(BotRun::parse(c.args, options, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    BotRun::Options options;
    std::string error;
    ASSERT_TRUE(BotRun::parse({"--all"}, options, error)) << error;
    EXPECT_EQ(options.plays, 100);
    EXPECT_EQ(options.strategy, BotStrategy::Kind::Goals);
    // 0 is the value when --jobs is absent; written out on the command line it is refused, as the
    // case above checks.
    EXPECT_EQ(options.jobs, 0);
    EXPECT_EQ(options.seed, 1u);
}

TEST(BotCliTest, ALevelThatIsNeverWonFailsTheRun) {
    // One move for a goal of fifty.
    const std::string never =
        writeTemp("bot_never.json", tinyLevel({{1, 1, 2}, {2, 3, 4}, {3, 4, 5}}, 1, 1, 50));
    const CliRun run = runCli("--levels " + never + " --level 1 --plays 4 --jobs 2");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("never won"), std::string::npos) << run.out;
    // The speed line is printed even when the run fails.
    EXPECT_NE(run.out.find("plays per second"), std::string::npos) << run.out;
    std::remove(never.c_str());
}

TEST(BotCliTest, APlayThatDoesNotEndFailsTheRun) {
    // A second of game time is not enough for twelve moves.
    const CliRun run = runCli("--levels " + kLevels + " --level 1 --plays 2 --max-seconds 1");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("plays did not end"), std::string::npos) << run.out;
}

TEST(BotCliTest, WorkersGiveTheSamePlaysAsOneProcess) {
    const std::string common = "--levels " + kLevels + " --level 2 --plays 6 --json";
    const CliRun one = runCli(common + " --jobs 1");
    // Goals is the default strategy, so naming it here must change nothing; the two runs differ in
    // effect only in the number of jobs.
    const CliRun three = runCli(common + " --jobs 3 --strategy goals");
    // Status 0 is needed before parsing: a failed run may have printed no JSON, and the lookups
    // below rely on the keys being there.
    ASSERT_EQ(one.status, 0) << one.out;
    ASSERT_EQ(three.status, 0) << three.out;
    rapidjson::Document a;
    rapidjson::Document b;
    std::string error;
    ASSERT_TRUE(engine::JsonText::parse(one.out, &a, &error)) << error;
    ASSERT_TRUE(engine::JsonText::parse(three.out, &b, &error)) << error;
    EXPECT_EQ(a["plays"].GetInt(), 6);
    ASSERT_EQ(a["levels"].Size(), 1u);
    const auto& x = a["levels"][0];
    const auto& y = b["levels"][0];
    EXPECT_EQ(x["level"].GetInt(), 2);
    EXPECT_EQ(x["plays"].GetInt(), 6);
    // Guards against an empty comparison, since two runs without a single win would agree too
    // easily.
    EXPECT_GT(x["wins"].GetInt(), 0);
    EXPECT_EQ(x["not_ended"].GetInt(), 0);
    for (const char* key : {"wins", "not_ended"}) {
        EXPECT_EQ(x[key].GetInt(), y[key].GetInt()) << key;
    }
    for (const char* key : {"win_rate", "mean_score", "mean_raw_score", "median_moves_left"}) {
        // Compared to within a few units in the last place, which leaves room for rounding if the
        // plays were added up in another order.
        EXPECT_DOUBLE_EQ(x[key].GetDouble(), y[key].GetDouble()) << key;
    }
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(x["stars"][i].GetInt(), y["stars"][i].GetInt()) << i;
    }
}

TEST(BotCliTest, HelpAndLevelFileErrors) {
    const CliRun help = runCli("--help");
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match only at the very start, so this is a prefix test; it also
    // shows that help goes to standard output.
    EXPECT_EQ(help.out.rfind("usage: jellomere-cli bot", 0), 0u) << help.out;
    // Status 3 covers both an unreadable level file and a level number the file does not hold; 2
    // is for a command line that names neither --level nor --all.
    EXPECT_EQ(runCli("--levels /nonexistent.json --all").status, 3);
    EXPECT_EQ(runCli("--levels " + kLevels + " --level 100000").status, 3);
    EXPECT_EQ(runCli("--levels " + kLevels).status, 2);
}

}  // namespace
