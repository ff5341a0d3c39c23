/*
 * Answers the piece queries with constants and leaves a hit to StrengthLadder, with CandyChoco1 as
 * its kind argument, instead of the base explode.
 */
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
    StrengthLadder::hit(*this, CandyChoco1, reason);
    // True whatever the ladder did with the hit.
    return true;
}
