#pragma once

// Whole-board animations of the board's effect layout, played by name.
enum BoardAnimationType : int {
    BoardAnimFiveFive = 0,
    BoardAnimFiveSimple = 1,
    BoardAnimFiveSimple2 = 2,
    BoardAnimBigLinear = 3,
    BoardAnimBigCross = 4,
    BoardAnimLinears = 5,
    // Callers pass this for "no animation"; every value from here on plays nothing.
    BoardAnimNone = 6,
};

// Name of the animation in the board's effect layout, or null for values that play
// nothing (negative, BoardAnimNone and above).
const char* getBoardAnimationName(int type);
