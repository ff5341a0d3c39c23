// Recordings: a play recorded through the board's touch observer (as the apps record) and
// written to a file is replayed by `jellomere-cli replay --recording FILE` to the same result,
// score and board; a recording of another level file or a broken one is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/board/Board.h"
#include "game/level/BoosterType.h"
#include "game/level/Cell.h"
#include "game/shell/PlayHarness.h"
#include "game/shell/PlayRecording.h"
#include "tools/cli/lib/BotStrategy.h"
#include "tools/cli/lib/ReplayRun.h"
#include "tools/cli/tests/CliProcess.h"

namespace {

// Each played case runs twice: first in this process through ReplayRun::play, where a chooser
// picks the taps and an observer on the board fills a PlayRecording, then in a child process that
// gets only the recording's JSON file. The two ends are compared as pieces of JSON text. The
// digest in the recording ties it to the text of the level file. The other tests check which
// recordings are refused and that a written recording reads back the same.
const std::string kLevels = JM_SOURCE_DIR "/assets/level/levels.json";

// Error output is merged into `out`, so the refusal tests can look for their messages there.
CliRun runCli(const std::string& args) {
    return runCliProcess("replay " + args, "2>&1");
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, which matters because the digest is taken
    // over this text. A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string tempPath(const std::string& name) {
    // The process id keeps test processes that run at the same time from writing to one file.
    return testing::TempDir() + name + "_" + std::to_string(getpid()) + ".json";
}

class RecordingReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is shared by the whole process, so it is set before each test and cleared in
        // TearDown. It does not reach the child process, which has its own.
        engine::setLogSink([](const std::string&) {});
    }
    void TearDown() override { engine::setLogSink(nullptr); }
};

