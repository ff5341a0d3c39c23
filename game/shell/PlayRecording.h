#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A real play written down so that `jellomere-cli replay --recording FILE` plays it again to
// the same end: the level file it came from (path and digest), the level, the seed of the
// game's draws, and every touch the board took, with the board frame it came in. Waiting
// changes what falls (hints draw from the same numbers as the refill), so the frames are
// part of the play. A plain value.
//
// The file is one JSON object:
//   {"recording":1,"levels_file":"...","levels_digest":"fnv1a64:0123456789abcdef",
//    "level":N,"seed":S,"taps":[{"frame":F,"at":[R,C]},{"frame":F,"at":[R,C],"booster":B},
//                                {"frame":F,"off":true},...],"moves_bought":K}
// "frame" counts the board's frame steps from the start of the play; "booster" is the booster
// (1 to 5) chosen on the bar when the finger came down on the cell; "off" is a touch the board
// took outside its cells (it still resets the hint timer). "moves_bought" is how many
// extra-moves offers the player took (the first K; a later one was turned down); it may be
// left out for none.
class Board;
class Cell;

struct PlayRecording {
    static constexpr int kVersion = 1;

    struct Tap {
        int frame = 0;
        int row = 0;
        int col = 0;
        bool offBoard = false;
        // The booster the board held for this touch; 0 for none.
        int booster = 0;
    };

    // The touch the board takes now on `cell` (null: outside the cells), as a recorder
    // watching the board writes it down: its frame and the booster chosen for it.
    static Tap touchOn(const Board& board, const Cell* cell);

    std::string levelsFile;
    std::string levelsDigest;
    int level = 0;
    uint32_t seed = 0;
    std::vector<Tap> taps;
    int movesBought = 0;

    // "fnv1a64:" and 16 hex digits of the 64-bit FNV-1a hash of `text`.
    static std::string digestOf(const std::string& text);

    std::string toJson() const;
    // False with `error` saying what is wrong ("line L, column C: ..." or the member).
    static bool parse(const std::string& text, PlayRecording& recording, std::string& error);
};
