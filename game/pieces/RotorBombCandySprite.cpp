/*
 * Marks the piece as effective to neighbours and leaves its drawing to PowerPieceLook.
 */
#include "game/pieces/RotorBombCandySprite.h"

#include "game/pieces/PowerPieceLook.h"

bool RotorBombCandySprite::isEffectiveToNeighbors() {
    return true;
}

void RotorBombCandySprite::updateImage(bool backed) {
    PowerPieceLook::show(*this, backed);
}
