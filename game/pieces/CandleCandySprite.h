#pragma once

#include "game/pieces/CandySprite.h"

// The candle, two stages. It always starts whole (177), whatever kind the level asked for;
// a hit burns it down to 176 and a second hit puts it out, unless a whole turn passes
// without a hit in between: then it grows back.
// Kinds 145, 176, 177.
class CandleCandySprite : public CandySprite {
public:
    bool initWithType(CandyAndTargetID kind, Board* board) override;
    bool isExplodableByNeighbor() override;
    bool isFixed() override;
    // Always the plain form: this kind has no backed look.
    void updateImage(bool backed) override;
    bool explode(ExplosionReason reason) override;
    // Calls endTurn for a burnt-down candle; never runs out.
    bool onTurnEnd() override;

    // The board's end-of-turn step: a burnt-down candle that was not hit during the turn
    // grows back to 177; then the turn's hit mark is cleared.
    void endTurn();
    bool wasHitThisTurn() const { return mHitThisTurn; }

private:
    bool mHitThisTurn = false;
};
