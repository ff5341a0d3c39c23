// jellomere-cli replay: its command line, and plays of the shipped levels that must come
// out the same in this process and in the built tool, run after run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/board/Board.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/CandyKind.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/PlayHarness.h"
#include "tools/cli/lib/GreedyPlayer.h"
#include "tools/cli/lib/ReplayOptions.h"
#include "tools/cli/lib/ReplayRun.h"
#include "tools/cli/tests/CliProcess.h"

namespace {

// JM_SOURCE_DIR has to expand to a string literal, since it is joined to the path beside it at
// compile time. The paths then hold whatever directory the tests start in.
const std::string kLevels = JM_SOURCE_DIR "/assets/level/levels.json";
// Today's 19 levels as they were when the literal expectations below were taken.
const std::string kFrozenLevels = JM_SOURCE_DIR "/tools/bench/data/levels-19.json";

// The arguments travel as one piece of command text. A tap list holds semicolons, which a shell
// would take as the end of the command, so callers put the list in double quotes. The redirect
// drops the tool's error text, so tests that need a message call ReplayRun::runCommand with string
// streams instead.
CliRun runCli(const std::string& args) {
    return runCliProcess(args, "2>/dev/null");
}

// A file that cannot be opened gives an empty string and no error, so a wrong path first shows up
// in the caller, as a failed check or a failed load.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes taps in the form --taps reads: {1,2} and {0,8} become "1,2;0,8", and no taps become "",
// which the parser accepts as an empty list. The booster is not written, so this suits lists of
// plain taps only.
std::string tapList(const std::vector<ReplayOptions::Tap>& taps) {
    std::string text;
    for (const ReplayOptions::Tap& tap : taps) {
        text += (text.empty() ? "" : ";") + std::to_string(tap.row) + "," + std::to_string(tap.col);
    }
    return text;
}

// The chooser keeps a pointer to the caller's vector, which must outlive the play. The tests read
// the vector afterwards to hand the same taps to the tool.
ReplayRun::Chooser greedy(std::vector<ReplayOptions::Tap>& taps) {
    return GreedyPlayer::chooser(&taps);
}

// Packs the verdict and the message into one vector, so that a single comparison can check both.
// Each call parses into fresh options, so nothing carries over from one case to the next.
std::vector<std::string> parseError(const std::vector<std::string>& args) {
    ReplayOptions options;
    std::string error;
    const bool ok = options.parse(args, error);
    return {ok ? "ok" : "error", error};
}

TEST(ReplayOptionsTest, ReadsEveryOptionAndTheTapList) {
    ReplayOptions options;
    std::string error;
    ASSERT_TRUE(options.parse({"--level", "3", "--levels", "x.json", "--seed", "42", "--taps",
                               "1,2; 0 ,8;9,0", "--max-frames", "500"},
                              error))
        << error;
    EXPECT_EQ(options.level, 3);
    EXPECT_EQ(options.levelsFile, "x.json");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.maxFrames, 500);
    ASSERT_EQ(options.taps.size(), 3u);
    // This tap was written " 0 ,8": blanks before and after a number are dropped.
    EXPECT_EQ(options.taps[1].row, 0);
    EXPECT_EQ(options.taps[1].col, 8);
    EXPECT_EQ(options.taps[2].row, 9);
    EXPECT_EQ(options.taps[2].booster, 0);

    // A booster goes in front of its tap as b@r,c, with blanks allowed around the @. A tap without
    // one reads as booster 0, so 0 stands for a plain tap.
    ReplayOptions boosters;
    ASSERT_TRUE(boosters.parse({"--level", "1", "--taps", "2@3,4; 5 @ 0,8;1,1"}, error)) << error;
    ASSERT_EQ(boosters.taps.size(), 3u);
    EXPECT_EQ(boosters.taps[0].booster, 2);
    EXPECT_EQ(boosters.taps[0].row, 3);
    EXPECT_EQ(boosters.taps[0].col, 4);
    EXPECT_EQ(boosters.taps[1].booster, 5);
    EXPECT_EQ(boosters.taps[1].col, 8);
    EXPECT_EQ(boosters.taps[2].booster, 0);

