#pragma once

#include "game/pieces/CandySprite.h"

// A coloured mushroom: hit only by blasts of its own colour.
// Kinds 61-66.
class MushRoomCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isExplodable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    // A hit always counts as taken, even on a piece that has already died.
    bool explode(ExplosionReason reason) override;
};
