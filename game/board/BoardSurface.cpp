// The board-surface pass, run whenever the board has settled: every colour group shows the
// special its tap would make, and specials that touch show that they will combine.
#include <algorithm>
#include <iterator>

#include "game/board/Board.h"
#include "game/board/List.h"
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

// The surface pass's view of the grid for colour groups: one entry per cell with a border
// of one cell all round, so that a neighbour is one addition away and never out of range.
// An entry is the colour a neighbour joins with, or kNoColour where nothing joins (outside
// the grid, void, empty, locked, not a colour piece) or the cell is already in a group.
// Filled at the start of the pass: a group's restyling changes only its own cells, which
// are taken by then, so the entries of the cells not yet grouped stay true.
class ColourGrid {
public:
    static constexpr int kWidth = Board::kCols + 2;
    static constexpr int kSize = (Board::kRows + 2) * kWidth;
    static constexpr signed char kNoColour = -1;

    static int at(int row, int col) { return (row + 1) * kWidth + col + 1; }
    static int rowOf(int at) { return at / kWidth - 1; }
    static int colOf(int at) { return at % kWidth - 1; }

    // Fills the grid and the pass's visited marks (row * kCols + col): a cell the pass
    // groups from, an in-play colour or special piece, is unmarked; every other is marked.
    void fill(const Board& board, unsigned char* marks) {
        std::fill(std::begin(mColours), std::end(mColours), kNoColour);
        std::fill(marks, marks + Board::kRows * Board::kCols, 1);
        for (int row = 0; row < board.mRows; ++row) {
            for (int col = 0; col < board.mCols; ++col) {
                const Cell& cell = board.mCells[row][col];
                if (cell.mIsVoid) {
                    continue;
                }
                const int kind = cell.mCandyType;
                if (CandyKind::isColorMatching(kind)) {
                    marks[row * Board::kCols + col] = 0;
                    if (cell.mCandy != nullptr && !cell.mIsLocked) {
                        mColours[at(row, col)] =
                            static_cast<signed char>(CandyKind::getColor(kind));
                    }
                } else if (CandyKind::isSpecial(kind)) {
                    marks[row * Board::kCols + col] = 0;
                }
            }
        }
    }

    // The colour group of the piece at `start` (already in `group` and marked), found in the
    // order findSamePath finds it: depth first, up, down, left, right. Every cell it adds is
    // marked in `marks` as findSamePath would.
    void collect(Board& board, int start, int color, unsigned char* marks,
                 List<CandySprite*>& group) {
        mBoard = &board;
        mMarks = marks;
        mGroup = &group;
        mColour = static_cast<signed char>(color);
        mColours[start] = kNoColour;
        visit(start);
    }

private:
    void visit(int from) {
        take(from - kWidth);
        take(from + kWidth);
        take(from - 1);
        take(from + 1);
    }

    void take(int at) {
        if (mColours[at] != mColour) {
            return;
        }
        mColours[at] = kNoColour;
        const int row = rowOf(at);
        const int col = colOf(at);
        mMarks[row * Board::kCols + col] = 1;
        mGroup->add(mBoard->mCells[row][col].mCandy);
        visit(at);
    }

    signed char mColours[kSize];
    // The search under way.
    Board* mBoard = nullptr;
    unsigned char* mMarks = nullptr;
    List<CandySprite*>* mGroup = nullptr;
    signed char mColour = kNoColour;
};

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
    // A white piece shows its parent's colour already: setting white again changes nothing.
    if (candy->getColor() != engine::Color3B::WHITE) {
        candy->setColor(engine::Color3B::WHITE);
    }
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
    // The piece stands on the cell already; the cell only needs to hear of a new kind.
    if (cell->mCandyType != candy->mType) {
        cell->place(candy);
    }
    candy->setCounter(0);
    return true;
}

void Board::changeBoardSurface() {
    ColourGrid colours;
    colours.fill(*this, CheckPath);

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
            const Cell& cell = mCells[row][col];
            if (!CandyKind::isColorMatching(cell.mCandyType)) {
                findSamePath(row, col, mSurfaceList);
            } else if (!cell.mIsLocked) {
                // A lock holds its piece out of every group.
                colours.collect(*this, ColourGrid::at(row, col),
                                CandyKind::getColor(cell.mCandyType), CheckPath, mSurfaceList);
            }

            if (CandyKind::isSpecial(first->mType)) {
                const bool combines = mSurfaceList.count() >= 2;
                for (CandySprite* candy : mSurfaceList) {
                    candy->updateImage(combines);
                }
                continue;
            }

            // From the last piece back; the list is emptied for the next group.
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
