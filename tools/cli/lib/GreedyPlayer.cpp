#include "tools/cli/lib/GreedyPlayer.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "game/board/Board.h"
#include "game/level/CandyKind.h"
#include "game/level/Level.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/PlayHarness.h"

namespace {

// The board with a border of one cell all round, so that a flood needs no bounds checks.
constexpr int kPaddedCols = Board::kCols + 2;
constexpr int kPaddedCells = (Board::kRows + 2) * kPaddedCols;

int padded(int row, int col) {
    return (row + 1) * kPaddedCols + col + 1;
}

// Whether `cell` can be in a colour group: the board's colour search lets a neighbour in
// on these terms and on its colour alone, the same from either side.
bool inColourGroup(const Cell& cell) {
    return !cell.mIsVoid && cell.mCandy != nullptr && !cell.mIsLocked &&
           CandyKind::isColorMatching(cell.mCandyType);
}

// Gives every cell that can be in a colour group the size of its group, in one flood per
// group (0 for the other cells and the border): what a search from any of its cells would
// count. Indexed as padded() says.
void sizeColourGroups(const Board& board, int (&sizeOf)[kPaddedCells]) {
    // The colour of each cell that can be in a group, -1 for the rest and the border.
    int colourOf[kPaddedCells];
    std::fill(std::begin(colourOf), std::end(colourOf), -1);
    std::fill(std::begin(sizeOf), std::end(sizeOf), 0);
    for (int r = 0; r < board.mRows; ++r) {
        for (int c = 0; c < board.mCols; ++c) {
            const Cell& cell = board.mCells[r][c];
            if (inColourGroup(cell)) {
                colourOf[padded(r, c)] = CandyKind::getColor(cell.mCandyType);
            }
        }
    }
    const int steps[4] = {-kPaddedCols, kPaddedCols, -1, 1};
    int members[Board::kRows * Board::kCols];
    for (int r = 0; r < board.mRows; ++r) {
        for (int c = 0; c < board.mCols; ++c) {
            const int at = padded(r, c);
            const int colour = colourOf[at];
            if (colour < 0 || sizeOf[at] != 0) {
                continue;
            }
            // A member is marked with -1 until its group's size is known.
            int count = 0;
            members[count++] = at;
            sizeOf[at] = -1;
            for (int i = 0; i < count; ++i) {
                for (int step : steps) {
                    const int next = members[i] + step;
                    if (colourOf[next] == colour && sizeOf[next] == 0) {
                        sizeOf[next] = -1;
                        members[count++] = next;
                    }
                }
            }
            for (int i = 0; i < count; ++i) {
                sizeOf[members[i]] = count;
            }
        }
    }
}

}  // namespace

ReplayRun::Chooser GreedyPlayer::chooser(std::vector<ReplayOptions::Tap>* taps) {
    // The group list is kept from one choice to the next: a choice is made every turn.
    return [taps, group = List<CandySprite*>(90)](const PlayHarness& play,
                                                  ReplayOptions::Tap& tap) mutable {
        Board* board = play.getBoard();
        const Level* level = play.getLevel();
        // Colour groups are sized in one pass; the other pieces are searched from one by
        // one. The size found for each cell, and so the choice, is what a search from it
        // would give.
        int colourGroupSize[kPaddedCells];
        sizeColourGroups(*board, colourGroupSize);
        int best = -1;
        for (int r = 0; r < board->mRows; ++r) {
            for (int c = 0; c < board->mCols; ++c) {
                const Cell& cell = board->mCells[r][c];
                CandySprite* candy = cell.mCandy;
                if (candy == nullptr || !candy->isExplodable()) {
                    continue;
                }
                const int at = r * Board::kCols + c;
                const bool colourGroup = !cell.mIsLocked && cell.mCandyType == candy->mType &&
                                         CandyKind::isColorMatching(candy->mType);
                int size = 0;
                if (colourGroup && inColourGroup(cell)) {
                    size = colourGroupSize[padded(r, c)];
                } else {
                    group.clear();
                    group.add(candy);
                    std::fill(std::begin(board->CheckPath), std::end(board->CheckPath), 0);
                    board->CheckPath[at] = 1;
                    board->findSamePath(r, c, group);
                    if (!board->canBeExplode(group)) {
                        continue;
                    }
                    size = group.count();
                }
                // A colour piece alone does not blast (canBeExplode asks for two).
                if (colourGroup && size < 2) {
                    continue;
                }
                int score = size;
                for (int i = 0; i < level->mTargetCount; ++i) {
                    if (level->mTargetsLeft[i].count > 0 &&
                        CandyKind::countsForTarget(candy->mType, level->mTargetsLeft[i].kind)) {
                        score += 100;
                    }
                }
                if (score > best) {
                    best = score;
                    tap = {r, c};
                }
            }
        }
        if (best < 0) {
            return false;
        }
        if (taps != nullptr) {
            taps->push_back(tap);
        }
        return true;
    };
}