    // An empty --taps value is a valid list of no taps, unlike ";", which the next test expects to
    // be refused for an empty first tap. Here --taps also comes before --level, since the order of
    // options is free.
    ReplayOptions defaults;
    ASSERT_TRUE(defaults.parse({"--taps", "", "--level", "1"}, error)) << error;
    EXPECT_TRUE(defaults.taps.empty());
    EXPECT_EQ(defaults.levelsFile, ReplayOptions::kDefaultLevels);
    EXPECT_EQ(defaults.seed, 1u);
}

TEST(ReplayOptionsTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // Only a part of the expected message, looked up with find, so wording around it may
        // change without breaking the case.
        std::string message;
    };
    // Taps are numbered from 1, and the count runs on across --tap and --taps: after "--tap 1,1",
    // the x in "--taps 2,2;x" is tap 3. The limits are tried just past their ends: row 10 and
    // column 9 are refused, while the tests above accept row 9 and column 8. Likewise booster 6 is
    // refused where 5 is accepted.
    const Case cases[] = {
        {{"--taps", "1,1"}, "--level is required"},
        {{"--level", "1", "--tap"}, "--tap needs a value"},
        {{"--level", "1", "--tap", "3"}, "--tap: tap 1 \"3\" is not"},
        {{"--level", "1", "--tap", "1,1", "--tap", "1,9"}, "--tap: tap 2 \"1,9\""},
        {{"--level", "1", "--tap", "1,1", "--taps", "2,2;x"}, "--taps: tap 3 \"x\""},
        {{"--level", "1", "--max-seconds", "0"}, "--max-seconds \"0\""},
        {{"--level", "1", "--max-seconds", "ten"}, "--max-seconds \"ten\""},
        {{"--level", "1", "--max-seconds", "-1"}, "--max-seconds \"-1\""},
        {{"--level", "1", "--buy-moves=yes"}, "--buy-moves takes no value"},
        {{"--recording", "r.json", "--tap", "1,1"}, "--recording brings its own taps"},
        {{"--level", "1", "--taps", ";"}, "tap 1 \"\""},
        {{"--level", "0", "--taps", ""}, "--level \"0\""},
        {{"--level", "two", "--taps", ""}, "--level \"two\""},
        {{"--level", "1", "--taps", "1,1;3"}, "tap 2 \"3\""},
        {{"--level", "1", "--taps", "10,0"}, "tap 1 \"10,0\""},
        {{"--level", "1", "--taps", "1,9"}, "tap 1 \"1,9\""},
        {{"--level", "1", "--taps", "1,-1"}, "tap 1"},
        {{"--level", "1", "--taps", "1,1;;"}, "tap 2 \"\""},
        {{"--level", "1", "--taps", "", "--seed", "-3"}, "--seed \"-3\""},
        {{"--level", "1", "--taps", "", "--max-frames", "0"}, "--max-frames \"0\""},
        {{"--level", "1", "--taps", "", "--fast", "1"}, "unknown option \"--fast\""},
        {{"--level", "1", "--taps"}, "--taps needs a value"},
        {{"--level", "1", "--taps", "6@1,1"}, "tap 1 \"6@1,1\" names no booster"},
        {{"--level", "1", "--taps", "1,1;@1,1"}, "tap 2 \"@1,1\" names no booster"},
        {{"--level", "1", "--taps", "x@1,1"}, "names no booster"},
        {{"--level", "1", "--taps", "2@1"}, "tap 1 \"2@1\" is not"},
        {{"--level", "1", "--taps", "2@1,1@3"}, "tap 1"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> result = parseError(c.args);
        EXPECT_EQ(result[0], "error") << c.message;
        // The check prints the whole message when the part is not found, which shows what the
        // parser said instead.
        EXPECT_NE(result[1].find(c.message), std::string::npos) << result[1];
    }
}

