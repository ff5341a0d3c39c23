#include "game/level/Cell.h"

#include <cstdlib>

bool Cell::init() {
    mRow = -1;
    mCol = -1;
    mUp = mLeft = mRight = mDown = nullptr;
    mLayers = std::make_shared<LayerList>();
    mLayers->reserve(kLayerCapacity);
    mColumnRank = 0;
    mColumnIndex = 0;
    mFrozenFacing = 1;
    return true;
}

bool Cell::initWithValue(int row, int col, int cellValue, int pieceValue) {
    if (!init()) {
        return false;
    }
    mRow = row;
    mCol = col;

    // A void cell has no markers and no portals whatever its other digits say.
    int kind = cellValue % 10;
    mIsVoid = kind == 1;
    mDropEntryMark = false;
    mDropExitMark = false;
    mPortalIn = 0;
    mPortalOut = 0;
    if (!mIsVoid) {
        mDropEntryMark = kind == 3;
        mDropExitMark = kind == 4;
        mPortalIn = cellValue / 1000;
        mPortalOut = (cellValue / 10) % 100;
    }
    mCellValue = cellValue;

    mCandyParam = pieceValue / 100000;
    int q = pieceValue % 100000;
    mIsLocked = q > 9999;
    mCandyType = q % 1000;
    mPaperLayers = (q % 10000) / 3000;

    bool chocolate = mCandyType >= CandyChoco1 && mCandyType <= CandyChoco5;
    mBlockCount = (mIsLocked ? 1 : 0) + (chocolate ? 1 : 0);
    return true;
}

bool Cell::isNeighbor(const Cell* other) const {
    if (other == nullptr) {
        return false;
    }
    return std::abs(mRow - other->mRow) + std::abs(mCol - other->mCol) == 1;
}
