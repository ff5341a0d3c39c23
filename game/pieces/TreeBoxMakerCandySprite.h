#pragma once

#include "game/pieces/CandySprite.h"

// The box maker: a permanent piece that puts a box on a colour piece when hit.
// Kind 146.
class TreeBoxMakerCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isFixed() override;
    bool isExplodable() override;
    bool isMovable() override;
    // Each hit throws one product; the maker stays and the callback is not called.
    void playExplosionAnimation(Callback callback) override;
    // The box has landed on `cell` and takes the place of the piece there.
    virtual void notifyNewTreeBoxMade(CandySprite* box, Cell* cell);
};
