#pragma once

#include "game/pieces/CandySprite.h"

// The swap piggy: it trades places with a neighbour every turn, and one hit sends it to its
// goal the way a piggy bank goes (PiggyEnding).
// Kind 157.
class SwapPiggyCandySprite : public CandySprite {
public:
    bool isExplodable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    bool explode(ExplosionReason reason) override;
    // It never plays the common death: it leaves through its ending.
    void playExplosionAnimation(Callback callback) override;
};
