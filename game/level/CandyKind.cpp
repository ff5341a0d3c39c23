#include "game/level/CandyKind.h"

#include "game/level/CandyAndTargetID.h"

bool CandyKind::isColorMatching(int kind) {
    return inRange(kind, 1, 46) || inRange(kind, CandyTimebomb + 1, CandyTimebomb + 6) ||
           inRange(kind, CandyJewel + 1, CandyJewel + 6);
}

bool CandyKind::isSpecial(int kind) {
    return inRange(kind, CandyRocketH, CandyBomb) || inRange(kind, CandyRubic + 1, CandyRubic + 6);
}

bool CandyKind::isRocket(int kind) {
    return kind == CandyRocketH || kind == CandyRocketV;
}

bool CandyKind::isColorAllowed(int colorMask, int color) {
    if (color < 1 || color > kColorCount) {
        return false;
    }
    return (colorMask & (1 << (color - 1))) != 0;
}

namespace {

bool isCandleFamily(int kind) {
    return kind == CandyCandle || kind == CandyCandleStage1 || kind == CandyCandleStage2;
}

bool inFamily(int kind, int base) {
    return kind >= base + 1 && kind <= base + 6;
}

}  // namespace

bool CandyKind::countsForTarget(int piece, int target) {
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
    return isCandleFamily(piece) && isCandleFamily(target);
}
