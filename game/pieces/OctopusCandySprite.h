#pragma once

#include "game/pieces/CandySprite.h"

// The octopus: reached only by specials and boosters. When it dies it covers its 3 x 3 block
// with paper, skipping cells that have paper already and the permanent pieces' cells.
// Kind 144.
class OctopusCandySprite : public CandySprite {
public:
    bool isFixed() override;
    bool isExplodable() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    // A hit always counts as taken, even on a piece that has already died.
    bool explode(ExplosionReason reason) override;
    // The common death, then the paper.
    void playExplosionAnimation(Callback callback) override;

private:
    void coverWithPaper(int row, int col);
};
