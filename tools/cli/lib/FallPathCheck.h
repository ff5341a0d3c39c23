#pragma once

#include <string>
#include <vector>

#include "game/level/FallPaths.h"

// Walks the fall paths of one level as the board will and says what goes wrong with
// them: more paths than the board holds, a path longer than it holds, an exit whose walk
// ends there, and playable cells that no path reaches, which are never refilled. Each
// line names a cell: "FILE: level N: "cells" (row R, column C): what".
//
// It also answers what the goals need to know about the paths. A piece that never leaves
// and never moves (a chair or a maker) seals its path below it: nothing falls past it, so
// the cells under it keep only the pieces they start with. Drop items are collected at
// the bottom of the first Width paths only, so one that rests above a portal exit, or
// above such a piece, never counts.
class FallPathCheck {
public:
    using Values = int[FallPaths::kRows][FallPaths::kCols];

    FallPathCheck(std::string prefix, std::vector<std::string>& problems);

    // `cells` and `candies` as read from the level (candies may be null when they could
    // not be read); `height` x `width` is the play area, already known to fit the grid.
    void check(const Values& cells, const Values* candies, int height, int width);

    // After `check`: why a drop item standing on (row, col) can never fall out at the
    // bottom, or empty when it can.
    std::string dropStuck(int row, int col) const;
    // Whether a drop item entering at the top of some path can fall out at its bottom.
    bool dropsEnterAndLeave() const;
    // Whether any path is ever refilled: false when a sealing piece tops every path.
    bool anyRefill() const;

private:
    void cellProblem(const Cell& cell, const std::string& text);
    void checkPathCount(const FallPaths& paths);
    void checkCuts(const FallPaths& paths);
    void checkDeadEnds(const FallPaths& paths);
    void checkUnreached(const FallPaths& paths, const Values* candies);
    // A piece that never leaves and never moves: it seals its path below it.
    bool seals(const Cell& cell) const;
    // The lowest sealing piece below step `step` of path `path`, or null.
    const Cell* sealBelow(int path, int step) const;

    std::string mPrefix;
    std::vector<std::string>& mProblems;
    FallPaths::Grid mGrid;
    FallPaths mPaths;
    bool mBuilt = false;
    // Piece kinds as placed; 0 where unknown or random.
    int mKinds[FallPaths::kRows][FallPaths::kCols] = {};
    int mHeight = 0;
    int mWidth = 0;
};
