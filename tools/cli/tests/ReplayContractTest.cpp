// The contract of `jellomere-cli replay` that other tools read: exit codes with one line on
// stderr, --help, the output's fields and shapes, taps on an ended level, the time bound and
// the raw score beside the shown one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JsonText.h"
#include "game/level/Level.h"
#include "tools/cli/lib/ReplayOptions.h"
#include "tools/cli/lib/ReplayRun.h"

namespace {

// The command is tested from two sides. Exit statuses, error lines and help are checked by running
// the real program through a shell, with its two output streams kept apart. Option parsing and the
// shape of the output are checked in this process, by calling ReplayOptions and ReplayRun directly
// on a tiny level whose result can be worked out by hand.
const std::string kLevels = JM_SOURCE_DIR "/assets/level/levels.json";

struct CliResult {
    // -1 when the program could not be started or did not exit by itself, which no expected status
    // equals.
    int status;
    std::string out;
    std::string err;
};

CliResult runCli(const std::string& args) {
    // Tests run in parallel processes: one file each.
    const std::string errPath =
        testing::TempDir() + "replay_contract_err_" + std::to_string(getpid()) + ".txt";
    // A pipe from popen carries only one stream, so stderr goes to a file. The shell reads `args`,
    // so a value with a semicolon needs quotes of its own, as in --taps "2,2;".
    const std::string command = std::string(JM_CLI_PATH) + " " + args + " 2>" + errPath;
    CliResult run{-1, "", ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    // Output is read to its end before pclose; a child with more to write than the pipe holds
    // would otherwise wait for a reader.
    for (size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.out.append(buffer, n);
    }
    // pclose waits for the child to end, so the error file is read only after this.
    const int status = pclose(pipe);
    // A child ended by a signal has no exit status and is reported as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errPath);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(errPath.c_str());
    return run;
}

int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        // Line ends are counted, so a last line without one does not count. An expected count of 1
        // therefore also asks that the message ends its line.
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

struct ExitCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string args;
    int status;
    // Found in the one stderr line; empty: stderr stays empty.
    std::string message;
};

class ReplayExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ReplayExitTest, ExitStatusWithOneLineOnStderr) {
    const ExitCase& c = GetParam();
    const CliResult run = runCli("replay " + c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // Cases without a message are the successful ones. They print their result on stdout, so the
    // check below that stdout is empty must not run for them.
    if (c.message.empty()) {
        EXPECT_EQ(run.err, "");
        return;
    }
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

// Status 0 is a finished play, 2 a command line that is refused, and 3 a level file or level that
// cannot be used. So tap 10,0 gives 2, while level 100000, a well-formed number, gives 3.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ReplayExitTest,
    ::testing::Values(
        ExitCase{"played", "--level 1 --levels " + kLevels, 0, ""},
        ExitCase{"played_with_tap_options",
                 "--levels " + kLevels + " --level 1 --tap 1,1 --taps \"2,2;\" --max-seconds 30", 0,
                 ""},
        ExitCase{"no_level", "--levels " + kLevels, 2, "--level is required"},
        ExitCase{"bad_tap", "--level 1 --tap 10,0", 2, "--tap: tap 1 \"10,0\""},
        ExitCase{"unknown_option", "--level 1 --fast", 2, "--fast"},
        ExitCase{"bad_seconds", "--level 1 --max-seconds 0", 2, "--max-seconds \"0\""},
        ExitCase{"unreadable_file", "--level 1 --levels /nonexistent/levels.json", 3,
                 "/nonexistent/levels.json: cannot read the file"},
        ExitCase{"no_such_level", "--level 100000 --levels " + kLevels, 3,
                 "there is no level 100000"},
        ExitCase{"not_a_level_file",
                 "--level 1 --levels " JM_SOURCE_DIR "/tests/game/level/data/bad_size.json", 3,
                 "bad_size.json"}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST(ReplayContractTest, HelpPrintsTheUsageAndSucceeds) {
    for (const char* flag : {"--help", "-h"}) {
        const CliResult run = runCli(std::string("replay ") + flag);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // Searching backwards from position 0 can match only at the very start, so the usage line
        // has to come first.
        EXPECT_EQ(run.out.rfind("usage: jellomere-cli replay --levels FILE --level N", 0), 0u)
            << run.out;
        for (const char* option : {"--seed", "--tap ROW,COL", "--taps", "--max-seconds",
                                   "--recording", "raw_score", "Exit status"}) {
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
        }
    }
}

TEST(ReplayContractTest, TapOptionsKeepTheirOrderAndSecondsBecomeFrames) {
    ReplayOptions options;
    std::string error;
    // Mixes both ways to give a value, after a space and after an equals sign, and both tap
    // options. The semicolon at the end of "3,4;5,6;" adds no empty tap, so four taps come out.
    ASSERT_TRUE(options.parse(
        {"--level=2", "--tap", "1,2", "--taps", "3,4;5,6;", "--tap=2@7,8", "--max-seconds", "2.5"},
        error))
        << error;
    EXPECT_EQ(options.level, 2);
    ASSERT_EQ(options.taps.size(), 4u);
    // Row, column, booster. The number before the @ in 2@7,8 is the booster; taps without one get
    // 0.
    const int expected[4][3] = {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}, {7, 8, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(options.taps[i].row, expected[i][0]) << i;
        EXPECT_EQ(options.taps[i].col, expected[i][1]) << i;
        EXPECT_EQ(options.taps[i].booster, expected[i][2]) << i;
    }
    // 2.5 seconds at 60 frames a second.
    EXPECT_EQ(options.maxFrames, 150);

    // A fresh object, so that nothing parsed above can pass for a default.
    ReplayOptions defaults;
    ASSERT_TRUE(defaults.parse({"--level", "1"}, error)) << error;
    EXPECT_TRUE(defaults.taps.empty());
    EXPECT_EQ(defaults.maxFrames, 36000);
    EXPECT_EQ(defaults.seed, 1u);

    // A bound inside a frame lets that frame run.
    ReplayOptions partial;
    ASSERT_TRUE(partial.parse({"--level", "1", "--max-seconds", "0.01"}, error)) << error;
    // 0.01 seconds is 0.6 of a frame, which is rounded up; rounding down would leave no frame to
    // play.
    EXPECT_EQ(partial.maxFrames, 1);
}

// Three by three, one move: a pair of colour 1 at the top left, a void cell at (1,2), a
// locked piece at (2,1) and one paper layer under (2,2). Star scores far below one blast.
std::string smallLevel() {
    const int cells[3][3] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}};
    // The last two numbers carry more than a colour: 10004 shows up in the output as piece 4 with
    // a lock, and 3005 as piece 5 with one layer of paper.
    const int pieces[3][3] = {{1, 1, 2}, {2, 3, 0}, {3, 10004, 3005}};
    std::string cellText = "[";
    std::string pieceText = "[";
    // The file's grids have the full kRows by kCols size even for a smaller level, so the 3 x 3
    // part sits at the top left and the rest is filled with 0.
    for (int r = 0; r < Level::kRows; ++r) {
        cellText += r ? ",[" : "[";
        pieceText += r ? ",[" : "[";
        for (int c = 0; c < Level::kCols; ++c) {
            // Guards both array reads below, since r and c run past the 3 x 3 arrays.
            const bool inside = r < 3 && c < 3;
            cellText += (c ? "," : "") + std::to_string(inside ? cells[r][c] : 0);
            pieceText += (c ? "," : "") + std::to_string(inside ? pieces[r][c] : 0);
        }
        cellText += "]";
        pieceText += "]";
    }
    // The goal asks for 50 pieces of colour 1 and there is one move for a pair, so the level is
    // sure to be lost.
    return "{\"levels\":[{\"Height\":3,\"Width\":3,\"movecount\":1,\"color\":5,\"cells\":" +
           cellText + "],\"candies\":" + pieceText +
           "],\"scores\":[10,20,30],\"targets\":[{\"target\":1,\"count\":50}]}]}";
}

class ReplayShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the log of the plays run in this process out of the test output.
        engine::setLogSink([](const std::string&) {});
    }
    void TearDown() override { engine::setLogSink(nullptr); }
};

