/*
 * Neighbouring explosions can hit this fixed box, and StrengthLadder decides whether it weakens or
 * breaks.
 */
#include "game/pieces/TreeBoxCandySprite.h"

#include "game/pieces/StrengthLadder.h"

bool TreeBoxCandySprite::isExplodableByNeighbor() {
    return true;
}

bool TreeBoxCandySprite::isFixed() {
    return true;
}

bool TreeBoxCandySprite::isExplodable() {
    return false;
}

void TreeBoxCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
    // Set on each rebuild, so the box keeps its size when StrengthLadder::setKind redraws it.
    setScale(0.9f);
}

bool TreeBoxCandySprite::explode(ExplosionReason reason) {
    StrengthLadder::hit(*this, CandyTreeBox1, reason);
    return true;
}
