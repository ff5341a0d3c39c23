/*
 * Changes one answer of CandySprite and inherits everything else, image and death included.
 */
#include "game/pieces/ColorCandySprite.h"

bool ColorCandySprite::isEffectiveToNeighbors() {
    return true;
}
