#include "tools/cli/lib/LevelFileRules.h"

#include "game/level/CandyAndTargetID.h"
#include "game/level/CandyTables.h"

bool LevelFileRules::isPlaceableKind(int kind) {
    if (kind == CandyNone) {
        return true;
    }
    switch (kind) {
        // Goal-only kinds and pictures that no piece uses.
        case CandyKind141:
        case TargetAnyRubic:
        case TargetAnyColorChoco:
        case TargetAnyMushroom:
        case TargetAnyHat:
        case TargetAnyRocket:
        case TargetAnyChair:
        case TargetToastColor:
        case CandyIce1:
        case CandyIce2:
        case CandyNoInit:
        // Paper and lock come from the piece value's digits, not from its kind.
        case CandyWire:
        case CandyBubble:
        // Drawn by the board and the level map, never stood on a cell.
        case CandyPortalA:
        case CandyPortalB:
        case CandyMarkTopLevel:
            return false;
        default:
            return getCandySpriteName(kind) != nullptr;
    }
}

bool LevelFileRules::isGoalKind(int kind) {
    switch (kind) {
        case CandyNone:
        case CandyKind141:
        case TargetToastColor:
        case CandyIce1:
        case CandyIce2:
        case CandyNoInit:
        // Makers never leave the board, so nothing would ever count for them.
        case CandyNelumboMaker:
        case CandyBubbleMaker:
        case CandyTreeBoxMaker:
        case CandyFrozenMaker:
            return false;
        default:
            return getTargetSpriteName(kind) != nullptr;
    }
}

bool LevelFileRules::isDropSource(int source) {
    switch (source) {
        case CandyNoInit:
        case CandyTimebomb + 1:
        case CandyJewel + 1:
        case TargetAnyMushroom:
        case TargetAnyHat:
            return true;
        default:
            return isPlaceableKind(source);
    }
}
