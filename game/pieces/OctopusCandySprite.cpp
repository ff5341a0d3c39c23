/*
 * Lays CandyBubble sprites as paper around a fixed piece when its death plays. The explode
 * override leaves the work to the base class and changes only the answer, which is true whatever
 * the base returned. The death itself is the common one, and coverWithPaper then decides for each
 * position by itself whether paper may lie there.
 */
#include "game/pieces/OctopusCandySprite.h"
#include "game/level/CandyKind.h"

#include <utility>

#include "game/board/Board.h"
#include "game/level/Cell.h"
#include "game/pieces/SpawnManager.h"

bool OctopusCandySprite::isFixed() {
    return true;
}

bool OctopusCandySprite::isExplodable() {
    return false;
}

void OctopusCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool OctopusCandySprite::explode(ExplosionReason reason) {
    CandySprite::explode(reason);
    return true;
}

void OctopusCandySprite::playExplosionAnimation(Callback callback) {
    // The death takes the octopus off its cell; where it stood is needed afterwards.
    Cell* cell = mCell;
    CandySprite::playExplosionAnimation(std::move(callback));
    mExploding = false;
    if (cell == nullptr || mBoard == nullptr) {
        return;
    }
    // Nine positions, the octopus's own included; at row 0, column 0 five of them fall outside the
    // board and coverWithPaper drops them.
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            coverWithPaper(cell->mRow + dr, cell->mCol + dc);
        }
    }
}

void OctopusCandySprite::coverWithPaper(int row, int col) {
    Board* board = mBoard;
    if (row < 0 || row >= board->mRows || row >= Board::kRows || col < 0 || col >= board->mCols ||
        col >= Board::kCols || board->mPaperLayer == nullptr) {
        return;
    }
    Cell& cell = board->mCells[row][col];
    if (cell.mIsVoid || cell.mPaperLayers > 0 || CandyKind::isPermanent(cell.mCandyType)) {
        return;
    }
    CandySprite* paper = SpawnManager::getInstance()->spawnCandySprite(CandyBubble, board, 1);
    if (paper == nullptr) {
        return;
    }
    paper->setPosition(cell.mPosition);
    if (cell.mLayers) {
        cell.mLayers->push_back(paper);
    }
    paper->mCell = &cell;
    // The raised count makes a later octopus skip this cell.
    ++cell.mPaperLayers;
    board->mPaperLayer->addChild(paper);
}
