// Gravity and refill: after every wave of explosions pieces fall along the fall paths
// (over void cells and through portals) and new pieces enter at the top of each path.
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "game/board/Board.h"
#include "game/board/CandyList.h"
#include "game/board/CandyPath.h"
#include "game/level/CandyKind.h"
#include "game/level/LevelManager.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"

namespace {

// Moves a time bomb that falls in gives the player.
constexpr int kNewTimebombMoves = 30;

// The effect type that plays nothing: collected drop items leave quietly.
constexpr ExplosionAnimType kAnimQuiet = static_cast<ExplosionAnimType>(7);

// Whether a cell of fall path `path` is empty: without one the path has nothing to move or
// fill.
bool pathHasEmptyCell(const Board& board, int path) {
    for (int step = 0; step < board.mPathLengths[path]; ++step) {
        if (board.mPaths[step][path]->mCandy == nullptr) {
            return true;
        }
    }
    return false;
}

// A piece that may fall, or be passed over when the room below is counted. A piece sent
// earlier in the same pass (paths can share a cell) already has its way and holds its place.
bool fallsFreely(const Cell* cell) {
    return cell->mCandy != nullptr && cell->mCandy->isMovable() && !cell->mCandy->mMoving &&
           cell->mBlockCount == 0;
}

// One pass over every fall path. Scratch state shared by all paths of the pass.
class DropPass {
public:
    explicit DropPass(Board& board) : mBoard(board) {}

    void run() {
        for (int path = 0; path < mBoard.mPathCount; ++path) {
            mLength = mBoard.mPathLengths[path];
            mPath = path;
            // A path without an empty cell has nothing to move or fill. Asked as each path
            // comes, since a piece sent down an earlier path may leave a shared cell empty.
            if (mLength <= 0 || !pathHasEmptyCell(mBoard, path)) {
                continue;
            }
            // Counted before anything moves: the empty cells below the first piece that
            // holds its place.
            const int refill = countRefill();
            fall();
            this->refill(refill);
        }
    }

    bool refilled() const { return mRefilled; }

private:
    Cell* at(int step) const { return mBoard.mPaths[step][mPath]; }

    int countRefill() const {
        int empty = 0;
        for (int step = mLength - 1; step >= 0; --step) {
            const Cell* cell = at(step);
            if (cell->mCandy == nullptr) {
                ++empty;
            } else if (!fallsFreely(cell)) {
                break;
            }
        }
        return empty;
    }

    // Plans the way of a piece that starts in row `startRow` above step `from` (or on it)
    // and falls to step `to`: down to each portal entrance it crosses, out one row above the
    // entrance's exit, and on, as often as the path goes through a portal.
    void planRoute(int startRow, int from, int to) {
        std::vector<Step>& forward = mForward;
        forward.clear();
        int row = startRow;
        for (int step = from; step > to; --step) {
            const Cell* entrance = at(step);
            if (step < 1 || entrance->mPortalIn <= 0) {
                continue;
            }
            const Cell* exit = at(step - 1);
            if (entrance->mRow > row) {
                forward.push_back({CandyPath::StepFall, entrance->mRow - row});
            }
            forward.push_back({CandyPath::StepTeleport, exit->mRow * Board::kCols + exit->mCol});
            row = exit->mRow - 1;
        }
        forward.push_back({CandyPath::StepFall, at(to)->mRow - row});
        // The path is run last step first.
        for (auto it = forward.rbegin(); it != forward.rend(); ++it) {
            mSteps.addStep(it->kind, it->count);
        }
    }

    // Walks the path up once. `gap` is the number of empty cells below step j, counted
    // down to the first piece that holds its place: a piece that falls lands on the lowest
    // of them and leaves its own cell empty, so the gap above it stays as it was.
    void fall() {
        int gap = 0;
        for (int j = 0; j < mLength; ++j) {
            Cell* from = at(j);
            if (from->mCandy == nullptr) {
                ++gap;
                continue;
            }
            if (!fallsFreely(from)) {
                gap = 0;
                continue;
            }
            if (gap == 0) {
                continue;
            }
            Cell* to = at(j - gap);
            planRoute(from->mRow, j, j - gap);
            CandySprite* candy = from->mCandy;
            const bool withSound = !mSoundUsed;
            mSoundUsed = true;
            send(candy, to, withSound);
            from->clear();
        }
    }

    void refill(int count) {
        if (count <= 0) {
            return;
        }
        mRefilled = true;
        Cell* top = at(mLength - 1);
        const float cellHeight = mBoard.mCellSize.height;
        for (int l = 0; l < count; ++l) {
            CandySprite* candy = spawnNewCandy();
            if (candy == nullptr) {
                continue;
            }
            candy->setPosition(top->mPosition +
                               engine::Vec2(0, static_cast<float>(l + 1) * cellHeight));
            Cell* to = at(mLength - count + l);
            // It starts l + 1 rows above the top of the path.
            planRoute(top->mRow - l - 1, mLength - 1, mLength - count + l);
            // New pieces take the landing sound only until a falling piece has had it.
            send(candy, to, l == 0 && !mSoundUsed);
        }
    }