// The numbers of a tap read as the C library's strtol reads them (leading white space, a
// sign, leading zeros), and nothing past the last digit but blanks.
TEST(ReplayOptionsTest, TapNumbersTakeSignsZerosAndBlanksLikeStrtol) {
    struct Case {
        std::string tap;
        bool ok;
        // Compared only when ok is true; the zeros in the refused cases are there to fill the row.
        int booster, row, col;
    };
    // "008" must give 8, so numbers are read in base ten: read as octal, the digits would stop
    // before the 8. White space is treated unevenly on purpose of the rule above: a newline may
    // lead a number, as in "\n3,4", but after the digits only blanks may follow, so "3\n,4" fails.
    // A sign needs its digit right behind it, and the twenty-digit values must be refused, not
    // wrapped or clamped into the board.
    const Case cases[] = {
        {"+1,+2", true, 0, 1, 2},
        {"-0,0", true, 0, 0, 0},
        {"01,008", true, 0, 1, 8},
        {"\t9 , 8 ", true, 0, 9, 8},
        {"\n3,4", true, 0, 3, 4},
        {"+5@-0,1", true, 5, 0, 1},
        {"3\n,4", false, 0, 0, 0},
        {"1 2,3", false, 0, 0, 0},
        {"+,3", false, 0, 0, 0},
        {"- 1,3", false, 0, 0, 0},
        {"1,3x", false, 0, 0, 0},
        {"0@1,1", false, 0, 0, 0},
        {"99999999999999999999,1", false, 0, 0, 0},
        {"-99999999999999999999,1", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ReplayOptions::Tap tap{0, 0};
        std::string error;
        // The assertion ends the whole test at the first wrong verdict, because the fields read
        // below mean nothing after a parse that went the wrong way.
        ASSERT_EQ(ReplayOptions::parseTap(c.tap, tap, error, 1), c.ok) << c.tap << ": " << error;
        if (c.ok) {
            EXPECT_EQ(tap.booster, c.booster) << c.tap;
            EXPECT_EQ(tap.row, c.row) << c.tap;
            EXPECT_EQ(tap.col, c.col) << c.tap;
        }
    }
}

// The plays run without art: keep the log of missing pictures out of the test output.
class ReplayRunTest : public ::testing::Test {
protected:
    // The sink is shared by the whole process, so it is set before each play and given up in
    // TearDown; otherwise this empty function would go on swallowing the log of later tests. It
    // has no effect on the tool, which runs as a process of its own.
    void SetUp() override {
        engine::setLogSink([](const std::string&) {});
    }
    void TearDown() override { engine::setLogSink(nullptr); }
};

// The greedy player chooses taps on the live board while the vector records them. The tool then
// gets the same level, seed and taps, and must print exactly what toJson makes of the first play,
// plus a newline.
TEST_F(ReplayRunTest, AGreedyPlayerWinsLevelOneAndTheToolRepeatsItByteForByte) {
    const std::string text = readFile(kLevels);
    ASSERT_FALSE(text.empty());
    std::vector<ReplayOptions::Tap> taps;
    ReplayRun::Result result;
    std::string error;
    // 36000 frames are ten minutes of game time at sixty frames a second, the rate seen in the
    // literal output further down, where 4 frames make 0.0667 seconds. The limit ends a play that
    // would otherwise never settle.
    ASSERT_TRUE(ReplayRun::play(kLevels, text, 1, 5, 36000, greedy(taps), result, error)) << error;
    ASSERT_EQ(result.outcome, "won") << ReplayRun::toJson(1, 5, result);
    // Each recorded tap must have counted. If the player also recorded taps that the board
    // ignored, the two numbers would differ.
    EXPECT_EQ(result.tapsApplied, static_cast<int>(taps.size()));
    EXPECT_EQ(result.tapsIgnored, 0);
    ASSERT_EQ(result.goals.size(), 1u);
    EXPECT_EQ(result.goals[0].left, 0);
    // Bonus time spends every move left.
    EXPECT_EQ(result.movesLeft, 0);
    EXPECT_GT(result.score, 0);

    // The seed must be the one given to play above. With another seed the pieces would differ and
    // the recorded taps would no longer fit the board.
    const std::string args =
        "replay --level 1 --levels " + kLevels + " --seed 5 --taps \"" + tapList(taps) + "\"";
    const CliRun first = runCli(args);
    const CliRun second = runCli(args);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, ReplayRun::toJson(1, 5, result) + "\n");
    // Comparing two runs of the tool catches output that changes from process to process, apart
    // from any difference between the tool and this process.
    EXPECT_EQ(second.out, first.out);
    EXPECT_NE(first.out.find("\"outcome\":\"won\""), std::string::npos) << first.out;
}

