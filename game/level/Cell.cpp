/*
 * Unpacks the level file's two numbers for a square into cell fields by decimal position. Both
 * initialisers clear the place and neighbour links before decoding, and differ only in whether the
 * cell gets a layer stack.
 */
#include "game/level/Cell.h"

#include <cstdlib>

bool Cell::init() {
    resetPlace();
    mLayers = std::make_shared<LayerList>();
    mLayers->reserve(kLayerCapacity);
    return true;
}

void Cell::resetPlace() {
    mRow = -1;
    mCol = -1;
    mUp = mLeft = mRight = mDown = nullptr;
    mColumnRank = 0;
    mColumnIndex = 0;
    mFrozenFacing = 1;
}

bool Cell::initWithValue(int row, int col, int cellValue, int pieceValue) {
    if (!init()) {
        return false;
    }
    decode(row, col, cellValue, pieceValue);
    return true;
}

void Cell::initForRecord(int row, int col, int cellValue, int pieceValue) {
    resetPlace();
    mLayers.reset();
    decode(row, col, cellValue, pieceValue);
}

void Cell::decode(int row, int col, int cellValue, int pieceValue) {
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
        // For example, 2013 gives kind 3, in-portal 2 and out-portal 1.
        mPortalIn = cellValue / 1000;
        mPortalOut = (cellValue / 10) % 100;
    }
    mCellValue = cellValue;

    // For example, 213005 gives parameter 2 and q 13005: locked, piece kind 5, and one paper layer
    // from 3005 / 3000.
    mCandyParam = pieceValue / 100000;
    int q = pieceValue % 100000;
    mIsLocked = q > 9999;
    mCandyType = q % 1000;
    mPaperLayers = (q % 10000) / 3000;

    bool chocolate = mCandyType >= CandyChoco1 && mCandyType <= CandyChoco5;
    // Paper is not counted here, so the result is 0 to 2.
    mBlockCount = (mIsLocked ? 1 : 0) + (chocolate ? 1 : 0);
}

bool Cell::isNeighbor(const Cell* other) const {
    if (other == nullptr) {
        return false;
    }
    // Diagonal cells are at distance 2 and a cell is at 0 from itself, so neither passes.
    return std::abs(mRow - other->mRow) + std::abs(mCol - other->mCol) == 1;
}
