#pragma once

#include "game/level/CandyAndTargetID.h"

// Arithmetic on piece and goal kinds (CandyAndTargetID numbers). The board code leans on
// these instead of spelling out number ranges, so that the rules stay in one place. The
// predicates are inline: group searches ask them for every neighbour of every cell.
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
    static bool isColorMatching(int kind) {
        return isPlainOrMarked(kind) || isTimebomb(kind) || isJewel(kind);
    }
    // Rockets, bomb and rubics: tappable alone and combinable.
    static bool isSpecial(int kind) {
        return inRange(kind, CandyRocketH, CandyBomb) || isRubic(kind);
    }
    static bool isRocket(int kind) { return kind == CandyRocketH || kind == CandyRocketV; }
    static bool isRubic(int kind) { return inFamily(kind, CandyRubic); }
    // Member 1..6 of the family whose base (a multiple of ten) is `base`.
    static bool inFamily(int kind, int base) { return inRange(kind, base + 1, base + kColorCount); }
    static bool isTimebomb(int kind) { return inFamily(kind, CandyTimebomb); }
    static bool isJewel(int kind) { return inFamily(kind, CandyJewel); }
    // Any stage of a candle: 145, 176, 177.
    static bool isCandle(int kind) {
        return kind == CandyCandle || kind == CandyCandleStage1 || kind == CandyCandleStage2;
    }
    // The collectables that leave at the bottom of a fall path.
    static bool isDropItem(int kind) { return inRange(kind, CandyDrop1, CandyDrop8); }
    static bool isMaker(int kind) {
        return kind == CandyNelumboMaker || kind == CandyBubbleMaker || kind == CandyTreeBoxMaker ||
               kind == CandyFrozenMaker;
    }
    // Paper and lock: they cover a cell from its layer stack, never stand on it.
    static bool isLayer(int kind) { return kind == CandyWire || kind == CandyBubble; }
    // Kinds that never leave the board through the death protocol (chairs and makers).
    static bool isPermanent(int kind) {
        return kind == CandyChair || inFamily(kind, CandyColorChair) || isMaker(kind);
    }
    // Obstacles that answer only blasts of their own colour.
    static bool isColoredObstacle(int kind) {
        return inFamily(kind, CandyMushroom) || inFamily(kind, CandyColorChoco) ||
               inFamily(kind, CandyColorChair) || inFamily(kind, CandyHat);
    }
    // Plain colour pieces and their marked forms (1..46).
    static bool isPlainOrMarked(int kind) { return inRange(kind, 1, 46); }
    // Colour c is allowed by a level colour mask when bit c - 1 is set.
    static bool isColorAllowed(int colorMask, int color) {
        if (color < 1 || color > kColorCount) {
            return false;
        }
        return (colorMask & (1 << (color - 1))) != 0;
    }

    // Whether a destroyed piece of kind `piece` counts for a goal of kind `target`.
    static bool countsForTarget(int piece, int target);

private:
    static bool inRange(int kind, int lo, int hi) { return kind >= lo && kind <= hi; }
};
