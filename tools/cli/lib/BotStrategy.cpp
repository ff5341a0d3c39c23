/*
 * Turns the board's current state into one tap. choose() asks groupsOf() for the groups a tap
 * would blast and then takes one, by a draw or by the highest value. The groups come from the
 * board's own search, which uses the board's CheckPath marks, so listing them overwrites those
 * marks even though the harness is passed as const. Goals are read from the level's mTargetsLeft,
 * so the choice follows what is still open at that moment.
 */
#include "tools/cli/lib/BotStrategy.h"

#include <algorithm>
#include <iterator>

#include "game/board/Board.h"
#include "game/level/CandyKind.h"
#include "game/level/Cell.h"
#include "game/level/Level.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/PlayHarness.h"

namespace {

// A goal whose count has reached 0 no longer matches, so pieces it used to want stop adding to a
// group's value.
bool servesGoal(const Level& level, int kind) {
    for (int i = 0; i < level.mTargetCount && i < Level::kMaxTargets; ++i) {
        if (level.mTargetsLeft[i].count > 0 &&
            CandyKind::countsForTarget(kind, level.mTargetsLeft[i].kind)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Compares with nameOf(), so each spelling is written once; the match is exact, and `kind` stays
// untouched on failure.
bool BotStrategy::parseKind(const std::string& name, Kind& kind) {
    for (Kind k : {Kind::Random, Kind::Greedy, Kind::Goals}) {
        if (name == nameOf(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

const char* BotStrategy::nameOf(Kind kind) {
    switch (kind) {
        case Kind::Random:
            return "random";
        case Kind::Greedy:
            return "greedy";
        default:
            return "goals";
    }
}

std::vector<BotStrategy::Group> BotStrategy::groupsOf(const PlayHarness& play) {
    std::vector<Group> groups;
    Board* board = play.getBoard();
    const Level* level = play.getLevel();
    if (board == nullptr || level == nullptr) {
        return groups;
    }
    bool seen[Board::kRows][Board::kCols] = {};
    for (int r = 0; r < board->mRows; ++r) {
        for (int c = 0; c < board->mCols; ++c) {
            CandySprite* candy = board->mCells[r][c].mCandy;
            // `seen` holds cells of groups already listed, so a group is found from its first cell
            // and skipped from the others.
            if (seen[r][c] || candy == nullptr || !candy->isExplodable()) {
                continue;
            }
            // The board's own group search, as a tap on the cell runs it.
            List<CandySprite*> members(Board::kRows * Board::kCols);
            // The search starts from a list and marks that already hold the first piece. Marks
            // left by the previous search must be cleared, and the index steps by kCols, not by
            // the level's mCols.
            members.add(candy);
            std::fill(std::begin(board->CheckPath), std::end(board->CheckPath), 0);
            board->CheckPath[r * Board::kCols + c] = 1;
            board->findSamePath(r, c, members);
            // A refused group leaves `seen` unset, so its other pieces still get a search of their
            // own.
            if (!board->canBeExplode(members)) {
                continue;
            }
            bool inGroup[Board::kRows][Board::kCols] = {};
            Group group{r, c, members.count(), candy->mType, CandyKind::isSpecial(candy->mType),
                        0, 0};
            for (int i = 0; i < members.count(); ++i) {
                const Cell* cell = members.get(i)->mCell;
                if (cell == nullptr) {
                    continue;
                }
                seen[cell->mRow][cell->mCol] = true;
                inGroup[cell->mRow][cell->mCol] = true;
                if (servesGoal(*level, members.get(i)->mType)) {
                    ++group.goalPieces;
                }
            }
            // An obstacle touching two pieces of the group counts once.
            bool counted[Board::kRows][Board::kCols] = {};
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (int gr = 0; gr < board->mRows; ++gr) {
                for (int gc = 0; gc < board->mCols; ++gc) {
                    if (!inGroup[gr][gc]) {
                        continue;
                    }
                    for (const auto& step : steps) {
                        const int nr = gr + step[0];
                        const int nc = gc + step[1];
                        if (nr < 0 || nr >= board->mRows || nc < 0 || nc >= board->mCols ||
                            inGroup[nr][nc] || counted[nr][nc]) {
                            continue;
                        }
                        const Cell& next = board->mCells[nr][nc];
                        if (!next.mIsVoid && next.mCandy != nullptr &&
                            servesGoal(*level, next.mCandyType)) {
                            counted[nr][nc] = true;
                            ++group.goalNeighbours;
                        }
                    }
                }
            }
            groups.push_back(group);
        }
    }
    return groups;
}

// Only the random kind draws from mRandom; the others depend on the board alone. Without a group,
// `tap` is left as it was.
bool BotStrategy::choose(const PlayHarness& play, ReplayOptions::Tap& tap) {
    const std::vector<Group> groups = groupsOf(play);
    if (groups.empty()) {
        return false;
    }
    const Group* pick = &groups.front();
    if (mKind == Kind::Random) {
        std::uniform_int_distribution<size_t> any(0, groups.size() - 1);
        pick = &groups[any(mRandom)];
    } else {
        long best = -1;
        for (const Group& group : groups) {
            // The weights add up and are no strict ranking: 3 pieces with one goal piece give 1003
            // and beat 9 pieces with two goal neighbours (809), but three such neighbours (1200)
            // outweigh one goal piece.
            long value = group.size;
            if (mKind == Kind::Goals) {
                // What a goal counts first, then obstacles hit, then specials, then size.
                value += 1000L * group.goalPieces + 400L * group.goalNeighbours +
                         (group.special ? 300 : 0);
            }
            // Strictly greater, so on a tie the first group in row-major order wins.
            if (value > best) {
                best = value;
                pick = &group;
            }
        }
    }
    tap = ReplayOptions::Tap{pick->row, pick->col};
    return true;
}
