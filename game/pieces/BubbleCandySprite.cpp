/*
 * Wears paper off a cell one hit at a time. The cell holds the layer count and its stack holds the
 * pieces, so a hit lowers the count first and then compares it with the other live papers there to
 * decide whether this piece dies.
 */
#include "game/pieces/BubbleCandySprite.h"

#include "game/board/Board.h"
#include "game/level/Cell.h"
#include "game/pieces/SpawnManager.h"

bool BubbleCandySprite::isFixed() {
    return true;
}

bool BubbleCandySprite::isMovable() {
    return false;
}

void BubbleCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
    setScale(1.2f);
}

bool BubbleCandySprite::explode(ExplosionReason reason) {
    (void)reason;
    if (mDead) {
        return false;
    }
    if (mCell != nullptr && mCell->mPaperLayers > 0) {
        --mCell->mPaperLayers;
        // Layers left that no other paper piece stands for keep this one on the cell, or
        // they could never be reached again.
        if (mCell->mPaperLayers > otherPapersOnCell()) {
            // The base explosion is skipped on this path, so the effect for the lost layer is
            // shown here.
            if (mBoard != nullptr) {
                engine::Node* effect =
                    SpawnManager::getInstance()->spawnCandyExplosionEffect(mAnimType, mType);
                if (effect != nullptr) {
                    mBoard->showEffect(effect, getPosition(), 1.0f, 1.0f);
                }
            }
            return false;
        }
    }
    // With 3 layers and one other paper, the first hit leaves 2 > 1 and the piece stays; the
    // second leaves 1, which the other paper stands for, so this one dies.
    CandySprite::explode(ReasonBlast);
    return true;
}

int BubbleCandySprite::otherPapersOnCell() const {
    if (mCell == nullptr || !mCell->mLayers) {
        return 0;
    }
    int count = 0;
    for (CandySprite* layer : *mCell->mLayers) {
        if (layer != this && layer != nullptr && layer->mType == CandyBubble && !layer->mDead) {
            ++count;
        }
    }
    return count;
}
