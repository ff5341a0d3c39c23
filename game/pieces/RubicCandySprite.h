#pragma once

#include "game/pieces/CandySprite.h"

// The rubic: destroys every piece of its colour when it fires.
// Kinds 51-56.
class RubicCandySprite : public CandySprite {
public:
    bool isEffectiveToNeighbors() override;
    // Its animated look; backed lights the highlight of a special that can combine.
    void updateImage(bool backed) override;
};
