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

constexpr int kCells = Board::kRows * Board::kCols;

// Whether `cell` can be in a colour group: the board's colour search lets a neighbour in
// on these terms and on its colour alone, the same from either side.
bool inColourGroup(const Cell& cell) {
    return !cell.mIsVoid && cell.mCandy != nullptr && !cell.mIsLocked &&
           CandyKind::isColorMatching(cell.mCandyType);
}

// Gives every cell that can be in a colour group the size of its group, in one flood per
// group (0 for the other cells): what a search from any of its cells would count.
void sizeColourGroups(const Board& board, int (&sizeOf)[kCells]) {
    std::fill(std::begin(sizeOf), std::end(sizeOf), 0);
    bool seen[kCells] = {};
    int members[kCells];
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int r = 0; r < board.mRows; ++r) {
        for (int c = 0; c < board.mCols; ++c) {
            const int at = r * Board::kCols + c;
            if (seen[at] || !inColourGroup(board.mCells[r][c])) {
                continue;
            }
            const int colour = CandyKind::getColor(board.mCells[r][c].mCandyType);
            int count = 0;
            members[count++] = at;
            seen[at] = true;
            for (int i = 0; i < count; ++i) {
                const int row = members[i] / Board::kCols;
                const int col = members[i] % Board::kCols;
                for (const auto& step : steps) {
                    const int nr = row + step[0];
                    const int nc = col + step[1];
                    if (nr < 0 || nr >= board.mRows || nc < 0 || nc >= board.mCols) {
                        continue;
                    }
                    const int next = nr * Board::kCols + nc;
                    const Cell& cell = board.mCells[nr][nc];
                    if (!seen[next] && inColourGroup(cell) &&
                        CandyKind::getColor(cell.mCandyType) == colour) {
                        seen[next] = true;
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
        int colourGroupSize[kCells];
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
                    size = colourGroupSize[at];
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
