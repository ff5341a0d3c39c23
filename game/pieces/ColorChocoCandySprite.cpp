/*
 * The base class does the work of a hit; this class fixes the query answers and drops both the
 * backed flag and the base result of explode.
 */
#include "game/pieces/ColorChocoCandySprite.h"

bool ColorChocoCandySprite::isExplodableByNeighbor() {
    return true;
}

bool ColorChocoCandySprite::isFixed() {
    return true;
}

bool ColorChocoCandySprite::isExplodable() {
    return false;
}

bool ColorChocoCandySprite::isMovable() {
    return false;
}

void ColorChocoCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool ColorChocoCandySprite::explode(ExplosionReason reason) {
    CandySprite::explode(reason);
    return true;
}
