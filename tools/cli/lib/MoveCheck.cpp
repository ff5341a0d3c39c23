#include "tools/cli/lib/MoveCheck.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/board/Board.h"
#include "game/level/Level.h"
#include "game/shell/PlayHarness.h"
#include "tools/cli/lib/ReplayRun.h"

namespace {

// Each wait for a tap, tries the cells one by one (a refused tap costs nothing) until one
// is played; gives up once every cell was refused in a row or enough taps were played.
ReplayRun::Chooser everyCellInTurn(int maxTaps) {
    struct Scan {
        int next = 0;
        int refusedInARow = 0;
        int movesLeft = -1;
        int played = 0;
    };
    auto scan = std::make_shared<Scan>();
    return [scan, maxTaps](const PlayHarness& play, ReplayOptions::Tap& tap) {
        const Board* board = play.getBoard();
        const Level* level = play.getLevel();
        const int cells = board != nullptr ? board->mRows * board->mCols : 0;
        if (cells <= 0 || level == nullptr) {
            return false;
        }
        // A move spent since the last call: the last tap was played.
        if (scan->movesLeft >= 0 && level->mMovesLeft < scan->movesLeft) {
            ++scan->played;
            scan->refusedInARow = 0;
        }
        scan->movesLeft = level->mMovesLeft;
        if (scan->played >= maxTaps || scan->refusedInARow >= cells) {
            return false;
        }
        tap.row = scan->next / board->mCols;
        tap.col = scan->next % board->mCols;
        scan->next = (scan->next + 1) % cells;
        ++scan->refusedInARow;
        return true;
    };
}

}  // namespace

std::string MoveCheck::check(const std::string& text, int number) {
    // The plays run without art; what they log about it is of no interest here.
    std::vector<std::string> log;
    engine::LogSink previous =
        engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    int lostWithoutATap = 0;
    for (int seed = 1; seed <= kPlays; ++seed) {
        ReplayRun::Result result;
        std::string error;
        const bool played =
            ReplayRun::play("", text, number, static_cast<unsigned>(seed), kMaxFrames,
                            everyCellInTurn(kTapsPerPlay), result, error);
        if (!played || result.tapsApplied > 0 || result.outcome != "lost") {
            break;
        }
        ++lostWithoutATap;
    }
    engine::setLogSink(previous);
    if (lostWithoutATap < kPlays) {
        return "";
    }
    return "the board never offers a move: " + std::to_string(kPlays) + " of " +
           std::to_string(kPlays) + " short plays (seeds 1 to " + std::to_string(kPlays) +
           ") were lost before any tap could be played";
}
