/*
 * Constant answers to the piece queries, and a hit that ends in ChairFlyer::send rather than the
 * base animation; these methods do not compare colours.
 */
#include "game/pieces/ColorChairCandySprite.h"

#include "game/pieces/ChairFlyer.h"

bool ColorChairCandySprite::isExplodableByNeighbor() {
    return true;
}

bool ColorChairCandySprite::isFixed() {
    return true;
}

bool ColorChairCandySprite::isExplodable() {
    return false;
}

bool ColorChairCandySprite::isMovable() {
    return false;
}

void ColorChairCandySprite::playExplosionAnimation(Callback callback) {
    (void)callback;
    ChairFlyer::send(*this);
}
