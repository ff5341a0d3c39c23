#pragma once

#include "game/pieces/CandySprite.h"

// A plain colour piece, marked or not. Its tapped blast spreads to the neighbours, and
// it shows the backed form when the board asks for it.
// Kinds 1-46 and every kind without a class of its own.
class ColorCandySprite : public CandySprite {
public:
    bool isEffectiveToNeighbors() override;
};