TEST_F(RecordingReplayTest, ARecordedPlayReplaysToTheSameEnd) {
    const std::string text = readFile(kLevels);
    // A booster is chosen on the bar, not on the board, and extra moves are bought in a
    // dialog: the recording must still know that a tap struck with a booster and that the
    // player took the offer.
    struct Case {
        int level;
        int boosterTap;  // 1-based tap that strikes with `booster`; 0 for none
        int booster;
        bool buyMoves;
    };
    // Plain plays, a booster on the first and on a later tap, and a level where the player runs
    // out of moves. The last depends on how the bot fares on level 27, so the test checks below
    // that moves really were bought.
    const Case cases[] = {{1, 0, 0, false},
                          {5, 0, 0, false},
                          {1, 1, BoosterCross, false},
                          {5, 2, BoosterColumn, false},
                          {27, 0, 0, true}};
    for (const Case& c : cases) {
        const int level = c.level;
        SCOPED_TRACE("level " + std::to_string(level) + ", booster " + std::to_string(c.booster) +
                     " on tap " + std::to_string(c.boosterTap) +
                     (c.buyMoves ? ", moves bought" : ""));
        PlayRecording recording;
        recording.levelsFile = kLevels;
        recording.levelsDigest = PlayRecording::digestOf(text);
        recording.level = level;
        // The same seed has to go to the play and to toJson below, or the replay would start from
        // a different board.
        recording.seed = 23;
        BotStrategy strategy(BotStrategy::Kind::Goals, 4);
        bool listening = false;
        int chosen = 0;
        // Called when the play wants its next tap; returning false means there is none. It holds
        // references to locals of this loop pass, so it must not outlive the pass.
        const ReplayRun::Chooser chooser = [&](const PlayHarness& play, ReplayOptions::Tap& tap) {
            Board* board = play.getBoard();
            // The board can be reached only through the harness handed to the chooser, so the
            // observer is attached on the first call, before the first tap is struck.
            if (!listening) {
                board->setTouchObserver([&recording, board](const Cell* cell) {
                    recording.taps.push_back(PlayRecording::touchOn(*board, cell));
                });
                listening = true;
            }
            if (!strategy.choose(play, tap)) {
                return false;
            }
            // Counting before comparing makes the first tap number 1, so a boosterTap of 0 never
            // matches. With boosterTap 2, the first call leaves the tap plain and the second one
            // gets the booster.
            if (++chosen == c.boosterTap) {
                tap.booster = c.booster;
            }
            return true;
        };
        ReplayRun::Result original;
        std::string error;
        ReplayRun::Player player;
        // Coins for two offers, and some left: what the replay's player has must not matter.
        player.coins = 60;
        player.buyMoves = c.buyMoves;
        ASSERT_TRUE(
            ReplayRun::play(kLevels, text, level, 23, 36000, chooser, original, error, player))
            << error;
        if (c.buyMoves) {
            ASSERT_GE(original.movesBought, 1) << "the play never ran out of moves";
        }
        // As the apps record it from the play scene.
        recording.movesBought = original.movesBought;
        ASSERT_NE(original.outcome, "unfinished");
        // The observer must have seen one touch for each tap the play applied, no more and no
        // fewer.
        ASSERT_EQ(static_cast<int>(recording.taps.size()), original.tapsApplied);
        // Taps come in later and later.
        for (size_t i = 1; i < recording.taps.size(); ++i) {
            EXPECT_GT(recording.taps[i].frame, recording.taps[i - 1].frame);
        }
        if (c.boosterTap > 0) {
            ASSERT_EQ(original.boosters.size(), 1u);
            ASSERT_TRUE(original.boosters[0].applied);
            // boosterTap counts from 1 and the vector from 0: tap 2 is taps[1].
            EXPECT_EQ(recording.taps[c.boosterTap - 1].booster, c.booster);
        }

        const std::string path = tempPath("recording");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the child process opens it.
        std::ofstream(path) << recording.toJson();
        const CliRun run = runCli("--recording " + path);
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string json = ReplayRun::toJson(level, 23, original);
        // Everything but the per-tap records and counts, which the recording does not
        // know the way the chooser's play did.
        for (const char* key : {"\"result\":", "\"moves_left\":", "\"score\":", "\"raw_score\":",
                                "\"stars\":", "\"goals\":", "\"board\":", "\"paper\":",
                                "\"locked\":", "\"frames\":", "\"moves_bought\":"}) {
            // The quote that opens each key matters: without it, the search for score could stop
            // inside raw_score.
            const size_t a = json.find(key);
            const size_t b = run.out.find(key);
            ASSERT_NE(b, std::string::npos) << key;
            // A value is taken to end at the next comma followed by a quote, so the commas between
            // the numbers of a board row do not cut it short. From "score":30,"raw_score":100 the
            // slice is "score":30.
            const size_t end = json.find(",\"", a + 1);
            EXPECT_EQ(run.out.substr(b, end - a), json.substr(a, end - a)) << key;
        }
        std::remove(path.c_str());
    }
}

