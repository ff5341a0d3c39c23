#pragma once

#include "game/pieces/CandySprite.h"

// Row rocket, column rocket and bomb.
// Kinds 117-119.
class RotorBombCandySprite : public CandySprite {
public:
    bool isEffectiveToNeighbors() override;
    // Its animated look; backed lights the highlight of a special that can combine.
    void updateImage(bool backed) override;
};
