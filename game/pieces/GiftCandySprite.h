#pragma once

#include "game/pieces/CandySprite.h"

// The gift a spider leaves.
// Kind 152.
class GiftCandySprite : public CandySprite {
public:
    bool isFixed() override;
    bool isExplodable() override;
    bool isMovable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    // A hit always counts as taken, even on a piece that has already died.
    bool explode(ExplosionReason reason) override;
};
