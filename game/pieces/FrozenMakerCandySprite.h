#pragma once

#include "game/pieces/CandySprite.h"

// The frozen maker: never destroyed and never changed by a hit; the board spreads frozen
// pieces from it.
// Kind 171.
class FrozenMakerCandySprite : public CandySprite {
public:
    bool isFixed() override;
    bool isExplodable() override;
    bool isMovable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    // Takes every hit and stays as it is.
    bool explode(ExplosionReason reason) override;
    void playExplosionAnimation(Callback callback) override;
};
