#pragma once

#include "game/pieces/CandySprite.h"

// A coloured chair: hit only by blasts of its own colour.
// Kinds 91-96.
class ColorChairCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isFixed() override;
    bool isExplodable() override;
    bool isMovable() override;
    // Sends a flyer to the chair goal; the chair stays and the callback is not called.
    void playExplosionAnimation(Callback callback) override;
};