TEST_F(ReplayRunTest, EveryShippedLevelReplaysTheSameInTheToolRunAfterRun) {
    const std::string text = readFile(kLevels);
    for (int level = 1; level <= 12; ++level) {
        // Adds the level number to each failure in this turn of the loop, as the checks themselves
        // do not name it.
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<ReplayOptions::Tap> taps;
        ReplayRun::Result result;
        std::string error;
        ASSERT_TRUE(ReplayRun::play(kLevels, text, level, 11, 36000, greedy(taps), result, error))
            << error;
        // A win or a loss will do, but the play must have come to an end. An unfinished one would
        // mean that the frame limit or a lack of taps cut it short.
        EXPECT_NE(result.outcome, "unfinished");
        const std::string args = "replay --level " + std::to_string(level) + " --levels " +
                                 kLevels + " --seed 11 --taps \"" + tapList(taps) + "\"";
        const CliRun first = runCli(args);
        const CliRun second = runCli(args);
        EXPECT_EQ(first.status, 0);
        EXPECT_EQ(first.out, ReplayRun::toJson(level, 11, result) + "\n");
        EXPECT_EQ(second.out, first.out);
    }
}

TEST_F(ReplayRunTest, TapsThatRunOutLeaveThePlayUnfinishedAndLoneTapsAreIgnored) {
    // The frozen file is used because the expected output spells out the board piece by piece. An
    // edit to the shipped levels would break that literal without any change in the replay.
    const std::string text = readFile(kFrozenLevels);
    ReplayRun::Result result;
    std::string error;
    // Outside the 5 x 5 board of level 1: no move is spent.
    ASSERT_TRUE(ReplayRun::play(kFrozenLevels, text, 1, 5, 36000,
                                ReplayRun::fromList({{9, 8}, {7, 0}}), result, error))
        << error;
    // Both taps lie inside the largest grid, so the option parser would accept them. It is the
    // board that turns them down, and the play then stops because the list is empty, with all 12
    // moves left.
    EXPECT_EQ(result.outcome, "unfinished");
    EXPECT_EQ(result.tapsApplied, 0);
    EXPECT_EQ(result.tapsIgnored, 2);
    EXPECT_EQ(result.movesLeft, 12);
    // Every field of the output, in its order and shape.
    EXPECT_EQ(ReplayRun::toJson(1, 5, result),
              "{\"level\":1,\"seed\":5,\"result\":\"playing\",\"moves_left\":12,\"score\":0,"
              "\"raw_score\":0,\"stars\":0,\"goals\":[{\"kind\":1,\"left\":10}],"
              "\"board\":[[2,31,31,3,3],[2,31,3,1,1],[3,31,3,3,2],[3,31,2,2,3],[31,31,31,2,1]],"
              "\"paper\":[[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0]],"
              "\"locked\":[[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0]],"
              "\"taps\":[{\"at\":[9,8],\"applied\":false,\"moves_left\":12,\"score\":0},"
              "{\"at\":[7,0],\"applied\":false,\"moves_left\":12,\"score\":0}],\"frames\":4,"
              "\"game_seconds\":0.0667,\"time_limit_reached\":false,\"moves_left_at_win\":-1,"
              "\"outcome\":\"unfinished\","
              "\"goals_left\":[{\"kind\":1,\"left\":10}],\"taps_applied\":0,\"taps_ignored\":2,"
              "\"coins\":50,\"moves_bought\":0,\"stars_best\":0,\"boosters\":[]}");
}

