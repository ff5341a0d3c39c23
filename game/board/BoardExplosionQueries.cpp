// The neighbour queries and whole-board scans that build blast groups. Their visiting order
// is the order in which a group's pieces explode, so the sweeps go outward from the centre.
#include <algorithm>

#include "game/board/Board.h"
#include "game/board/ExplosionRules.h"
#include "game/level/CandyKind.h"
#include "game/pieces/CandySprite.h"

namespace {

// Two cells each way from the centre gives a square of 5 by 5, so at most 25 pieces.
constexpr int kBigCrossReach = 2;

}  // namespace

// Returns 1 when the piece was added and 0 otherwise, so the sweeps below can sum the results.
// Coordinates off the board are allowed and count as 0, which lets those sweeps run past an edge
// without checks of their own. The delay and flag arguments have no effect.
int Board::addAliveCandyAt(int row, int col, List<CandySprite*>& list, bool unique, float delay,
                           bool flag) {
    (void)delay;
    (void)flag;
    if (row < 0 || row >= mRows || col < 0 || col >= mCols) {
        return 0;
    }
    const Cell& cell = mCells[row][col];
    CandySprite* candy = cell.mCandy;
    if (candy == nullptr || candy->mDead || candy->mExploding || candy->mMoving || cell.mReserved) {
        return 0;
    }
    // The sweeps below pass false because each visits a cell at most once; a piece the caller had
    // already put in the list is then not filtered out.
    if (unique && list.contains(candy)) {
        return 0;
    }
    list.add(candy);
    return 1;
}

int Board::getAliveCandiesAtRow(int row, int col, List<CandySprite*>& list, bool withCentre,
                                float delay, bool flag) {
    if (row < 0 || row >= mRows) {
        return 0;
    }
    int added = withCentre ? addAliveCandyAt(row, col, list, false, delay, flag) : 0;
    // The distance to the farther edge, so both sides are covered: with 9 columns and col 2 it is
    // max(2, 6) = 6, and from i = 3 on the left side falls off the board and adds nothing.
    const int reach = std::max(col, mCols - 1 - col);
    for (int i = 1; i <= reach; ++i) {
        added += addAliveCandyAt(row, col - i, list, false, delay, flag);
        added += addAliveCandyAt(row, col + i, list, false, delay, flag);
    }
    return added;
}

int Board::getAliveCandiesAtCol(int row, int col, List<CandySprite*>& list, bool withCentre,
                                float delay, bool flag) {
    if (col < 0 || col >= mCols) {
        return 0;
    }
    int added = withCentre ? addAliveCandyAt(row, col, list, false, delay, flag) : 0;
    const int reach = std::max(row, mRows - 1 - row);
    for (int i = 1; i <= reach; ++i) {
        added += addAliveCandyAt(row - i, col, list, false, delay, flag);
        added += addAliveCandyAt(row + i, col, list, false, delay, flag);
    }
    return added;
}

// The centre piece is not collected. A bomb that fires does not need it, since
// explodeCandyByFunction explodes the bomb itself after queueing this group.
int Board::getAliveCandiesAtCross(int row, int col, List<CandySprite*>& list) {
    // The four sides first, then the corners.
    const int around[][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    int added = 0;
    for (const auto& d : around) {
        added += addAliveCandyAt(row + d[0], col + d[1], list, false, 0, false);
    }
    return added;
}

// Unlike the other sweeps this one runs row by row from the lowest row and column, and the centre
// piece is included in its turn.
int Board::getAliveCandiesAtBigCross(int row, int col, List<CandySprite*>& list) {
    int added = 0;
    for (int r = row - kBigCrossReach; r <= row + kBigCrossReach; ++r) {
        for (int c = col - kBigCrossReach; c <= col + kBigCrossReach; ++c) {
            added += addAliveCandyAt(r, c, list, false, 0, false);
        }
    }
    return added;
}

// Only dead pieces are skipped here, so moving or exploding ones and those in reserved cells are
// listed too. The filter sees the piece type, and an empty filter accepts everything.
int Board::getAliveCandies(const std::function<bool(int)>& filter, List<CandySprite*>& list) {
    int added = 0;
    for (int row = 0; row < mRows; ++row) {
        for (int col = 0; col < mCols; ++col) {
            CandySprite* candy = mCells[row][col].mCandy;
            if (candy == nullptr || candy->mDead || (filter && !filter(candy->mType))) {
                continue;
            }
            list.add(candy);
            ++added;
        }
    }
    return added;
}

namespace {

// The live, resting pieces of the board that pass `filter`, in board order; drop items
// left out when `withoutDropItems`.
int collectAlive(Board& board, const std::function<bool(CandySprite*)>& filter,
                 List<CandySprite*>& list, bool withoutDropItems) {
    int added = 0;
    for (int row = 0; row < board.mRows; ++row) {
        for (int col = 0; col < board.mCols; ++col) {
            const Cell& cell = board.mCells[row][col];
            CandySprite* candy = cell.mCandy;
            // The null test must come first, and the filter comes last so it is only called with a
            // piece that passed the rest. Unlike addAliveCandyAt, mMoving is not tested.
            if (candy == nullptr || (withoutDropItems && CandyKind::isDropItem(candy->mType)) ||
                candy->mDead || candy->mExploding || cell.mReserved || (filter && !filter(candy))) {
                continue;
            }
            list.add(candy);
            ++added;
        }
    }
    return added;
}

}  // namespace

// Drop items never reach the filter; fireRubic gathers its targets this way.
int Board::getAliveCandies2(const std::function<bool(CandySprite*)>& filter,
                            List<CandySprite*>& list) {
    return collectAlive(*this, filter, list, true);
}

// Drop items are offered to the filter as well, so a caller that does not want them must reject
// them there.
int Board::getAliveCandies3(const std::function<bool(CandySprite*)>& filter,
                            List<CandySprite*>& list) {
    return collectAlive(*this, filter, list, false);
}
