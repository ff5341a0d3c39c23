/*
 * Refuses to be exploded and forces the plain image; all else is inherited.
 */
#include "game/pieces/DropCandySprite.h"

bool DropCandySprite::isExplodable() {
    return false;
}

void DropCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}
