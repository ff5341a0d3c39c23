/*
 * Obstacles with several strengths share these steps, which rely on their kinds being consecutive
 * numbers. With weakest kind 120, a hit on 121 makes it 120, and the next hit frees the cell and
 * kills the piece.
 */
#include "game/pieces/StrengthLadder.h"

#include "game/board/Board.h"
#include "game/level/Cell.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"

void StrengthLadder::stepDown(CandySprite& piece, int weakerKind, bool withEffect) {
    if (withEffect && piece.mBoard != nullptr) {
        // The effect is spawned before setKind, because it is chosen by the kind the piece still
        // has.
        engine::Node* effect =
            SpawnManager::getInstance()->spawnCandyExplosionEffect(piece.mAnimType, piece.mType);
        if (effect != nullptr) {
            piece.mBoard->showEffect(effect, piece.getPosition(), 1.0f, 1.0f);
        }
    }
    setKind(piece, weakerKind);
}

void StrengthLadder::setKind(CandySprite& piece, int kind) {
    piece.setType(static_cast<CandyAndTargetID>(kind));
    piece.updateImage(false);
}

void StrengthLadder::releaseHold(Cell* cell) {
    if (cell != nullptr && cell->mBlockCount > 0) {
        --cell->mBlockCount;
    }
}

void StrengthLadder::hit(CandySprite& piece, int weakestKind, ExplosionReason reason) {
    if (piece.mType <= weakestKind) {
        // A dead piece has let go already.
        if (!piece.mDead) {
            releaseHold(piece.mCell);
        }
        // The qualified call skips virtual dispatch; a piece whose own explode calls hit would
        // otherwise recurse without end.
        piece.CandySprite::explode(reason);
        return;
    }
    stepDown(piece, piece.mType - 1, true);
}
