/*
 * Leaves isFixed and isMovable to the base; explode runs the base hit and reports true whatever
 * that returned.
 */
#include "game/pieces/MushRoomCandySprite.h"

bool MushRoomCandySprite::isExplodableByNeighbor() {
    return true;
}

bool MushRoomCandySprite::isExplodable() {
    return false;
}

void MushRoomCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool MushRoomCandySprite::explode(ExplosionReason reason) {
    CandySprite::explode(reason);
    return true;
}
