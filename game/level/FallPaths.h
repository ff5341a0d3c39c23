#pragma once

#include <vector>

#include "game/level/Cell.h"

// The fall paths of a board: lists of cells, from the bottom up, along which pieces fall
// (over void cells and through portals) and at whose top new pieces enter. They follow
// from the cells alone, so the board and the level checker walk the very same paths.
//
// Paths are made in two passes over the columns. First one path per column from its
// lowest playable cell; then one more above every portal exit, for the cells that are fed
// from above rather than through the portal. A walk stops below a portal entrance, jumps
// from an exit to its entrance (both cells count) and goes on above the entrance.
//
// The board stores at most kMaxPaths paths of at most kMaxLength cells. What does not fit,
// and where a walk ended for want of an entrance, is kept so that it can be reported.
class FallPaths {
public:
    static constexpr int kRows = 10;
    static constexpr int kCols = 9;
    static constexpr int kMaxPaths = 18;
    static constexpr int kMaxLength = 10;
    using Grid = Cell[kRows][kCols];

    // A path that did not fit in kMaxLength cells.
    struct Cut {
        const Cell* start;  // its lowest cell
        const Cell* last;   // the last cell it keeps
    };

    // Links every portal exit (a cell with an exit number and no entrance number) to each
    // entrance of its number, both ways, over the whole grid. Where several cells share a
    // number, the one linked last in reading order is the partner that stays.
    static void linkPortals(Grid& cells);

    // Walks the paths of the `rows` x `cols` play area of `cells`, whose portals are
    // already linked. False, with no paths, when the area does not fit the grid.
    bool build(Grid& cells, int rows, int cols);

    int count() const { return mCount; }
    int length(int path) const;
    // Cell `step` (0 the lowest) of path `path`; null past its end.
    Cell* at(int step, int path) const;

    // The paths the layout asks for, kept or not.
    int wanted() const { return mWanted; }
    // The lowest cell of the first path past kMaxPaths; null when every path fits.
    const Cell* firstDropped() const { return mFirstDropped; }
    const std::vector<Cut>& cuts() const { return mCuts; }
    // Exits at which a walk ended because no entrance inside the play area feeds them,
    // each once, in the order the walks met them.
    const std::vector<const Cell*>& deadEnds() const { return mDeadEnds; }
    // Whether a kept path holds `cell`.
    bool holds(const Cell& cell) const;

private:
    void rankColumns(Grid& cells);
    // Starts a path at rank `rank` of column `col`, or notes that it does not fit.
    void start(int col, int rank);
    // Walks up from rank `rank` of column `col` into path `path`; false when it appended
    // nothing.
    bool walk(int col, int rank, int path);
    // The entrance a walk through `exit` comes out of; null when there is none in play.
    const Cell* usableEntrance(const Cell& exit) const;
    void noteDeadEnd(const Cell* exit);

    int mRows = 0;
    int mCols = 0;
    // Playable cells of each column from the bottom up, and each cell's rank in them.
    Cell* mColumns[kCols][kRows] = {};
    int mColumnCounts[kCols] = {};
    int mRanks[kRows][kCols] = {};

    Cell* mPaths[kMaxLength][kMaxPaths] = {};
    int mLengths[kMaxPaths] = {};
    int mCount = 0;
    int mWanted = 0;
    const Cell* mFirstDropped = nullptr;
    std::vector<Cut> mCuts;
    std::vector<const Cell*> mDeadEnds;
};