// Five by five: a chocolate in the top left corner, a goal no piece of the play counts for.
std::string chocolateCornerLevel() {
    // The rows are written at the full kRows by kCols size, although Height and Width make the
    // board 5 by 5. Both arrays start with a bracket here and get their closing one in the return
    // statement.
    std::string grid = "[";
    std::string cells = "[";
    for (int r = 0; r < Level::kRows; ++r) {
        grid += r ? ",[" : "[";
        cells += r ? ",[" : "[";
        for (int c = 0; c < Level::kCols; ++c) {
            // The std::string wrapper is needed because two string literals cannot be added with
            // +. The first row comes out as [122,0,0 and so on, and the other rows hold zeros
            // only.
            grid += std::string(c ? "," : "") + (r == 0 && c == 0 ? "122" : "0");
            cells += c ? ",0" : "0";
        }
        grid += "]";
        cells += "]";
    }
    return "{\"levels\": [{\"Height\":5,\"Width\":5,\"movecount\":12,\"color\":7,\"cells\":" +
           cells + "]" + ",\"candies\":" + grid + "]" +
           ",\"scores\":[100000,200000,300000],\"targets\":[{\"target\":139,\"count\":5}]}]}";
}

TEST_F(ReplayRunTest, BoosterTapsSayWhetherTheBoardAppliedThemAndSpendNoMove) {
    // The levels come from this text. The name "corner.json" passed to play is only a label here,
    // as the test writes no such file.
    const std::string text = chocolateCornerLevel();
    ReplayRun::Result result;
    std::string error;
    // The single booster cannot take the chocolate; the column booster takes its column.
    // The third booster is tried again after the first came back.
    ASSERT_TRUE(ReplayRun::play("corner.json", text, 1, 5, 36000,
                                ReplayRun::fromList({{0, 0, 1}, {0, 0, 2}, {4, 4, 1}}), result,
                                error))
        << error;
    EXPECT_EQ(result.tapsApplied, 2);
    EXPECT_EQ(result.tapsIgnored, 1);
    EXPECT_EQ(result.movesLeft, 12);
    // The expected part runs up to the closing "]}", so it also pins the list as the last field
    // and shows that it holds exactly three uses, the refused one included.
    const std::string json = ReplayRun::toJson(1, 5, result);
    EXPECT_NE(json.find(",\"boosters\":[{\"tap\":1,\"booster\":1,\"row\":0,\"col\":0,"
                        "\"applied\":false},{\"tap\":2,\"booster\":2,\"row\":0,\"col\":0,"
                        "\"applied\":true},{\"tap\":3,\"booster\":1,\"row\":4,\"col\":4,"
                        "\"applied\":true}]}"),
              std::string::npos)
        << json;
    // Five pieces of the column and one single: 50 points each.
    EXPECT_EQ(result.score, 300);
}

TEST_F(ReplayRunTest, ThePlayGrantsABoosterThePlayerHasNoneOf) {
    const std::string text = readFile(kFrozenLevels);
    ReplayRun::Result result;
    std::string error;
    // Three of each to start with; the fourth use needs one more.
    const std::vector<ReplayOptions::Tap> taps = {{4, 0, 3}, {4, 1, 3}, {4, 2, 3}, {4, 3, 3}};
    ASSERT_TRUE(
        ReplayRun::play(kFrozenLevels, text, 1, 5, 36000, ReplayRun::fromList(taps), result, error))
        << error;
    // The size is checked first, since the loop below would pass without checking anything if the
    // list were empty.
    ASSERT_EQ(result.boosters.size(), 4u);
    for (const ReplayRun::BoosterUse& use : result.boosters) {
        EXPECT_TRUE(use.applied) << use.tap;
    }
    EXPECT_EQ(result.movesLeft, 12);
}

