#pragma once

#include "game/pieces/CandySprite.h"

// The lock layer over a cell, kept in the cell's layer stack. It takes the hits meant for
// the piece under it; the first one opens it.
// Kind 155.
class WiredCandySprite : public CandySprite {
public:
    bool isFixed() override;
    bool isMovable() override;
    // Opens the cell and dies; false (the lock stays on the stack) for a dead lock.
    bool explode(ExplosionReason reason) override;
};
