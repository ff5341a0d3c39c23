/*
 * Takes hits as steps down a ladder: CandyPiggy3 becomes CandyPiggy2, then CandyPiggy1, and the
 * third hit starts PiggyEnding.
 */
#include "game/pieces/PiggyCandySprite.h"

#include "game/pieces/PiggyEnding.h"
#include "game/pieces/StrengthLadder.h"

bool PiggyCandySprite::isExplodable() {
    return false;
}

void PiggyCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool PiggyCandySprite::explode(ExplosionReason reason) {
    (void)reason;
    if (mType == CandyPiggy2 || mType == CandyPiggy3) {
        // Subtracting one works only while the three kinds stay consecutive, weakest first.
        StrengthLadder::setKind(*this, mType - 1);
        return true;
    }
    PiggyEnding::start(*this, [](int goalKind) {
        return goalKind == CandyPiggy1 || goalKind == CandyPiggy2 || goalKind == CandyPiggy3;
    });
    return true;
}

void PiggyCandySprite::playExplosionAnimation(Callback callback) {
    (void)callback;
}