TEST_F(ReplayRunTest, TheToolTakesBoosterTapsAndExplainsThemInItsUsage) {
    const std::string args = "replay --level 1 --levels " + kLevels + " --seed 5 --taps \"2@1,1\"";
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"boosters\":[{\"tap\":1,\"booster\":2,\"row\":1,\"col\":1,"
                           "\"applied\":true}]"),
              std::string::npos)
        << run.out;
    // This part runs the command in this process, because runCli throws the error text away. The
    // status 2 stands for a command line that cannot be read; booster 0 is refused since it
    // already means a plain tap.
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ReplayRun::runCommand({"--level", "1", "--taps", "0@1,1"}, out, err), 2);
    EXPECT_NE(err.str().find("tap 1 \"0@1,1\" names no booster"), std::string::npos) << err.str();
    EXPECT_NE(ReplayRun::usage().find("b@r,c chooses booster b"), std::string::npos);
}

// Two statuses are kept apart: 2 when the options themselves are wrong, as with the taps "a,b",
// and 3 when they read well but the level cannot be played, because the file is missing, its data
// is refused or it has no such level.
TEST_F(ReplayRunTest, TheToolRefusesWhatItCannotPlay) {
    // One past the last level of the shipped file, whatever its length.
    LevelManager shipped;
    ASSERT_TRUE(shipped.loadFromString(readFile(kLevels)));
    // Taking the count from the file keeps the test valid when levels are added, and gives the
    // number that the message must quote.
    const int count = shipped.getLevelCount();
    const std::string missing = std::to_string(count + 1);

    EXPECT_EQ(runCli("replay --level " + missing + " --levels " + kLevels + " --taps \"\"").status,
              3);
    EXPECT_EQ(runCli("replay --level 1 --levels /nonexistent.json --taps \"\"").status, 3);
    EXPECT_EQ(runCli("replay --level 1 --levels " + kLevels + " --taps \"a,b\"").status, 2);
    EXPECT_EQ(runCli("replay --level 1 --levels " JM_SOURCE_DIR
                     "/tests/game/level/data/bad_size.json --taps \"\"")
                  .status,
              3);

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(
        ReplayRun::runCommand({"--level", missing, "--levels", kLevels, "--taps", ""}, out, err),
        3);
    // Nothing may reach the output stream on failure, so a script reading it never takes an error
    // for a result.
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(
        err.str().find("there is no level " + missing + "; the file has " + std::to_string(count)),
        std::string::npos)
        << err.str();
}

}  // namespace

namespace {

// One colour only, so every tap blasts the whole board, and a goal no piece counts for: the
// moves always run out.
std::string movesRunOutLevelFile() {
    // Ten rows of nine zeros, used for both the cells and the candies below.
    std::string rows;
    for (int r = 0; r < 10; ++r) {
        rows += std::string(r ? "," : "") + "[0,0,0,0,0,0,0,0,0]";
    }
    // With two moves and a goal of 99 that cannot be met, the play is lost after two taps unless
    // moves are bought. That makes the tap counts in the cases below exact.
    const std::string text =
        "{\"levels\":[{\"Height\":5,\"Width\":5,\"movecount\":2,\"color\":32,\"cells\":[" + rows +
        "],\"candies\":[" + rows +
        "],\"scores\":[100,200,300],\"targets\":[{\"target\":" + std::to_string(CandySpider1) +
        ",\"count\":99},{\"target\":0,\"count\":0},{\"target\":0,\"count\":0},{\"target\":0,"
        "\"count\":0}],\"mLevelCandySource\":0}]}";
    // One file per test process: the cases run in parallel.
    const std::string path =
        ::testing::TempDir() + "/moves_run_out_" + std::to_string(getpid()) + ".json";
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the path is returned and the tool opens it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Finds a simple value by its key; it does not parse JSON. The first match wins, so "moves_left"
// gives the play's own number, which comes before those in the tap list. A string keeps its
// quotes, and an array would be cut at its first comma.
std::string field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) {
        return "(missing)";
    }
    // Skips the key, its two quotes and the colon. For "coins":50 that is 5 + 3 = 8 characters,
    // which lands on the 5.
    const size_t begin = at + key.size() + 3;
    return json.substr(begin, json.find_first_of(",}", begin) - begin);
}

}  // namespace

