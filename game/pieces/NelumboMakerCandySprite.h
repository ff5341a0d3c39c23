#pragma once

#include "game/pieces/CandySprite.h"

// The doughnut maker: a permanent piece that puts a doughnut on a colour piece when hit.
// Kind 142.
class NelumboMakerCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isFixed() override;
    bool isExplodable() override;
    bool isMovable() override;
    // Each hit throws one product; the maker stays and the callback is not called.
    void playExplosionAnimation(Callback callback) override;
    // The doughnut has landed on `cell` and takes the place of the piece there.
    virtual void notifyNewNelumboMade(CandySprite* doughnut, Cell* cell);
};
