/*
 * A hit skips the base explosion and hands the piggy to PiggyEnding, with a test that accepts
 * goals of kind CandySwapPiggy; explode reports true for any reason.
 */
#include "game/pieces/SwapPiggyCandySprite.h"

#include "game/pieces/PiggyEnding.h"

bool SwapPiggyCandySprite::isExplodable() {
    return false;
}

void SwapPiggyCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool SwapPiggyCandySprite::explode(ExplosionReason reason) {
    (void)reason;
    PiggyEnding::start(*this, [](int goalKind) { return goalKind == CandySwapPiggy; });
    return true;
}

void SwapPiggyCandySprite::playExplosionAnimation(Callback callback) {
    (void)callback;
}
