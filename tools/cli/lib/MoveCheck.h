#pragma once

#include <string>

// Whether a level's board ever offers the player a move. The rules cannot tell from the
// file alone (a board of blockers, one colour piece among chairs), so this plays a few
// short seeded plays headless and looks whether any tap can be played before the level is
// over. Only a hint for the designer: the game itself ends such a play as lost.
class MoveCheck {
public:
    static constexpr int kPlays = 2;
    static constexpr int kTapsPerPlay = 2;
    // Two minutes of game time per play at the most.
    static constexpr int kMaxFrames = 60 * 120;

    // Level `number` (from 1) of level-file text `text`: the problem line without its
    // "FILE: level N: " prefix, or empty when a move was offered.
    static std::string check(const std::string& text, int number);
};
