#include "tools/cli/lib/GreedyPlayer.h"

#include <algorithm>
#include <iterator>

#include "game/board/Board.h"
#include "game/level/CandyKind.h"
#include "game/level/Level.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/PlayHarness.h"

ReplayRun::Chooser GreedyPlayer::chooser(std::vector<ReplayOptions::Tap>* taps) {
    return [taps](const PlayHarness& play, ReplayOptions::Tap& tap) {
        Board* board = play.getBoard();
        const Level* level = play.getLevel();
        int best = -1;
        for (int r = 0; r < board->mRows; ++r) {
            for (int c = 0; c < board->mCols; ++c) {
                CandySprite* candy = board->mCells[r][c].mCandy;
                if (candy == nullptr || !candy->isExplodable()) {
                    continue;
                }
                List<CandySprite*> group(90);
                group.add(candy);
                std::fill(std::begin(board->CheckPath), std::end(board->CheckPath), 0);
                board->CheckPath[r * Board::kCols + c] = 1;
                board->findSamePath(r, c, group);
                if (!board->canBeExplode(group)) {
                    continue;
                }
                int score = group.count();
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
