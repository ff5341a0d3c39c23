#pragma once

#include "game/level/ExplosionReason.h"

class CandySprite;
class Cell;

// The shared steps of the obstacles that take several hits: a hit on a stronger kind shows
// the death effect of the kind it had and leaves the piece one kind weaker; the weakest
// kind, when it goes, lets go of the cell it held in place.
class StrengthLadder {
public:
    // Shows the death effect of `piece`'s present kind where it stands, then makes it
    // `weakerKind` and rebuilds its picture. The piece stays live.
    static void stepDown(CandySprite& piece, int weakerKind, bool withEffect);
    // Makes `piece` of `kind` with its picture, and tells the cell it stands on.
    static void setKind(CandySprite& piece, int kind);
    // One hold on `cell` is gone. The count never goes below 0: a box or a chocolate the
    // board did not count when it read the level (a hat's leftover) has nothing to undo.
    static void releaseHold(Cell* cell);
    // One hit on a piece whose weakest kind is `weakestKind` and whose kinds count up from
    // it: a stronger one steps down one kind; the weakest one lets go of its cell and dies
    // by the base explode.
    static void hit(CandySprite& piece, int weakestKind, ExplosionReason reason);
};
