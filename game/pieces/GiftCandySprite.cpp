/*
 * Query answers that hold the gift in place, and a hit done by the base explode, whose result is
 * replaced by true.
 */
#include "game/pieces/GiftCandySprite.h"

bool GiftCandySprite::isFixed() {
    return true;
}

bool GiftCandySprite::isExplodable() {
    return false;
}

bool GiftCandySprite::isMovable() {
    return false;
}

void GiftCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool GiftCandySprite::explode(ExplosionReason reason) {
    CandySprite::explode(reason);
    return true;
}
