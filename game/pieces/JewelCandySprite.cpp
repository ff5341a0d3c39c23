/*
 * Forces the plain image and replaces the base death with leaving the cell, marking mDead and then
 * calling finishDeath.
 */
#include "game/pieces/JewelCandySprite.h"

void JewelCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

void JewelCandySprite::onDeath(bool first, bool keepCell) {
    (void)first;
    leaveCell(keepCell);
    mDead = true;
    finishDeath(true, false);
}
