#pragma once

#include <string>
#include <vector>

#include "game/level/FallPaths.h"

// Walks the fall paths of one level as the board will and says what goes wrong with
// them: more paths than the board holds, a path longer than it holds, an exit whose walk
// ends there, and playable cells that no path reaches, which are never refilled. Each
// line names a cell: "FILE: level N: "cells" (row R, column C): what".
class FallPathCheck {
public:
    using Values = int[FallPaths::kRows][FallPaths::kCols];

    FallPathCheck(std::string prefix, std::vector<std::string>& problems);

    // `cells` and `candies` as read from the level (candies may be null when they could
    // not be read); `height` x `width` is the play area, already known to fit the grid.
    void check(const Values& cells, const Values* candies, int height, int width);

private:
    void cellProblem(const Cell& cell, const std::string& text);
    void checkPathCount(const FallPaths& paths);
    void checkCuts(const FallPaths& paths);
    void checkDeadEnds(const FallPaths& paths);
    void checkUnreached(const FallPaths& paths, const Values* candies);

    std::string mPrefix;
    std::vector<std::string>& mProblems;
    FallPaths::Grid mGrid;
    int mHeight = 0;
    int mWidth = 0;
};
