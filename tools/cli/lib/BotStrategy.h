#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tools/cli/lib/ReplayOptions.h"

class PlayHarness;

// How the bot picks its next tap among the groups the board offers: `random` any group,
// `greedy` the largest, `goals` the one that does most for the goals still open (pieces a
// goal counts, specials, obstacles next to the group). A plain value, one per play.
class BotStrategy {
public:
    enum class Kind { Random, Greedy, Goals };

    // One tappable group: the cell to tap, its size, the kind of its pieces, and what it
    // does for the goals.
    struct Group {
        int row;
        int col;
        int size;
        int kind;
        bool special;
        // Pieces of the group a goal still counts.
        int goalPieces;
        // Cells next to the group whose piece a goal still counts (obstacles a blast hits).
        int goalNeighbours;
    };

    // "random", "greedy" or "goals".
    static bool parseKind(const std::string& name, Kind& kind);
    static const char* nameOf(Kind kind);

    // `seed` only feeds the random strategy's own generator: the game's draws stay the
    // game's.
    BotStrategy(Kind kind, uint32_t seed) : mKind(kind), mRandom(seed) {}

    // Every group the board would blast on a tap, once each, in row-major order of their
    // first cell.
    static std::vector<Group> groupsOf(const PlayHarness& play);

    // The next tap; false when the board offers no group.
    bool choose(const PlayHarness& play, ReplayOptions::Tap& tap);

private:
    Kind mKind;
    std::mt19937 mRandom;
};
