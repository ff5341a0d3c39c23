/*
 * Compresses each column to its playable cells, then climbs those lists to collect the cells that
 * pieces fall through. build clears the old result, ranks the columns and calls start for each
 * path; start does the counting and hands the climb to walk, which crosses portals through
 * usableEntrance. linkPortals has to run on the same grid first, since build only reads the
 * partners. The stored paths point into the caller's cells, so the grid must stay in place while
 * they are used.
 */
#include "game/level/FallPaths.h"

#include <algorithm>

#include "game/level/Level.h"

static_assert(FallPaths::kRows == Level::kRows && FallPaths::kCols == Level::kCols,
              "fall paths are walked over the level's grid");

void FallPaths::linkPortals(Grid& cells) {
    Cell* entrances[kRows * kCols] = {};
    Cell* exits[kRows * kCols] = {};
    int entranceCount = 0;
    int exitCount = 0;
    for (auto& row : cells) {
        for (Cell& cell : row) {
            // Cleared first, so that linking a changed grid again leaves no partner from the last
            // time.
            cell.mPortalPartner = nullptr;
            if (cell.mPortalIn > 0) {
                entrances[entranceCount++] = &cell;
            } else if (cell.mPortalOut > 0) {
                exits[exitCount++] = &cell;
            }
        }
    }
    for (int i = 0; i < exitCount; ++i) {
        for (int j = 0; j < entranceCount; ++j) {
            // Later matches overwrite earlier ones. With one exit numbered 1 and entrances A and
            // then B of that number, the exit ends up with B, while A and B both point at the
            // exit.
            if (exits[i]->mPortalOut == entrances[j]->mPortalIn) {
                exits[i]->mPortalPartner = entrances[j];
                entrances[j]->mPortalPartner = exits[i];
            }
        }
    }
}

bool FallPaths::build(Grid& cells, int rows, int cols) {
    for (auto& step : mPaths) {
        std::fill(std::begin(step), std::end(step), nullptr);
    }
    std::fill(std::begin(mLengths), std::end(mLengths), 0);
    mCount = 0;
    mWanted = 0;
    mFirstDropped = nullptr;
    mCuts.clear();
    mDeadEnds.clear();
    mRows = rows;
    mCols = cols;
    if (rows < 1 || rows > kRows || cols < 1 || cols > kCols) {
        mRows = 0;
        mCols = 0;
        return false;
    }
    rankColumns(cells);

    for (int col = 0; col < mCols; ++col) {
        if (mColumnCounts[col] > 0) {
            start(col, 0);
        }
    }
    for (int col = 0; col < mCols; ++col) {
        for (int rank = 1; rank < mColumnCounts[col]; ++rank) {
            const Cell* cell = mColumns[col][rank];
            const Cell* below = mColumns[col][rank - 1];
            // Only a plain cell resting on an exit starts an extra path. In a column that reads
            // plain, exit, plain from the bottom, the first path leaves through the exit at rank
            // 1, so the cell at rank 2 needs a path of its own.
            if (cell->mPortalIn == 0 && cell->mPortalOut == 0 && below->mPortalOut > 0) {
                start(col, rank);
            }
        }
    }
    return true;
}

void FallPaths::rankColumns(Grid& cells) {
    for (int col = 0; col < kCols; ++col) {
        mColumnCounts[col] = 0;
        std::fill(std::begin(mColumns[col]), std::end(mColumns[col]), nullptr);
    }
    for (auto& row : mRanks) {
        std::fill(std::begin(row), std::end(row), -1);
    }
    for (int col = 0; col < mCols; ++col) {
        for (int row = mRows - 1; row >= 0; --row) {
            Cell& cell = cells[row][col];
            if (cell.mIsVoid) {
                continue;
            }
            // Rows are numbered from the top, so the scan starts at the lowest one. With rows 0 to
            // 4 and row 3 void, row 4 gets rank 0, row 2 gets rank 1 and row 3 keeps -1.
            mRanks[row][col] = mColumnCounts[col];
            mColumns[col][mColumnCounts[col]++] = &cell;
        }
    }
}

void FallPaths::start(int col, int rank) {
    const Cell* first = mColumns[col][rank];
    // A column whose lowest cell is an entrance gives an empty path, which is not a path.
    const bool empty = first->mPortalIn > 0;
    if (!empty) {
        ++mWanted;
    }
    if (mCount < kMaxPaths) {
        // After an empty walk mCount stays put, and the next path reuses the slot.
        if (walk(col, rank, mCount)) {
            ++mCount;
        }
    } else if (!empty && mFirstDropped == nullptr) {
        mFirstDropped = first;
    }
}

bool FallPaths::walk(int col, int rank, int path) {
    int& length = mLengths[path];
    length = 0;
    auto append = [&](Cell* cell) {
        // This cap also ends walks that go round in circles: an entrance directly below its own
        // exit leads straight back to that exit.
        if (length >= kMaxLength) {
            return false;
        }
        mPaths[length++][path] = cell;
        return true;
    };
    const Cell* first = mColumns[col][rank];
    bool full = false;
    while (true) {
        Cell* cell = mColumns[col][rank];
        // Only an entrance met from below stops the walk. One reached by a jump is appended
        // further down and passed at once.
        if (cell->mPortalIn > 0) {
            break;
        }
        if (!append(cell)) {
            full = true;
            break;
        }
        if (cell->mPortalOut > 0) {
            const Cell* entrance = usableEntrance(*cell);
            // New pieces then enter at the exit from above.
            if (entrance == nullptr) {
                noteDeadEnd(cell);
                break;
            }
            col = entrance->mCol;
            rank = mRanks[entrance->mRow][entrance->mCol];
            if (!append(mColumns[col][rank])) {
                full = true;
                break;
            }
            ++rank;
        } else {
            ++rank;
        }
        if (rank >= mColumnCounts[col]) {
            break;
        }
    }
    if (full) {
        // A walk is full only when one more cell was due, so a path of exactly kMaxLength cells is
        // not reported, and length - 1 is a valid step here.
        mCuts.push_back(Cut{first, mPaths[length - 1][path]});
    }
    return length > 0;
}

const Cell* FallPaths::usableEntrance(const Cell& exit) const {
    const Cell* partner = exit.mPortalPartner;
    if (partner == nullptr || partner->mRow < 0 || partner->mRow >= mRows || partner->mCol < 0 ||
        partner->mCol >= mCols) {
        return nullptr;
    }
    // Only a playable cell of this very grid can be walked on from.
    const int rank = mRanks[partner->mRow][partner->mCol];
    // Portals are linked over the whole grid, so a partner can be void (rank -1). The pointer
    // comparison also turns down a partner at the same position in another grid.
    if (rank < 0 || mColumns[partner->mCol][rank] != partner) {
        return nullptr;
    }
    return partner;
}

void FallPaths::noteDeadEnd(const Cell* exit) {
    if (std::find(mDeadEnds.begin(), mDeadEnds.end(), exit) == mDeadEnds.end()) {
        mDeadEnds.push_back(exit);
    }
}

int FallPaths::length(int path) const {
    return path >= 0 && path < mCount ? mLengths[path] : 0;
}

Cell* FallPaths::at(int step, int path) const {
    // length gives 0 for a path number out of range, so this test covers both indexes.
    if (step < 0 || step >= length(path)) {
        return nullptr;
    }
    return mPaths[step][path];
}

bool FallPaths::holds(const Cell& cell) const {
    for (int path = 0; path < mCount; ++path) {
        for (int step = 0; step < mLengths[path]; ++step) {
            if (mPaths[step][path] == &cell) {
                return true;
            }
        }
    }
    return false;
}
