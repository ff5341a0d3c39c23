/*
 * A hit on the maker picks a target cell through MakerThrow, spawns a box at the maker's place on
 * the front layer and throws it. When the box lands, notifyNewTreeBoxMade puts it in the cell and
 * moves it to the candy layer.
 */
#include "game/pieces/TreeBoxMakerCandySprite.h"

#include "game/board/Board.h"
#include "game/level/Cell.h"
#include "game/pieces/MakerThrow.h"
#include "game/pieces/SpawnManager.h"

bool TreeBoxMakerCandySprite::isExplodableByNeighbor() {
    return true;
}

bool TreeBoxMakerCandySprite::isFixed() {
    return true;
}

bool TreeBoxMakerCandySprite::isExplodable() {
    return false;
}

bool TreeBoxMakerCandySprite::isMovable() {
    return false;
}

void TreeBoxMakerCandySprite::playExplosionAnimation(Callback callback) {
    (void)callback;
    Cell* target = MakerThrow::takeHit(*this, CandyTreeBox2, true);
    if (target == nullptr || mBoard->mFrontLayer == nullptr) {
        return;
    }
    CandySprite* box = SpawnManager::getInstance()->spawnCandySprite(CandyTreeBox2, mBoard, 1);
    if (box == nullptr) {
        return;
    }
    box->setPosition(getPosition());
    mBoard->mFrontLayer->addChild(box);
    // The cell is claimed only once there is a box to throw, so the early returns above leave no
    // claim behind.
    MakerThrow::claim(*target);
    // The callback holds plain pointers: maker, box and cell must all still exist when it runs.
    MakerThrow::launch(*box, *target, MakerThrow::kPieceJumpDuration,
                       [this, box, target] { notifyNewTreeBoxMade(box, target); });
}

void TreeBoxMakerCandySprite::notifyNewTreeBoxMade(CandySprite* box, Cell* cell) {
    if (box == nullptr || cell == nullptr) {
        return;
    }
    MakerThrow::replacePiece(*box, *cell);
    MakerThrow::moveToLayer(*box, mBoard != nullptr ? mBoard->mCandyLayer : nullptr);
}
