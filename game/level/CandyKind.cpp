#include "game/level/CandyKind.h"

#include "game/level/CandyAndTargetID.h"

bool CandyKind::isColorMatching(int kind) {
    return isPlainOrMarked(kind) || isTimebomb(kind) || isJewel(kind);
}

bool CandyKind::isRubic(int kind) {
    return inFamily(kind, CandyRubic);
}

bool CandyKind::isTimebomb(int kind) {
    return inFamily(kind, CandyTimebomb);
}

bool CandyKind::isJewel(int kind) {
    return inFamily(kind, CandyJewel);
}

bool CandyKind::isCandle(int kind) {
    return kind == CandyCandle || kind == CandyCandleStage1 || kind == CandyCandleStage2;
}

bool CandyKind::isDropItem(int kind) {
    return inRange(kind, CandyDrop1, CandyDrop8);
}

bool CandyKind::isMaker(int kind) {
    return kind == CandyNelumboMaker || kind == CandyBubbleMaker || kind == CandyTreeBoxMaker ||
           kind == CandyFrozenMaker;
}

bool CandyKind::isLayer(int kind) {
    return kind == CandyWire || kind == CandyBubble;
}

bool CandyKind::isPermanent(int kind) {
    return kind == CandyChair || inFamily(kind, CandyColorChair) || isMaker(kind);
}

bool CandyKind::isColoredObstacle(int kind) {
    return inFamily(kind, CandyMushroom) || inFamily(kind, CandyColorChoco) ||
           inFamily(kind, CandyColorChair) || inFamily(kind, CandyHat);
}

bool CandyKind::isSpecial(int kind) {
    return inRange(kind, CandyRocketH, CandyBomb) || isRubic(kind);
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
    return isCandle(piece) && isCandle(target);
}