    CandySprite* spawnNewCandy() {
        if (mBoard.mSpawnManager == nullptr || mBoard.mLevel == nullptr) {
            return nullptr;
        }
        auto kind = static_cast<CandyAndTargetID>(mBoard.mLevel->generateNewDropCandy());
        if (CandyKind::isLayer(kind)) {
            if (!mBoard.mLayerSourceReported) {
                mBoard.mLayerSourceReported = true;
                engine::log(
                    "%s: level %d: the drop source %d is a lock or paper piece, which cannot"
                    " stand on a cell; plain pieces come in instead",
                    LevelManager::kLevelFile, mBoard.mLevel->mLevelNumber, static_cast<int>(kind));
            }
            kind = static_cast<CandyAndTargetID>(mBoard.mLevel->generateNewColor());
        }
        CandySprite* candy = mBoard.mSpawnManager->spawnCandySprite(kind, &mBoard, 1);
        if (candy == nullptr) {
            return nullptr;
        }
        // A time bomb that falls in gives the player kNewTimebombMoves.
        candy->setCounter(kNewTimebombMoves);
        mBoard.addChildCandy(candy);
        candy->mBoard = &mBoard;
        candy->mCell = nullptr;
        const engine::Size& content = candy->getContentSize();
        if (content.width > 0 && content.height > 0) {
            candy->setScale(mBoard.mCellSize.width / content.width,
                            mBoard.mCellSize.height / content.height);
        }
        return candy;
    }

    // A moving piece is bound to the cell it is bound for from the start: later paths see
    // the cell as taken, and a blast that catches the piece on its way clears that cell.
    void send(CandySprite* candy, Cell* to, bool withSound) {
        candy->resetForMove();
        candy->mPath = &mSteps;
        to->place(candy);
        candy->mCell = to;
        candy->startMove(to, withSound);
        mSteps.clear();
    }

    struct Step {
        int kind;
        int count;
    };

    Board& mBoard;
    // The steps of one route in the order they are walked; kept to reuse its storage.
    std::vector<Step> mForward;
    int mPath = 0;
    int mLength = 0;
    CandyPath mSteps;
    bool mRefilled = false;
    bool mSoundUsed = false;
};

// Whether a cell of a fall path is empty. Without one the drop pass has nothing to do: no
// piece has room below it and no path has room for a new piece at its top. Most settles
// end with such a pass, once the last falls have landed.
bool anyPathCellEmpty(const Board& board) {
    for (int path = 0; path < board.mPathCount; ++path) {
        if (pathHasEmptyCell(board, path)) {
            return true;
        }
    }
    return false;
}

// Whether a piece is still standing on one of the board's cells. Compares addresses only,
// so it is safe for a piece that may already be gone.
bool standsOnBoard(const Board& board, const CandySprite* candy) {
    for (const auto& row : board.mCells) {
        for (const Cell& cell : row) {
            if (cell.mCandy == candy) {
                return true;
            }
        }
    }
    return false;
}

// Whether the piece of `cell` keeps gravity waiting: a piece is on its way to the cell, or
// its piece moves (or explodes, when those count).
bool keepsWaiting(const Cell& cell, bool countExploding) {
    if (cell.mCandy == nullptr) {
        return false;
    }
    return cell.mReserved ||
           (!cell.mIsVoid && (cell.mCandy->mMoving || (countExploding && cell.mCandy->mExploding)));
}

// Asked on every frame of a fall: the cell that answered last time is asked first.
bool anyPieceBusy(Board& board, bool countExploding) {
    const int hint = board.mLastBusyCell;
    const int hintRow = hint / Board::kCols;
    const int hintCol = hint % Board::kCols;
    if (hintRow < board.mRows && hintCol < board.mCols &&
        keepsWaiting(board.mCells[hintRow][hintCol], countExploding)) {
        return true;
    }
    for (int row = 0; row < board.mRows; ++row) {
        for (int col = 0; col < board.mCols; ++col) {
            if (keepsWaiting(board.mCells[row][col], countExploding)) {
                board.mLastBusyCell = row * Board::kCols + col;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool Board::dropCandies() {
    if (anyPieceBusy(*this, true)) {
        return true;
    }

    bool refilled = false;
    if (anyPathCellEmpty(*this)) {
        DropPass pass(*this);
        pass.run();
        refilled = pass.refilled();
        if (anyPieceBusy(*this, false)) {
            return true;
        }
    }
    // Without a pass nothing has changed since the question above, which counted more.

    bool collected = false;
    for (int path = 0; path < mCols && path < mPathCount; ++path) {
        Cell* bottom = mPaths[0][path];
        if (bottom == nullptr || bottom->mCandy == nullptr || bottom->mIsLocked ||
            !CandyKind::isDropItem(bottom->mCandyType)) {
            continue;
        }
        bottom->mCandy->mAnimType = kAnimQuiet;
        bottom->mCandy->explode(ReasonSpecial);
        collected = true;
    }
    if (refilled || collected) {
        return true;
    }

    // Settled. A special waiting in the pending list fires now, alone. An entry whose piece
    // has left the board in the meantime (blown up by another blast) counts as empty: the
    // list does not keep its pieces alive.
    while (!mPendingList.empty() &&
           (mPendingList.first() == nullptr || !standsOnBoard(*this, mPendingList.first()))) {
        mPendingList.removeAt(0);
    }
    if (!mPendingList.empty()) {
        CandySprite* special = mPendingList.first();
        mPendingList.removeAt(0);
        queueExplosion(std::make_unique<CandyList>(special, 0, ReasonSpecial));
        setState(StateExplode);
        return false;
    }
    setState(StateSurface);
    return false;
}
