#pragma once

#include "game/pieces/CandySprite.h"

// Coloured chocolate: hit only by blasts of its own colour.
// Kinds 71-76.
class ColorChocoCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isFixed() override;
    bool isExplodable() override;
    bool isMovable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    // A hit always counts as taken, even on a piece that has already died.
    bool explode(ExplosionReason reason) override;
};