TEST_F(RecordingReplayTest, RecordingsOfAnotherLevelFileOrBrokenOnesAreRefused) {
    PlayRecording recording;
    recording.levelsFile = kLevels;
    recording.levelsDigest = "fnv1a64:0000000000000000";
    // The file, level and seed are ones that can be played, so the digest is what gets this
    // recording refused.
    recording.level = 1;
    recording.seed = 1;
    const std::string path = tempPath("other_file");
    std::ofstream(path) << recording.toJson();
    const CliRun other = runCli("--recording " + path);
    // Both refusals in this test end with status 3; the message is what tells them apart.
    EXPECT_EQ(other.status, 3);
    EXPECT_NE(other.out.find("recorded with a level file of digest fnv1a64:0000000000000000"),
              std::string::npos)
        << other.out;

    struct Broken {
        std::string text;
        std::string message;
    };
    // Each text breaks one rule, and the limits are passed by one where they can be: row 10 after
    // 9, booster 6 after 5. For frames the lower limit is the frame of the tap before, so 9
    // followed by 3 is refused at tap 2.
    const Broken cases[] = {
        {"[]", "not a JSON object"},
        {"{\"recording\":2}", "\"recording\" is missing or not a number from 1 to 1"},
        {"{\"recording\":1,\"levels_file\":\"a\",\"levels_digest\":\"b\",\"level\":1,\"seed\":"
         "1,\"taps\":[{\"frame\":9,\"at\":[0,0]},{\"frame\":3,\"at\":[0,0]}]}",
         "tap 2: \"frame\" is missing or not a number from 9"},
        {"{\"recording\":1,\"levels_file\":\"a\",\"levels_digest\":\"b\",\"level\":1,\"seed\":"
         "1,\"taps\":[{\"frame\":1,\"at\":[10,0]}]}",
         "tap 1: needs \"at\":[row 0-9, column 0-8] or \"off\":true"},
        {"{\"recording\":1,\"levels_file\":\"a\",\"levels_digest\":\"b\",\"level\":1,\"seed\":"
         "1,\"taps\":[{\"frame\":1,\"at\":[0,0],\"booster\":6}]}",
         "tap 1: \"booster\" is missing or not a number from 1 to 5"},
    };
    for (const Broken& c : cases) {
        PlayRecording read;
        std::string error;
        EXPECT_FALSE(PlayRecording::parse(c.text, read, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The same file is written over with the first broken text, to check that the command puts the
    // path in front of the parser's message.
    std::ofstream(path) << cases[0].text;
    const CliRun broken = runCli("--recording " + path);
    EXPECT_EQ(broken.status, 3);
    EXPECT_NE(broken.out.find(path + ": not a recording: not a JSON object"), std::string::npos)
        << broken.out;
    std::remove(path.c_str());
}

TEST(PlayRecordingTest, WritesAndReadsEveryField) {
    PlayRecording recording;
    // The quotes inside the name check that toJson escapes them and parse undoes it.
    recording.levelsFile = "levels \"new\".json";
    recording.levelsDigest = PlayRecording::digestOf("abc");
    recording.level = 7;
    // The largest 32-bit unsigned value, which would be lost if the seed passed through a signed
    // int.
    recording.seed = 4294967295u;
    // The values are frame, row, column, off the board, and booster. The last tap uses the highest
    // row and column that parse accepts.
    recording.taps = {{12, 3, 4, false, 0}, {40, 0, 0, true, 0}, {41, 9, 8, false, BoosterArea}};
    recording.movesBought = 2;
    PlayRecording read;
    std::string error;
    ASSERT_TRUE(PlayRecording::parse(recording.toJson(), read, error)) << error;
    EXPECT_EQ(read.levelsFile, recording.levelsFile);
    // FNV-1a 64 of "abc".
    EXPECT_EQ(read.levelsDigest, "fnv1a64:e71fa2190541574b");
    EXPECT_EQ(read.level, 7);
    EXPECT_EQ(read.seed, 4294967295u);
    ASSERT_EQ(read.taps.size(), 3u);
    EXPECT_EQ(read.taps[0].frame, 12);
    EXPECT_EQ(read.taps[0].row, 3);
    EXPECT_EQ(read.taps[0].col, 4);
    EXPECT_FALSE(read.taps[0].offBoard);
    EXPECT_EQ(read.taps[0].booster, 0);
    EXPECT_TRUE(read.taps[1].offBoard);
    EXPECT_EQ(read.taps[2].row, 9);
    EXPECT_EQ(read.taps[2].col, 8);
    // A plain number instead of BoosterArea: recordings store the number, so renumbering the
    // boosters would change what existing files mean.
    EXPECT_EQ(read.taps[2].booster, 4);
    EXPECT_EQ(read.movesBought, 2);
    // Recordings written before offers were recorded have none.
    PlayRecording older;
    ASSERT_TRUE(PlayRecording::parse(
        "{\"recording\":1,\"levels_file\":\"a\",\"levels_digest\":\"b\",\"level\":1,\"seed\":1,"
        "\"taps\":[]}",
        older, error))
        << error;
    EXPECT_EQ(older.movesBought, 0);
}

}  // namespace
