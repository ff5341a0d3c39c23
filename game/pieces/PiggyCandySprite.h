#pragma once

#include "game/pieces/CandySprite.h"

// The piggy bank, three strengths. The weakest one does not die like other pieces: its own
// effect carries it to the piggy goal (PiggyEnding).
// Kinds 136-138.
class PiggyCandySprite : public CandySprite {
public:
    bool isExplodable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    bool explode(ExplosionReason reason) override;
    // It never plays the common death: it leaves through its ending.
    void playExplosionAnimation(Callback callback) override;
};
