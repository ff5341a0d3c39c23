/*
 * Switches the candle between its two stages and lets only the second hit reach the base
 * explosion. The hit mark links explode with the end-of-turn step.
 */
#include "game/pieces/CandleCandySprite.h"

#include "game/pieces/StrengthLadder.h"

bool CandleCandySprite::initWithType(CandyAndTargetID kind, Board* board) {
    (void)kind;
    return CandySprite::initWithType(CandyCandleStage2, board);
}

bool CandleCandySprite::isExplodableByNeighbor() {
    return true;
}

bool CandleCandySprite::isFixed() {
    return true;
}

void CandleCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool CandleCandySprite::explode(ExplosionReason reason) {
    // Set before the stage changes: a candle hit in turn 1 stays at 176 through that turn's end
    // and regrows only after an unhit turn 2.
    mHitThisTurn = true;
    if (mType == CandyCandleStage2) {
        StrengthLadder::setKind(*this, CandyCandleStage1);
        return true;
    }
    CandySprite::explode(reason);
    return true;
}

void CandleCandySprite::endTurn() {
    // A candle already put out must not grow back while its death is under way.
    if (mType == CandyCandleStage1 && !mHitThisTurn && !isDying()) {
        StrengthLadder::setKind(*this, CandyCandleStage2);
    }
    mHitThisTurn = false;
}

bool CandleCandySprite::onTurnEnd() {
    if (mType == CandyCandleStage1) {
        endTurn();
    }
    return false;
}
