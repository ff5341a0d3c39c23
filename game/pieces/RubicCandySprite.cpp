#include "game/pieces/RubicCandySprite.h"

#include "game/pieces/SpecialLook.h"

bool RubicCandySprite::isEffectiveToNeighbors() {
    return true;
}

void RubicCandySprite::updateImage(bool backed) {
    SpecialLook::show(*this, backed);
}
