#pragma once

#include "game/pieces/CandySprite.h"

// The chair: a permanent piece that counts a goal each time it is hit.
// Kind 135.
class ChairCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isFixed() override;
    bool isExplodable() override;
    bool isMovable() override;
    // Sends a flyer to the chair goal; the chair stays and the callback is not called.
    void playExplosionAnimation(Callback callback) override;
};
