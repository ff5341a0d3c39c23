/*
 * Pins the piece in place through its query answers, while the base explode handles the hit; its
 * result is dropped and true returned. isExplodableByNeighbor keeps the inherited answer.
 */
#include "game/pieces/MetalChocoCandySprite.h"

bool MetalChocoCandySprite::isFixed() {
    return true;
}

bool MetalChocoCandySprite::isExplodable() {
    return false;
}

bool MetalChocoCandySprite::isMovable() {
    return false;
}

void MetalChocoCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool MetalChocoCandySprite::explode(ExplosionReason reason) {
    CandySprite::explode(reason);
    return true;
}
