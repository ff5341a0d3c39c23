#include "game/pieces/HatCandySprite.h"

#include "game/board/Board.h"
#include "game/level/CandyTables.h"
#include "game/level/Cell.h"
#include "game/level/Math.h"

bool HatCandySprite::isExplodableByNeighbor() {
    return true;
}

bool HatCandySprite::isExplodable() {
    return false;
}

void HatCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

void HatCandySprite::onDeath(bool first, bool keepCell) {
    (void)first;
    (void)keepCell;
    Cell* cell = mCell;
    if (mBoard != nullptr && cell != nullptr) {
        int kind = changleableCandyID[Math::random(kChangeableCandyCount)];
        // The hat steps off first: the board would otherwise take the new piece's place
        // for a replacement of the hat and let go of the hat a second time.
        if (cell->mCandy == this) {
            cell->clear();
        }
        // A cell another piece has moved into since keeps that piece.
        if (cell->mCandy == nullptr) {
            mBoard->addNewCandy(cell->mRow, cell->mCol, static_cast<CandyAndTargetID>(kind), 0, 1);
        }
    }
    mDead = true;
    finishDeath(false, false);
}
