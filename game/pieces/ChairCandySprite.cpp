/*
 * Answers the piece queries with constants and routes the explosion animation to ChairFlyer::send,
 * which clears mExploding and mDead so the next hit works too.
 */
#include "game/pieces/ChairCandySprite.h"

#include "game/pieces/ChairFlyer.h"

bool ChairCandySprite::isExplodableByNeighbor() {
    return true;
}

bool ChairCandySprite::isFixed() {
    return true;
}

bool ChairCandySprite::isExplodable() {
    return false;
}

bool ChairCandySprite::isMovable() {
    return false;
}

void ChairCandySprite::playExplosionAnimation(Callback callback) {
    (void)callback;
    ChairFlyer::send(*this);
}
