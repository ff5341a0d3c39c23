#include "game/pieces/TreeBoxCandySprite.h"

#include "game/pieces/StrengthLadder.h"

bool TreeBoxCandySprite::isExplodableByNeighbor() {
    return true;
}

bool TreeBoxCandySprite::isFixed() {
    return true;
}

bool TreeBoxCandySprite::isExplodable() {
    return false;
}

void TreeBoxCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
    setScale(0.9f);
}

bool TreeBoxCandySprite::explode(ExplosionReason reason) {
    if (mType <= CandyTreeBox1) {
        if (!mDead) {
            StrengthLadder::releaseHold(mCell);
        }
        CandySprite::explode(reason);
        return true;
    }
    StrengthLadder::stepDown(*this, mType - 1, true);
    return true;
}
