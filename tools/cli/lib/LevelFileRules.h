#pragma once

// What may stand where in a level file, as far as the game can make use of it.
class LevelFileRules {
public:
    // A kind that may be placed in "candies" (0, a random colour, included).
    static bool isPlaceableKind(int kind);
    // A kind that a goal may ask for and that some piece can count towards.
    static bool isGoalKind(int kind);
    // A value for "mLevelCandySource".
    static bool isDropSource(int source);
};
