#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/ExplosionReason.h"

class CandySprite;

// One square of the 10 x 9 grid: its place, the layers covering it, its portal numbers and
// the piece standing on it. The level record holds the decoded cells; the board copies
// them and links the copies to their neighbours.
class Cell {
public:
    using LayerList = std::vector<CandySprite*>;

    int mRow = -1;
    int mCol = -1;
    int mColumnRank = 0;
    int mColumnIndex = 0;
    bool mIsVoid = false;
    bool mReserved = false;
    int mPaperLayers = 0;
    bool mIsLocked = false;
    bool mDropEntryMark = false;
    bool mDropExitMark = false;
    int mPortalIn = 0;
    int mPortalOut = 0;
    int mCellValue = 0;
    int mCandyType = CandyNone;
    int mCandyParam = 0;
    Cell* mUp = nullptr;
    Cell* mLeft = nullptr;
    Cell* mRight = nullptr;
    Cell* mDown = nullptr;
    CandySprite* mCandy = nullptr;
    Cell* mPortalPartner = nullptr;
    int mBlockCount = 0;
    int mRankFromBottom = 0;
    engine::Vec2 mPosition;
    // Paper piece first, lock on top. Shared on purpose: the board's copy of a cell and the
    // level record's cell see the same stack, and it lives as long as either of them. A
    // record's cell has none until a board plays it.
    std::shared_ptr<LayerList> mLayers;
    CandySprite* mCandyBeforeMove = nullptr;
    int mFrozenFacing = 1;

    static constexpr int kLayerCapacity = 5;

    bool init();
    // Decodes one "cells" value and one "candies" value of the level file.
    bool initWithValue(int row, int col, int cellValue, int pieceValue);
    // initWithValue for a level record's cell, which has no layer stack of its own: the
    // board that plays the record gives each cell the stack it shares with the board's copy
    // (every board builds fresh stacks, so one made here would only be thrown away).
    void initForRecord(int row, int col, int cellValue, int pieceValue);

    // The piece of this cell died: the topmost layer takes the hit. Returns whether the
    // layer piece reported a hit (it is then taken off the stack).
    bool onCandyExplosion(ExplosionReason reason);
    // A piece of kind `kind` was blasted next to this cell.
    void onNeighborCandyExplosion(int kind);
    // Passes this cell's blast to its four neighbours: up, left, down, right.
    void propagateToNeighbors();
    void resetForMove() { mCandyBeforeMove = mCandy; }
    // `piece` stands on this cell now (null: none), and mCandyType is its kind. The only
    // ways the board changes what stands on a cell; a piece that changes kind tells its
    // cell through syncKind.
    void place(CandySprite* piece);
    void clear() { place(nullptr); }
    void syncKind();
    bool isNeighbor(const Cell* other) const;

private:
    // What init sets but the layer stack.
    void resetPlace();
    void decode(int row, int col, int cellValue, int pieceValue);
};
