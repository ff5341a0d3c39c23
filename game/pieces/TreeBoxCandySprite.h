#pragma once

#include "game/pieces/CandySprite.h"

// The box, two strengths; drawn a little smaller than its cell.
// Kinds 120, 121.
class TreeBoxCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isFixed() override;
    bool isExplodable() override;
    void updateImage(bool backed) override;
    // The first hit cracks the box, the second breaks it and frees the cell.
    bool explode(ExplosionReason reason) override;
};
