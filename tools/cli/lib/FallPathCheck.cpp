/*
 * Rebuilds a level's fall paths from its raw numbers and appends a line for each thing wrong with
 * them. check() fills mGrid, mKinds and mPaths, and dropStuck(), dropsEnterAndLeave() and
 * anyRefill() read them afterwards, so it has to run first. Along a path, step 0 is the bottom and
 * the last step the top; the sealing logic rests on that order.
 */
#include "tools/cli/lib/FallPathCheck.h"

#include <utility>

#include "game/level/CandyKind.h"

namespace {

// Row and column are the grid's own indices, counted from 0.
std::string place(const Cell& cell) {
    return "row " + std::to_string(cell.mRow) + ", column " + std::to_string(cell.mCol);
}

}  // namespace

// Keeps a reference to `problems`, so the list must outlive this object.
FallPathCheck::FallPathCheck(std::string prefix, std::vector<std::string>& problems)
    : mPrefix(std::move(prefix)), mProblems(problems) {}

void FallPathCheck::cellProblem(const Cell& cell, const std::string& text) {
    mProblems.push_back(mPrefix + "\"cells\" (" + place(cell) + "): " + text);
}

void FallPathCheck::check(const Values& cells, const Values* candies, int height, int width) {
    mHeight = height;
    mWidth = width;
    // Decoded exactly as the game decodes them, so the walk below is the board's walk.
    for (int r = 0; r < FallPaths::kRows; ++r) {
        for (int c = 0; c < FallPaths::kCols; ++c) {
            // The grid gets 0 as its piece value; pieces are decoded in a scratch cell and only
            // their kind is kept, in mKinds. The whole grid is decoded, not just the play area,
            // because a portal's partner may lie outside it.
            mGrid[r][c].initWithValue(r, c, cells[r][c], 0);
            Cell piece;
            piece.initWithValue(r, c, 0, candies != nullptr ? (*candies)[r][c] : 0);
            mKinds[r][c] = piece.mCandyType;
        }
    }
    FallPaths::linkPortals(mGrid);
    FallPaths& paths = mPaths;
    mBuilt = paths.build(mGrid, height, width);
    // Without paths there is nothing to report here, and the queries fall back on fixed answers:
    // dropStuck() gives an empty reason, dropsEnterAndLeave() false and anyRefill() true.
    if (!mBuilt) {
        return;
    }
    checkPathCount(paths);
    checkCuts(paths);
    checkDeadEnds(paths);
    checkUnreached(paths, candies);
}

void FallPathCheck::checkPathCount(const FallPaths& paths) {
    const Cell* first = paths.firstDropped();
    if (first == nullptr) {
        return;
    }
    // With two paths more than kMaxPaths, `dropped` is 2 and the line says "the 2 starting here
    // and after".
    const int dropped = paths.wanted() - FallPaths::kMaxPaths;
    cellProblem(*first, "the level needs " + std::to_string(paths.wanted()) +
                            " fall paths, more than the " + std::to_string(FallPaths::kMaxPaths) +
                            " the board holds; " +
                            (dropped == 1 ? std::string("the one starting here is left out")
                                          : "the " + std::to_string(dropped) +
                                                " starting here and after are left out"));
}

void FallPathCheck::checkCuts(const FallPaths& paths) {
    for (const FallPaths::Cut& cut : paths.cuts()) {
        cellProblem(*cut.start, "the fall path starting here is longer than " +
                                    std::to_string(FallPaths::kMaxLength) +
                                    " cells (does a portal lead back into itself?); it is cut "
                                    "after " +
                                    place(*cut.last));
    }
}

void FallPathCheck::checkDeadEnds(const FallPaths& paths) {
    for (const Cell* exit : paths.deadEnds()) {
        // An exit without any entrance of its number in play is reported with the portal
        // numbers already. What is left is an exit linked past the entrance in play to one
        // outside it, which is the last of its number in reading order.
        const Cell* partner = exit->mPortalPartner;
        bool entranceInPlay = false;
        for (int r = 0; r < mHeight; ++r) {
            for (int c = 0; c < mWidth; ++c) {
                // Any entrance of the same number inside the play area will do, even though the
                // exit is linked to another one.
                entranceInPlay = entranceInPlay || mGrid[r][c].mPortalIn == exit->mPortalOut;
            }
        }
        if (partner == nullptr || !entranceInPlay) {
            continue;
        }
        const std::string number = std::to_string(exit->mPortalOut);
        cellProblem(*exit, "portal exit " + number + " leads to entrance " + number + " at " +
                               place(*partner) +
                               ", the last of that number but outside the Height x Width play "
                               "area; the fall path ends at the exit");
    }
}

