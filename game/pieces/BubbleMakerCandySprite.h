#pragma once

#include "game/pieces/CandySprite.h"

// The paper maker: a permanent piece that covers another cell with paper when hit.
// Kind 143.
class BubbleMakerCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isFixed() override;
    bool isExplodable() override;
    bool isMovable() override;
    // Each hit throws one product; the maker stays and the callback is not called.
    void playExplosionAnimation(Callback callback) override;
    // The paper has landed on `cell`: it covers it from the top of its layer stack.
    virtual void notifyNewBubbleMade(CandySprite* paper, Cell* cell);
};
