#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/cli/lib/BotStrategy.h"

// `jellomere-cli bot`: plays levels many times with a strategy, headless through the same
// replay path as `replay`, on several worker processes, and sums up how each level plays.
class BotRun {
public:
    static constexpr int kDefaultPlays = 100;
    // A play that fails to end within this much game time counts as not ended.
    static constexpr int kDefaultMaxSeconds = 600;

    struct Options {
        std::string levelsFile = "assets/level/levels.json";
        int level = 0;  // 0 with `all`
        bool all = false;
        int plays = kDefaultPlays;
        BotStrategy::Kind strategy = BotStrategy::Kind::Goals;
        unsigned seed = 1;
        int jobs = 0;  // 0: one per core
        bool json = false;
        int maxSeconds = kDefaultMaxSeconds;
        bool help = false;
    };

    // One play: the game seeded with `seed` + its index.
    struct Play {
        int level = 0;
        int index = 0;
        // 0 not ended, 1 won, 2 lost.
        int result = 0;
        // On a win the moves left at the winning tap, else at the end.
        int movesLeft = 0;
        int stars = 0;
        int score = 0;
        int rawScore = 0;
        int frames = 0;
    };

    struct LevelSummary {
        int level = 0;
        int plays = 0;
        int wins = 0;
        // Median moves left over the won plays; -1 without a win.
        double medianMovesLeft = -1;
        int stars[4] = {0, 0, 0, 0};
        double meanScore = 0;
        double meanRawScore = 0;
        int notEnded = 0;
    };

    static bool parse(const std::vector<std::string>& args, Options& options, std::string& error);
    static std::string usage();

    // Plays play `index` of level `level`. False with `error` when the level cannot be set up.
    static bool playOnce(const std::string& fileName, const std::string& text,
                         const Options& options, int level, int index, Play& play,
                         std::string& error);

    // Sums up the plays of one level.
    static LevelSummary summarize(int level, const std::vector<Play>& plays);

    static void printTable(const std::vector<LevelSummary>& levels, double seconds,
                           std::ostream& out);
    static void printJson(const Options& options, const std::vector<LevelSummary>& levels,
                          double seconds, std::ostream& out);

    // The whole command: 0 when every level was won at least once and every play ended, 1
    // otherwise, 2 for a bad command line, 3 when the level file cannot be read or has no
    // such level.
    static int runCommand(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);
};
