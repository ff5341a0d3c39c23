/*
 * Turns a hit into nothing: explode reports it as taken without calling the base, and the
 * animation is empty, so a callback passed to it is dropped.
 */
#include "game/pieces/FrozenMakerCandySprite.h"

bool FrozenMakerCandySprite::isFixed() {
    return true;
}

bool FrozenMakerCandySprite::isExplodable() {
    return false;
}

bool FrozenMakerCandySprite::isMovable() {
    return false;
}

void FrozenMakerCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool FrozenMakerCandySprite::explode(ExplosionReason reason) {
    (void)reason;
    return true;
}

void FrozenMakerCandySprite::playExplosionAnimation(Callback callback) {
    (void)callback;
}
