// The cell operations that reach the pieces. They are kept apart from Cell.cpp so that a
// program using only the level data (the level checker) links without the piece classes.
#include "game/level/Cell.h"

#include "game/level/CandyKind.h"
#include "game/level/CellPiece.h"

bool Cell::onCandyExplosion(ExplosionReason reason) {
    if (!mIsLocked && mPaperLayers <= 0) {
        return false;
    }
    if (!mLayers || mLayers->empty()) {
        return false;
    }
    CandySprite* topSprite = mLayers->back();
    CellPiece* top = asCellPiece(topSprite);
    if (top == nullptr) {
        return false;
    }
    bool hit = top->explode(reason);
    // Only the layer that took the hit comes off, even if its explode touched the stack.
    if (hit && !mLayers->empty() && mLayers->back() == topSprite) {
        mLayers->pop_back();
    }
    return hit;
}

void Cell::onNeighborCandyExplosion(int kind) {
    if (mIsLocked || mCandy == nullptr) {
        return;
    }
    if (CandyKind::isColoredObstacle(mCandyType) &&
        CandyKind::getColor(mCandyType) != CandyKind::getColor(kind)) {
        return;
    }
    CellPiece* piece = asCellPiece(mCandy);
    if (piece == nullptr || piece->isDying() || !piece->isExplodableByNeighbor() ||
        piece->getPropagating()) {
        return;
    }
    piece->setPropagating(true);
    piece->explode(ReasonNeighbor);
}

void Cell::propagateToNeighbors() {
    Cell* order[] = {mUp, mLeft, mDown, mRight};
    for (Cell* neighbor : order) {
        if (neighbor != nullptr) {
            neighbor->onNeighborCandyExplosion(mCandyType);
        }
    }
}

void Cell::place(CandySprite* piece) {
    mCandy = piece;
    syncKind();
}

void Cell::syncKind() {
    CellPiece* piece = mCandy != nullptr ? asCellPiece(mCandy) : nullptr;
    mCandyType = piece != nullptr ? piece->getKind() : CandyNone;
}
