/*
 * Answers a hit by throwing out a new CandyNelumbo piece instead of dying. MakerThrow::takeHit
 * gives the target cell, the product is spawned at the maker's own position, the cell is claimed
 * and the jump begins. Only when the jump ends does notifyNewNelumboMade put the product in the
 * place of the old piece and clear mExploding.
 */
#include "game/pieces/NelumboMakerCandySprite.h"

#include "game/board/Board.h"
#include "game/level/Cell.h"
#include "game/pieces/MakerThrow.h"
#include "game/pieces/SpawnManager.h"

bool NelumboMakerCandySprite::isExplodableByNeighbor() {
    return true;
}

bool NelumboMakerCandySprite::isFixed() {
    return true;
}

bool NelumboMakerCandySprite::isExplodable() {
    return false;
}

bool NelumboMakerCandySprite::isMovable() {
    return false;
}

void NelumboMakerCandySprite::playExplosionAnimation(Callback callback) {
    (void)callback;
    Cell* target = MakerThrow::takeHit(*this, CandyNelumbo, true);
    if (target == nullptr || mBoard->mCandyLayer == nullptr) {
        return;
    }
    CandySprite* doughnut = SpawnManager::getInstance()->spawnCandySprite(CandyNelumbo, mBoard, 1);
    if (doughnut == nullptr) {
        return;
    }
    // Drawn the size of a cell, like the pieces already standing on the board.
    const engine::Size& content = doughnut->getContentSize();
    // An empty content size would mean a division by zero; a cell 80 wide and a picture 100 wide
    // give a scale of 0.8.
    if (content.width > 0 && content.height > 0) {
        doughnut->setScale(mBoard->mCellSize.width / content.width,
                           mBoard->mCellSize.height / content.height);
    }
    doughnut->setPosition(getPosition());
    mBoard->mCandyLayer->addChild(doughnut);
    MakerThrow::claim(*target);
    MakerThrow::launch(*doughnut, *target, MakerThrow::kPieceJumpDuration,
                       [this, doughnut, target] { notifyNewNelumboMade(doughnut, target); });
}

void NelumboMakerCandySprite::notifyNewNelumboMade(CandySprite* doughnut, Cell* cell) {
    if (doughnut == nullptr || cell == nullptr) {
        return;
    }
    MakerThrow::replacePiece(*doughnut, *cell);
    mExploding = false;
}
