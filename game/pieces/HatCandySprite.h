#pragma once

#include "game/pieces/CandySprite.h"

// A coloured hat. When it dies it leaves a random changeable piece behind in its cell and
// then goes to its goal like any piece.
// Kinds 111-116.
class HatCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isExplodable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    void onDeath(bool first, bool keepCell) override;
};
