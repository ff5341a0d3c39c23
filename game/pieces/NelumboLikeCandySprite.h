#pragma once

#include "game/pieces/CandySprite.h"

// The doughnut the doughnut maker throws onto a colour piece.
// Kind 150.
class NelumboLikeCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
};
