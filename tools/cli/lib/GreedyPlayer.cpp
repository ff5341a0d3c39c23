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

// Gives group `id` to every cell the last group search marked: the cells its pieces were
// found on, one each. When a piece does not stand where its cell says (or two share one),
// every mark is read instead.
void labelGroup(const Board& board, const List<CandySprite*>& group, int id, int* groupOf) {
    const Cell* first = &board.mCells[0][0];
    for (int i = 0; i < group.count(); ++i) {
        const Cell* cell = group[i]->mCell;
        const std::ptrdiff_t at = cell - first;
        if (cell == nullptr || at < 0 || at >= Board::kRows * Board::kCols ||
            cell->mCandy != group[i] || board.CheckPath[at] == 0 || groupOf[at] == id) {
            for (int j = 0; j < Board::kRows * Board::kCols; ++j) {
                if (board.CheckPath[j] != 0) {
                    groupOf[j] = id;
                }
            }
            return;
        }
        groupOf[at] = id;
    }
}

}  // namespace

ReplayRun::Chooser GreedyPlayer::chooser(std::vector<ReplayOptions::Tap>* taps) {
    // The group list is kept from one choice to the next: a choice is made every turn.
    return [taps, group = List<CandySprite*>(90)](const PlayHarness& play,
                                                  ReplayOptions::Tap& tap) mutable {
        Board* board = play.getBoard();
        const Level* level = play.getLevel();
        // Colour pieces group with the same colour alone, both ways, so every unlocked colour
        // piece of one group finds the same group: its size is searched once per group. The
        // group found from each cell, and so the choice, is what a search from it would give.
        int groupOf[Board::kRows * Board::kCols];
        std::fill(std::begin(groupOf), std::end(groupOf), -1);
        std::vector<int> groupSizes;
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
                if (colourGroup && groupOf[at] >= 0) {
                    size = groupSizes[static_cast<size_t>(groupOf[at])];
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
                    if (colourGroup) {
                        const int id = static_cast<int>(groupSizes.size());
                        groupSizes.push_back(size);
                        labelGroup(*board, group, id, groupOf);
                    }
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
