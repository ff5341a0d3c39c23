#pragma once

#include "game/pieces/CandySprite.h"

// Chocolate, five strengths; it holds its cell.
// Kinds 122-126.
class ChocoCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isFixed() override;
    bool isExplodable() override;
    bool isMovable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    // Each hit takes one strength; the weakest piece lets go of its cell and dies.
    bool explode(ExplosionReason reason) override;
};
