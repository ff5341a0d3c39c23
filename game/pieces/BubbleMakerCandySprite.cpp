/*
 * Turns a hit into a paper thrown at another cell. The paper is spawned at the maker, flies on the
 * front layer, and joins the target cell's stack and layer count only when the landing callback
 * runs.
 */
#include "game/pieces/BubbleMakerCandySprite.h"

#include "game/board/Board.h"
#include "game/level/Cell.h"
#include "game/pieces/MakerThrow.h"
#include "game/pieces/SpawnManager.h"

bool BubbleMakerCandySprite::isExplodableByNeighbor() {
    return true;
}

bool BubbleMakerCandySprite::isFixed() {
    return true;
}

bool BubbleMakerCandySprite::isExplodable() {
    return false;
}

bool BubbleMakerCandySprite::isMovable() {
    return false;
}

void BubbleMakerCandySprite::playExplosionAnimation(Callback callback) {
    (void)callback;
    Cell* target = MakerThrow::takeHit(*this, CandyBubble, false);
    if (target == nullptr || mBoard->mFrontLayer == nullptr) {
        return;
    }
    CandySprite* paper = SpawnManager::getInstance()->spawnCandySprite(CandyBubble, mBoard, 1);
    if (paper == nullptr) {
        return;
    }
    paper->setPosition(getPosition());
    mBoard->mFrontLayer->addChild(paper);
    // The callback holds plain pointers, so maker, paper and cell must all outlive the flight.
    MakerThrow::launch(*paper, *target, MakerThrow::kPaperJumpDuration,
                       [this, paper, target] { notifyNewBubbleMade(paper, target); });
}

void BubbleMakerCandySprite::notifyNewBubbleMade(CandySprite* paper, Cell* cell) {
    if (paper == nullptr || cell == nullptr) {
        return;
    }
    paper->mCell = cell;
    // Until this point the cell does not count the paper, so a second maker may have chosen it
    // too; the stack takes both.
    if (cell->mLayers) {
        cell->mLayers->push_back(paper);
    }
    ++cell->mPaperLayers;
    MakerThrow::moveToLayer(*paper, mBoard != nullptr ? mBoard->mPaperLayer : nullptr);
    // Ends the exploding state set by the base explode, so isDying() no longer reports the maker
    // because of it.
    mExploding = false;
}
