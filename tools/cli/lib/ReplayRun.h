#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/cli/lib/ReplayOptions.h"

class PlayHarness;

// A level played headless from a seed: the real play scene with its board, target bar and
// turn cycle, driven by a play harness and stepped at 60 frames a second of game time, with taps
// given whenever the board waits for one. Nothing reads the clock, so one seed and one list of taps
// give one play. What the player brings to a replayed play and does when offered extra moves.
struct ReplayPlayer {
    int coins = ReplayOptions::kDefaultCoins;
    bool buyMoves = false;
};

class ReplayRun {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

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
    struct Result {
        // "won", "lost" or "unfinished" (taps or frames ran out first).
        std::string outcome = "unfinished";
        int score = 0;
        int stars = 0;
        int movesLeft = 0;
        std::vector<Goal> goals;
        // Plain taps that spent a move and booster taps the board applied.
        int tapsApplied = 0;
        int tapsIgnored = 0;
        int frames = 0;
        // The coins after the result was shown, the extra moves bought, and the best stars
        // the level has then.
        int coins = 0;
        int movesBought = 0;
        int starsBest = 0;
        std::vector<BoosterUse> boosters;
    };
    using Player = ReplayPlayer;

    // Asked each time the board waits for a tap: sets the next tap and returns true, or
    // returns false when there is none.
    using Chooser = std::function<bool(const PlayHarness& play, ReplayOptions::Tap& tap)>;

    // Plays level `number` of level-file text `levelText`. False, with `error` set, when the
    // text holds no such level or its board cannot be built. `fileName` only names the file
    // in messages. The engine's director is reset before and after.
    static bool play(const std::string& fileName, const std::string& levelText, int number,
                     unsigned seed, int maxFrames, const Chooser& chooser, Result& result,
                     std::string& error, const Player& player = Player());

    // The taps of the command line, in order.
    static Chooser fromList(const std::vector<ReplayOptions::Tap>& taps);

    // One line of JSON. Keys are only ever added, never renamed: other tools read them.
    static std::string toJson(int level, unsigned seed, const Result& result);

    // `jellomere-cli replay` with the arguments after the sub-command name.
    static int runCommand(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);
};
