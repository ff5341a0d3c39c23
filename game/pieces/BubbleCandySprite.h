#pragma once

#include "game/pieces/CandySprite.h"

// The paper layer. It covers a cell from the cell's layer stack and never stands on it,
// so the board does not ask its properties; drawn larger than the cell to cover it.
// One paper piece stands for all the paper layers of its cell (mPaperLayers): each hit
// takes one layer, and the piece goes with the last layer it stands for.
// Kind 156.
class BubbleCandySprite : public CandySprite {
public:
    bool isFixed() override;
    bool isMovable() override;
    void updateImage(bool backed) override;
    // True when the piece is used up and leaves the cell's stack; false for a dead piece
    // and for a hit that leaves layers this piece still stands for.
    bool explode(ExplosionReason reason) override;

private:
    // Other live paper pieces on the same cell (two makers' papers can land on one cell).
    int otherPapersOnCell() const;
};
