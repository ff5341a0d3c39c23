#pragma once

#include "game/pieces/ColorCandySprite.h"

// A colour piece that is itself a collectable: it counts only for the jewel goals.
// Kinds 101-106.
class JewelCandySprite : public ColorCandySprite {
public:
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    // The base death, but the jewel flies only to the jewel goal of its colour and keeps
    // its picture on the way.
    void onDeath(bool first, bool keepCell) override;
};
