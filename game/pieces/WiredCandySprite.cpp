/*
 * The first hit unlocks the cell and drops one hold on it; the mDead test keeps a dead lock from
 * dropping another.
 */
#include "game/pieces/WiredCandySprite.h"

#include "game/level/Cell.h"
#include "game/pieces/StrengthLadder.h"

bool WiredCandySprite::isFixed() {
    return true;
}

bool WiredCandySprite::isMovable() {
    return false;
}

bool WiredCandySprite::explode(ExplosionReason reason) {
    (void)reason;
    if (mDead) {
        return false;
    }
    if (mCell != nullptr) {
        mCell->mIsLocked = false;
        StrengthLadder::releaseHold(mCell);
    }
    CandySprite::explode(ReasonBlast);
    return true;
}