TEST_F(ReplayShapeTest, TheOutputHoldsTheBoardTheTapsAndBothScores) {
    ReplayRun::Result result;
    std::string error;
    // The first tap hits the pair; the other two are inside the board but come after the only move
    // is spent.
    ASSERT_TRUE(ReplayRun::playTaps("small.json", smallLevel(), 1, 1, 36000,
                                    {{0, 0}, {2, 0}, {0, 2}}, result, error))
        << error;
    rapidjson::Document doc;
    ASSERT_TRUE(engine::JsonText::parse(ReplayRun::toJson(1, 1, result), &doc, &error)) << error;
    EXPECT_STREQ(doc["result"].GetString(), "lost");
    EXPECT_EQ(doc["moves_left"].GetInt(), 0);
    // The bar stops at the 3-star score; the raw score keeps both pieces of the pair.
    EXPECT_EQ(doc["score"].GetInt(), 30);
    EXPECT_GE(doc["raw_score"].GetInt(), 100);
    // Stars follow the score alone: all three are reached although the level is lost.
    EXPECT_EQ(doc["stars"].GetInt(), 3);
    ASSERT_EQ(doc["goals"].Size(), 1u);
    EXPECT_EQ(doc["goals"][0]["kind"].GetInt(), 1);
    // The pair takes 2 off the 50 asked for.
    EXPECT_EQ(doc["goals"][0]["left"].GetInt(), 48);

    for (const char* grid : {"board", "paper", "locked"}) {
        ASSERT_TRUE(doc[grid].IsArray()) << grid;
        // The output's grids have the level's own size, 3 x 3, not the full size used in the level
        // file.
        ASSERT_EQ(doc[grid].Size(), 3u) << grid;
        for (const auto& row : doc[grid].GetArray()) {
            EXPECT_EQ(row.Size(), 3u) << grid;
        }
    }
    // A void cell is written as -1, which no piece uses here.
    EXPECT_EQ(doc["board"][1][2].GetInt(), -1);
    EXPECT_EQ(doc["board"][2][2].GetInt(), 5);
    EXPECT_EQ(doc["board"][2][1].GetInt(), 4);
    EXPECT_EQ(doc["paper"][2][2].GetInt(), 1);
    EXPECT_EQ(doc["paper"][0][0].GetInt(), 0);
    EXPECT_EQ(doc["locked"][2][1].GetInt(), 1);
    EXPECT_EQ(doc["locked"][2][2].GetInt(), 0);

    // The pair spent the only move; the level was over before the next taps.
    ASSERT_EQ(doc["taps"].Size(), 3u);
    const auto& first = doc["taps"][0];
    EXPECT_EQ(first["at"][0].GetInt(), 0);
    EXPECT_EQ(first["at"][1].GetInt(), 0);
    EXPECT_TRUE(first["applied"].GetBool());
    EXPECT_EQ(first["moves_left"].GetInt(), 0);
    EXPECT_EQ(first["score"].GetInt(), 30);
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(doc["taps"][i]["applied"].GetBool()) << i;
        EXPECT_EQ(doc["taps"][i]["moves_left"].GetInt(), 0) << i;
    }
    // "at" is row, then column. Each of these two taps has a single 2, in a different place, so
    // swapped values would show.
    EXPECT_EQ(doc["taps"][1]["at"][0].GetInt(), 2);
    EXPECT_EQ(doc["taps"][2]["at"][1].GetInt(), 2);

    EXPECT_EQ(doc["frames"].GetInt(), result.frames);
    EXPECT_GT(result.frames, 0);
    // The tolerance allows for the rounding of the printed seconds.
    EXPECT_NEAR(doc["game_seconds"].GetDouble(), result.frames / 60.0, 0.0001);
    EXPECT_FALSE(doc["time_limit_reached"].GetBool());
    // The older fields stay beside the new ones.
    EXPECT_STREQ(doc["outcome"].GetString(), "lost");
    EXPECT_EQ(doc["taps_applied"].GetInt(), 1);
    EXPECT_EQ(doc["taps_ignored"].GetInt(), 2);
}

