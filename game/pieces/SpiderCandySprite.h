#pragma once

#include "game/pieces/CandySprite.h"

// The spider, two lives. A blast from anywhere but a tap takes one life; the second time it
// dies and leaves one gift for the gift goal. A tapped spider is the board's business.
// Kinds 139, 140.
class SpiderCandySprite : public CandySprite {
public:
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    bool explode(ExplosionReason reason) override;

private:
    // Sends one gift from `world` (where the spider stood) to the first open gift goal.
    void sendGift(const engine::Vec2& world);
};
