/*
 * Hits run through the base class, with one side effect: playExplosionAnimation marks the hit on
 * the board before the base animation starts. explode replaces the base result with true.
 */
#include "game/pieces/FrozenCandySprite.h"

#include <utility>

#include "game/board/Board.h"

bool FrozenCandySprite::isExplodableByNeighbor() {
    return true;
}

bool FrozenCandySprite::isFixed() {
    return true;
}

bool FrozenCandySprite::isExplodable() {
    return false;
}

bool FrozenCandySprite::isMovable() {
    return false;
}

void FrozenCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool FrozenCandySprite::explode(ExplosionReason reason) {
    CandySprite::explode(reason);
    return true;
}

void FrozenCandySprite::playExplosionAnimation(Callback callback) {
    // The turn preparation does not spread frozen pieces in a turn that hit one.
    if (mBoard != nullptr) {
        mBoard->mFrozenHitThisTurn = true;
    }
    CandySprite::playExplosionAnimation(std::move(callback));
}
