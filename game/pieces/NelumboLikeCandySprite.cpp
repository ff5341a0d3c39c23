/*
 * Lets neighbouring blasts reach it and ignores the backed flag; explode and death stay inherited.
 */
#include "game/pieces/NelumboLikeCandySprite.h"

bool NelumboLikeCandySprite::isExplodableByNeighbor() {
    return true;
}

void NelumboLikeCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}
