#pragma once

// Arithmetic on piece and goal kinds (CandyAndTargetID numbers). The board code leans on
// these instead of spelling out number ranges, so that the rules stay in one place.
class CandyKind {
public:
    static constexpr int kColorCount = 6;

    // Colour 1..6 of a coloured kind (0 for the plain kinds without a colour digit).
    static int getColor(int kind) { return kind % 10; }
    // Family number: kind / 10 (11..16 is family 1, the horizontal-rocket marks).
    static int getFamily(int kind) { return kind / 10; }
    // The member of family `base` (a multiple of ten) in colour `color`.
    static int makeKind(int base, int color) { return base + color; }

    // Plain, marked, time-bomb and jewel pieces: they group and count by colour alone.
    static bool isColorMatching(int kind);
    // Rockets, bomb and rubics: tappable alone and combinable.
    static bool isSpecial(int kind);
    static bool isRocket(int kind);
    // Colour c is allowed by a level colour mask when bit c - 1 is set.
    static bool isColorAllowed(int colorMask, int color);

    // Whether a destroyed piece of kind `piece` counts for a goal of kind `target`.
    static bool countsForTarget(int piece, int target);

private:
    static bool inRange(int kind, int lo, int hi) { return kind >= lo && kind <= hi; }
};