TEST_F(ReplayShapeTest, TheTimeBoundStopsThePlayAndSaysSo) {
    // The board takes a few frames to settle before it first waits for a tap.
    ReplayRun::Result result;
    std::string error;
    ASSERT_TRUE(ReplayRun::playTaps("small.json", smallLevel(), 1, 1, 2, {{0, 0}}, result, error))
        << error;
    EXPECT_EQ(result.frames, 2);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.outcome, "unfinished");
    // The tap was never struck, yet it is listed as not applied, and the move it would have cost
    // is still there.
    ASSERT_EQ(result.taps.size(), 1u);
    EXPECT_FALSE(result.taps[0].applied);
    EXPECT_EQ(result.movesLeft, 1);
    EXPECT_NE(ReplayRun::toJson(1, 1, result).find("\"time_limit_reached\":true"),
              std::string::npos);

    // The same tap with a generous bound is applied, which shows that the bound alone stopped the
    // first play.
    ReplayRun::Result enough;
    ASSERT_TRUE(
        ReplayRun::playTaps("small.json", smallLevel(), 1, 1, 36000, {{0, 0}}, enough, error))
        << error;
    EXPECT_FALSE(enough.timedOut);
    EXPECT_TRUE(enough.taps[0].applied);
}

}  // namespace