void FallPathCheck::checkUnreached(const FallPaths& paths, const Values* candies) {
    for (int r = 0; r < mHeight; ++r) {
        for (int c = 0; c < mWidth; ++c) {
            const Cell& cell = mGrid[r][c];
            if (cell.mIsVoid || paths.holds(cell)) {
                continue;
            }
            // A piece that never leaves its cell needs no refill.
            if (candies != nullptr && (*candies)[r][c] > 0 &&
                CandyKind::isPermanent((*candies)[r][c] % 100000 % 1000)) {
                // The two remainders keep the last three digits of the value: 203007 gives 3007,
                // then 7, and that kind is tested.
                continue;
            }
            cellProblem(cell, "on no fall path, so it is never refilled");
        }
    }
}

// Looks the piece up in mKinds by the cell's own position, since the cells of mGrid were decoded
// without pieces.
bool FallPathCheck::seals(const Cell& cell) const {
    return !cell.mIsVoid && CandyKind::isPermanent(mKinds[cell.mRow][cell.mCol]);
}

// Step `step` itself is not looked at: with 3, steps 0, 1 and 2 are. Passing the path's length
// therefore covers the whole path, top included.
const Cell* FallPathCheck::sealBelow(int path, int step) const {
    for (int s = 0; s < step; ++s) {
        const Cell* cell = mPaths.at(s, path);
        if (cell != nullptr && seals(*cell)) {
            return cell;
        }
    }
    return nullptr;
}

// Goes through every path holding the cell, since a single open one is enough for an empty answer.
// Otherwise the first reason found is returned.
std::string FallPathCheck::dropStuck(int row, int col) const {
    if (!mBuilt) {
        return "";
    }
    const Cell* target = &mGrid[row][col];
    std::string why;
    for (int path = 0; path < mPaths.count(); ++path) {
        for (int step = 0; step < mPaths.length(path); ++step) {
            if (mPaths.at(step, path) != target) {
                continue;
            }
            const Cell* seal = sealBelow(path, step);
            // The board collects drop items at the bottom of the first Width paths only.
            if (path < mWidth && seal == nullptr) {
                return "";
            }
            // A reason is already noted, but the walk goes on because a later path may still let
            // the item out.
            if (!why.empty()) {
                continue;
            }
            if (seal != nullptr) {
                why = "piece " + std::to_string(mKinds[seal->mRow][seal->mCol]) + " at " +
                      place(*seal) + " stands below it on its fall path and never leaves or moves";
                continue;
            }
            // A path past the first Width starts right above a portal exit, which its
            // portal feeds; nothing falls into it from above.
            const Cell* bottom = mPaths.at(0, path);
            // Only the first cell below that is not void decides. With the bottom in row 4, row 5
            // void and an exit in row 6, the exit is named; if row 6 holds no exit, the message
            // gives the path number instead.
            const Cell* exit = nullptr;
            for (int r = bottom->mRow + 1; r < mHeight && exit == nullptr; ++r) {
                const Cell& below = mGrid[r][bottom->mCol];
                if (!below.mIsVoid) {
                    exit = below.mPortalOut > 0 ? &below : nullptr;
                    break;
                }
            }
            // Paths are numbered from 1 in the message: with Width 9, index 9 is reported as
            // number 10.
            why = exit != nullptr ? "it rests above the portal exit at " + place(*exit) +
                                        ", which only its portal fills, so it never falls on"
                                  : "its fall path is number " + std::to_string(path + 1) +
                                        ", and drop items leave only at the bottom of the "
                                        "first " +
                                        std::to_string(mWidth) + " (Width) paths";
        }
    }
    return why.empty() ? "it stands on no fall path" : why;
}

// One path among the first Width without any sealing piece is enough. If the paths were not built
// the loop never runs and the answer is false.
bool FallPathCheck::dropsEnterAndLeave() const {
    for (int path = 0; mBuilt && path < mWidth && path < mPaths.count(); ++path) {
        if (sealBelow(path, mPaths.length(path)) == nullptr) {
            return true;
        }
    }
    return false;
}

// Only the top cell matters, because a seal further down still lets the cells above it refill.
// Unbuilt paths count as refilled, so that a failed build is not taken for a sealed board.
bool FallPathCheck::anyRefill() const {
    for (int path = 0; mBuilt && path < mPaths.count(); ++path) {
        const Cell* top = mPaths.at(mPaths.length(path) - 1, path);
        if (top != nullptr && !seals(*top)) {
            return true;
        }
    }
    return !mBuilt;
}
