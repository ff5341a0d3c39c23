#pragma once

#include "game/pieces/CandySprite.h"

// A drop item: never blasted; gravity collects it at the bottom of its fall path.
// Kinds 127-134.
class DropCandySprite : public CandySprite {
public:
    bool isExplodable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
};
