// The board-surface pass, run whenever the board has settled: every colour group shows the
// special its tap would make, and specials that touch show that they will combine.
#include <algorithm>

#include "game/board/Board.h"
#include "game/level/CandyKind.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"

namespace {

// The mark a colour group of `size` pieces of colour `color` carries. The tens digit is
// the special a tap would make: 1 row rocket, 2 column rocket, 3 bomb, 4 rubic.
int markKind(int size, int color) {
    if (size >= 10) {
        return CandyColorRubicMark + color;
    }
    if (size >= 7) {
        return CandyColorBombMark + color;
    }
    if (size == 6) {
        return CandyColorRocketV + color;
    }
    if (size == 5) {
        return CandyColorRocketH + color;
    }
    return color;
}

}  // namespace

bool Board::restylePiece(CandySprite* candy, CandyAndTargetID kind) {
    Cell* cell = candy->mCell;
    if (cell == nullptr || cell->mCandy != candy || mCandyLayer == nullptr ||
        candy->getParent() != mCandyLayer) {
        return false;
    }
    // Most settles leave most groups as they were: a piece that already has this kind's
    // picture, and nothing running or added on it, looks as a new one would.
    const bool sameLook = candy->mType == kind && candy->getChildrenCount() == 0 &&
                          candy->getNumberOfRunningActions() == 0;
    if (!sameLook) {
        if (SpawnManager::getCandyClassNumber(candy->mType) !=
            SpawnManager::getCandyClassNumber(kind)) {
            return false;
        }
        // What removing the old piece from the board stopped.
        candy->stopMoving();
        candy->cleanup();
    }
    // What a new piece starts with.
    candy->mAnimType = AnimDie;
    candy->mPath = nullptr;
    candy->mExploding = false;
    candy->mDead = false;
    candy->mTargetIndex = 0;
    candy->mPropagating = false;
    candy->mFacing = 1;
    candy->setOpacity(255);
    candy->setColor(engine::Color3B::WHITE);
    if (!sameLook) {
        candy->initWithType(kind, this);
    }
    candy->setRotation(0);
    candy->setVisible(true);
    if (mBlurMode) {
        setBlur(candy, true);
        if (!mBlurredCandies.contains(candy)) {
            mBlurredCandies.add(candy);
        }
    }
    // Drawn after the pieces that kept their kind, as a new piece would be: pieces of one
    // sheet then stay together, which keeps them in few draw calls. The pass reorders them
    // all at its end.
    mRestyled.push_back(candy);
    candy->setPosition(getCellPos(static_cast<float>(cell->mRow), static_cast<float>(cell->mCol)));
    fitToCell(candy);
    cell->place(candy);
    candy->setCounter(0);
    return true;
}

void Board::changeBoardSurface() {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const Cell& cell = mCells[row][col];
            const bool inPlay = row < mRows && col < mCols && !cell.mIsVoid;
            const bool grouped = CandyKind::isColorMatching(cell.mCandyType) ||
                                 CandyKind::isSpecial(cell.mCandyType);
            CheckPath[row * kCols + col] = inPlay && grouped ? 0 : 1;
        }
    }

    for (int row = 0; row < mRows; ++row) {
        for (int col = 0; col < mCols; ++col) {
            if (CheckPath[row * kCols + col] != 0) {
                continue;
            }
            CheckPath[row * kCols + col] = 1;
            CandySprite* first = mCells[row][col].mCandy;
            if (first == nullptr) {
                continue;
            }
            mSurfaceList.clear();
            mSurfaceList.add(first);
            findSamePath(row, col, mSurfaceList);

            if (CandyKind::isSpecial(first->mType)) {
                const bool combines = mSurfaceList.count() >= 2;
                for (CandySprite* candy : mSurfaceList) {
                    candy->updateImage(combines);
                }
                continue;
            }

            const int mark = markKind(mSurfaceList.count(), CandyKind::getColor(first->mType));
            for (int i = mSurfaceList.count() - 1; i >= 0; --i) {
                CandySprite* candy = mSurfaceList[i];
                if (CandyKind::isTimebomb(candy->mType) || CandyKind::isJewel(candy->mType) ||
                    candy->mCell == nullptr) {
                    continue;
                }
                if (!restylePiece(candy, static_cast<CandyAndTargetID>(mark))) {
                    if (CandySprite* dealt =
                            addNewCandy(candy->mCell->mRow, candy->mCell->mCol,
                                        static_cast<CandyAndTargetID>(mark), 0, 1)) {
                        mRestyled.push_back(dealt);
                    }
                }
                mSurfaceList.removeAt(i);
            }
        }
    }
    mSurfaceList.clear();
    if (mCandyLayer != nullptr) {
        mCandyLayer->reorderChildrenLast(mRestyled, 0);
    }
    mRestyled.clear();
    setState(StateIdle);
}