TEST(ReplayOptionsTest, ReadsTheCoinsAndTheExtraMovesAnswer) {
    ReplayOptions options;
    std::string error;
    ASSERT_TRUE(options.parse({"--level", "2", "--taps", ""}, error)) << error;
    EXPECT_EQ(options.coins, 50);
    EXPECT_FALSE(options.buyMoves);
    // Since --buy-moves takes no value, the --level behind it must still be read as an option.
    // Zero coins are allowed; -1 below is the first value refused.
    ASSERT_TRUE(options.parse({"--buy-moves", "--level", "2", "--coins", "0", "--taps", ""}, error))
        << error;
    EXPECT_EQ(options.coins, 0);
    EXPECT_TRUE(options.buyMoves);
    EXPECT_EQ(
        parseError({"--level", "1", "--taps", "", "--coins", "-1"}),
        (std::vector<std::string>{"error", "--coins \"-1\" is not a number of coins (0 or more)"}));
    EXPECT_EQ(parseError({"--level", "1", "--taps", "", "--coins"}),
              (std::vector<std::string>{"error", "--coins needs a value"}));
}

struct BuyCase {
    // Pasted into the command line as it stands, so one text may hold several options or leave
    // some out.
    const char* options;
    // Counts purchases, not single moves: 4 here means 20 extra moves.
    int movesBought;
    int coins;
    int tapsApplied;
};

class ReplayBuyMovesTest : public ::testing::TestWithParam<BuyCase> {};

TEST_P(ReplayBuyMovesTest, EachPurchaseCostsTwentyFiveCoinsAndGivesFiveMoves) {
    const BuyCase& c = GetParam();
    std::string taps;
    // Forty taps are more than the 22 that the richest player can use. A shorter list could run
    // out first, and the outcome would be "unfinished" instead of "lost".
    for (int i = 0; i < 40; ++i) {
        taps += i ? ";2,2" : "2,2";
    }
    const CliRun run = runCli("replay --level 1 --levels " + movesRunOutLevelFile() + " " +
                              c.options + " --taps \"" + taps + "\"");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(field(run.out, "outcome"), "\"lost\"") << run.out;
    EXPECT_EQ(field(run.out, "moves_bought"), std::to_string(c.movesBought)) << run.out;
    EXPECT_EQ(field(run.out, "coins"), std::to_string(c.coins)) << run.out;
    EXPECT_EQ(field(run.out, "taps_applied"), std::to_string(c.tapsApplied)) << run.out;
    EXPECT_EQ(field(run.out, "moves_left"), "0") << run.out;
    EXPECT_EQ(field(run.out, "stars_best"), "0") << run.out;
}

// Applied taps are the level's 2 moves plus 5 for each purchase. With 60 coins, two purchases cost
// 50 and leave 10, which is too little for a third, so 2 + 10 = 12 taps count. With 100 coins,
// four purchases leave 0 and give 2 + 20 = 22.
INSTANTIATE_TEST_SUITE_P(
    Players, ReplayBuyMovesTest,
    ::testing::Values(BuyCase{"--buy-moves --coins 100", 4, 0, 22},
                      BuyCase{"--buy-moves --coins 60", 2, 10, 12},
                      BuyCase{"--buy-moves --coins 24", 0, 24, 2},  // one coin short
                      BuyCase{"--buy-moves --coins 25", 1, 0, 7},   // just enough
                      BuyCase{"--coins 100", 0, 100, 2},            // turned down
                      BuyCase{"--buy-moves", 2, 0, 12}));           // the default 50
