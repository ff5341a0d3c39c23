#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/cli/lib/ReplayOptions.h"

class PlayHarness;

// What the player brings to a replayed play and does when offered extra moves.
struct ReplayPlayer {
    int coins = ReplayOptions::kDefaultCoins;
    bool buyMoves = false;
    // From a recording: the offers the player took, the first ones (-1: as buyMoves says).
    int offersToTake = -1;
};

// A level played headless from a seed: the real play scene with its board, target bar and
// turn cycle, driven by a play harness and stepped at exactly 1/60 s of game time a frame,
// with taps given whenever the board waits for one (or, from a recording, at their frames).
// Nothing reads the clock, so one seed and one list of taps give one play.
class ReplayRun {
public:
    static constexpr float kFrameSeconds = 1.0f / ReplayOptions::kFramesPerSecond;

    // Exit status when the level file cannot be read or holds no such level.
    static constexpr int kLevelError = 3;

    struct Goal {
        int kind;
        int left;
    };
    // One tap that used a booster: which, where, and whether the board applied it.
    struct BoosterUse {
        int tap;  // 1 for the first tap of the play
        int booster;
        int row;
        int col;
        bool applied;
    };
    // One tap as given, and the moves and shown score when the board next waited (or the
    // level ended) after it.
    struct TapRecord {
        int row;
        int col;
        int booster;
        bool applied;
        int movesLeft;
        int score;
    };
    struct Result {
        // "won", "lost" or "unfinished" (taps or frames ran out first).
        std::string outcome = "unfinished";
        // The shown score (it stops at the 3-star score) and every point scored.
        int score = 0;
        int rawScore = 0;
        int stars = 0;
        int movesLeft = 0;
        // On a won level: the moves left when the winning tap was made (bonus time spends
        // them afterwards); -1 otherwise.
        int movesLeftAtWin = -1;
        std::vector<Goal> goals;
        // Plain taps that spent a move and booster taps the board applied.
        int tapsApplied = 0;
        int tapsIgnored = 0;
        int frames = 0;
        // The game-time bound stopped the play before it ended or waited for a tap.
        bool timedOut = false;
        // The coins after the result was shown, the extra moves bought, and the best stars
        // the level has then.
        int coins = 0;
        int movesBought = 0;
        int starsBest = 0;
        std::vector<BoosterUse> boosters;
        std::vector<TapRecord> taps;
        // Rows 0..Height-1 of columns 0..Width-1 at the end: the piece kind (-1 for a void
        // cell), the paper layers, and 1 for a locked cell.
        std::vector<std::vector<int>> board;
        std::vector<std::vector<int>> paper;
        std::vector<std::vector<int>> locked;
    };
    using Player = ReplayPlayer;

    // Asked before each tap, once the board waits for one or the level is over: sets the
    // next tap and returns true, or returns false when there is none.
    using Chooser = std::function<bool(const PlayHarness& play, ReplayOptions::Tap& tap)>;

    // What a play leaves when it is over.
    enum class AfterPlay {
        // The director reset: the next play (or anything else) starts from a fresh engine.
        TearDown,
        // The scene left standing on the director, for a process that exits next: the system
        // takes the memory back at once, where taking the scene down node by node costs a
        // few percent of a replay process's instructions, and more of its time, as it walks
        // memory the play has left. Everything stays reachable from the director, so a leak
        // checker at exit finds nothing lost.
        LeaveForExit,
    };

    // Plays level `number` of level-file text `levelText`. False, with `error` set, when the
    // text holds no such level or its board cannot be built. `fileName` only names the file
    // in messages. The engine's director is reset before, and after as `after` says.
    static bool play(const std::string& fileName, const std::string& levelText, int number,
                     unsigned seed, int maxFrames, const Chooser& chooser, Result& result,
                     std::string& error, const Player& player = Player(),
                     AfterPlay after = AfterPlay::TearDown);

    // play() with a list of taps; the taps the play did not reach (it ended, or the time
    // bound stopped it) are listed as not applied, with the final moves and score.
    static bool playTaps(const std::string& fileName, const std::string& levelText, int number,
                         unsigned seed, int maxFrames, const std::vector<ReplayOptions::Tap>& taps,
                         Result& result, std::string& error, const Player& player = Player(),
                         AfterPlay after = AfterPlay::TearDown);

    // playTaps() for a caller done with the text (a process that plays once): the level
    // manager keeps it instead of a copy.
    static bool playTaps(const std::string& fileName, std::string&& levelText, int number,
                         unsigned seed, int maxFrames, const std::vector<ReplayOptions::Tap>& taps,
                         Result& result, std::string& error, const Player& player, AfterPlay after);

    // The taps of the command line, in order.
    static Chooser fromList(const std::vector<ReplayOptions::Tap>& taps);

    // One line of JSON. Keys are only ever added, never renamed: other tools read them.
    static std::string toJson(int level, unsigned seed, const Result& result);

    // The whole file at `path`; false with errno set when it cannot be read.
    static bool readFile(const std::string& path, std::string& text);

    // Reads options.recordingFile into the level, seed and taps of `options` (and the level
    // file, unless --levels was given). False with one line on `err`.
    static bool fromRecording(ReplayOptions& options, std::ostream& err);

    // The usage text of `jellomere-cli replay`.
    static std::string usage();

    // `jellomere-cli replay` with the arguments after the sub-command name.
    static int runCommand(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);

private:
    // play() and playTaps(); `take` (when given) is `levelText`, which the level manager may
    // keep instead of a copy.
    static bool playLevel(const std::string& fileName, const std::string& levelText,
                          std::string* take, int number, unsigned seed, int maxFrames,
                          const Chooser& chooser, Result& result, std::string& error,
                          const Player& player, AfterPlay after);
    static bool playTapsOf(const std::string& fileName, const std::string& levelText,
                           std::string* take, int number, unsigned seed, int maxFrames,
                           const std::vector<ReplayOptions::Tap>& taps, Result& result,
                           std::string& error, const Player& player, AfterPlay after);
};
