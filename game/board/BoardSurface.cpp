// The board-surface pass, run whenever the board has settled: every colour group shows the
// special its tap would make, and specials that touch show that they will combine.
#include <algorithm>

#include "game/board/Board.h"
#include "game/level/CandyKind.h"
#include "game/pieces/CandySprite.h"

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
                addNewCandy(candy->mCell->mRow, candy->mCell->mCol,
                            static_cast<CandyAndTargetID>(mark), 0, 1);
                mSurfaceList.removeAt(i);
            }
        }
    }
    mSurfaceList.clear();
    setState(StateIdle);
}
