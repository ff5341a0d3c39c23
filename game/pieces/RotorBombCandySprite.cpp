#include "game/pieces/RotorBombCandySprite.h"

#include "game/pieces/SpecialLook.h"

bool RotorBombCandySprite::isEffectiveToNeighbors() {
    return true;
}

void RotorBombCandySprite::updateImage(bool backed) {
    SpecialLook::show(*this, backed);
}
