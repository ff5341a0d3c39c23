/*
 * Counts as effective to neighbours and is drawn through PowerPieceLook.
 */
#include "game/pieces/RubicCandySprite.h"

#include "game/pieces/PowerPieceLook.h"

bool RubicCandySprite::isEffectiveToNeighbors() {
    return true;
}

void RubicCandySprite::updateImage(bool backed) {
    PowerPieceLook::show(*this, backed);
}
