#include "game/pieces/ChocoCandySprite.h"

#include "game/pieces/StrengthLadder.h"

bool ChocoCandySprite::isExplodableByNeighbor() {
    return true;
}

bool ChocoCandySprite::isFixed() {
    return true;
}

bool ChocoCandySprite::isExplodable() {
    return false;
}

bool ChocoCandySprite::isMovable() {
    return false;
}

void ChocoCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool ChocoCandySprite::explode(ExplosionReason reason) {
    if (mType <= CandyChoco1) {
        // A dead piece has let go already.
        if (!mDead) {
            StrengthLadder::releaseHold(mCell);
        }
        CandySprite::explode(reason);
        return true;
    }
    StrengthLadder::stepDown(*this, mType - 1, true);
    return true;
}
