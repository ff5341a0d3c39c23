#pragma once

#include "game/pieces/CandySprite.h"

// The frozen piece. It faces where it spreads (mFacing); a hit stops the spreading for the
// rest of the turn.
// Kind 172.
class FrozenCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor() override;
    bool isFixed() override;
    bool isExplodable() override;
    bool isMovable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    // A hit always counts as taken, even on a piece that has already died.
    bool explode(ExplosionReason reason) override;
    void playExplosionAnimation(Callback callback) override;
};
