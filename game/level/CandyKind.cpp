/*
 * Decides whether a destroyed piece advances a goal, trying colour, then exact kind, then the
 * goals that accept a whole family, and finally candles.
 */
#include "game/level/CandyKind.h"

#include "game/level/CandyAndTargetID.h"

bool CandyKind::countsForTarget(int piece, int target) {
    // Colour settles this pair for good, even on a mismatch: piece 11 counts for goal 1, since
    // both end in 1, but not for goal 2.
    if (isColorMatching(piece) && isColorMatching(target)) {
        return getColor(piece) == getColor(target);
    }
    if (piece == target) {
        return true;
    }
    switch (target) {
        case TargetAnyMushroom:
            return inFamily(piece, CandyMushroom);
        case TargetAnyColorChoco:
            return inFamily(piece, CandyColorChoco);
        case TargetAnyChair:
            return piece == CandyChair || inFamily(piece, CandyColorChair);
        case TargetAnyRocket:
            return isRocket(piece);
        case TargetAnyHat:
            return inFamily(piece, CandyHat);
        case TargetAnyRubic:
            return inFamily(piece, CandyRubic);
        default:
            break;
    }
    // A candle changes kind as it burns down, so any stage of it counts for any stage.
    return isCandle(piece) && isCandle(target);
}
