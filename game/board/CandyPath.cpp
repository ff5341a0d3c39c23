/*
 * Packs a planned fall into merged steps and plays it on a piece as one tagged action sequence.
 * startMove tells the board that the piece leaves its cell, turns the path into actions, and lets
 * the last callbacks report the landing. stopMoving cuts that sequence short and does the closing
 * work itself. mMoving is true between the two ends.
 */
#include "game/board/CandyPath.h"

#include <cmath>

#include "engine/actions/InstantActions.h"
#include "engine/actions/JumpActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "game/board/Board.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/SoundManager.h"

CandyPath::CandyPath() {
    mSteps.reserve(kInitialCapacity);
}

// The count is masked so that it cannot spill into the kind: kind 1 with count 3 gives 0x10003.
uint32_t CandyPath::makeStep(int kind, int count) {
    return (static_cast<uint32_t>(kind) << 16) | (static_cast<uint32_t>(count) & 0xffff);
}

void CandyPath::addStep(int kind, int count) {
    if (!mSteps.empty() && stepKind(mSteps.back()) == kind) {
        // Falls of 2 and 3 rows become one of 5, which lasts 0.13 * sqrt(5), about 0.29 s, as a
        // single speeding fall.
        mSteps.back() = makeStep(kind, stepCount(mSteps.back()) + count);
        return;
    }
    mSteps.push_back(makeStep(kind, count));
}

void CandyPath::makeAction(std::vector<engine::FiniteTimeAction*>& actions,
                           const Board* board) const {
    const float cellHeight = board != nullptr ? board->mCellSize.height : 0;
    for (auto it = mSteps.rbegin(); it != mSteps.rend(); ++it) {
        const int count = stepCount(*it);
        switch (stepKind(*it)) {
            case StepFall:
                actions.push_back(engine::MoveBy::create(
                    kFallSeconds * std::sqrt(static_cast<float>(count)),
                    engine::Vec2(0, -static_cast<float>(count) * cellHeight)));
                break;
            case StepTeleport:
                if (board != nullptr) {
                    // With 9 columns, count 20 is row 2, column 2, so the piece is placed at row
                    // 1, column 2 and the next fall brings it into view.
                    const float row = static_cast<float>(count / Board::kCols);
                    const float col = static_cast<float>(count % Board::kCols);
                    actions.push_back(engine::Place::create(board->getCellPos(row - 1, col)));
                }
                break;
            default:
                break;
        }
    }
    actions.push_back(engine::JumpBy::create(kBounceSeconds, engine::Vec2::ZERO, kBounceHeight, 1));
}

// Running a planned fall on a piece. It lives here rather than with the pieces because it
// is the other half of the path above.
bool CandySprite::startMove(Cell* cell, bool withSound) {
    if (mPath == nullptr) {
        return false;
    }
    if (mBoard != nullptr) {
        mBoard->notifyCandyMoveStart(this, mCell);
    }
    mMoving = true;
    // The board's list, which keeps its storage from fall to fall.
    std::vector<engine::FiniteTimeAction*> ownList;
    std::vector<engine::FiniteTimeAction*>& actions =
        mBoard != nullptr ? mBoard->mFallActions : ownList;
    // The board's list still has the actions of the previous fall in it.
    actions.clear();
    mPath->makeAction(actions, mBoard);
    // Runs after the bounce. mMoving is cleared after the board is told, so the board's handler
    // still sees the piece as moving.
    actions.push_back(engine::CallFunc::create([this, cell] {
        if (mBoard != nullptr) {
            mBoard->notifyCandyMoveEnd(this, cell);
        }
        mMoving = false;
    }));
    if (withSound) {
        actions.push_back(engine::CallFunc::create(
            [] { SoundManager::playEffectSound(SoundManager::sound_die_tile_paper); }));
    }
    auto* move = engine::Sequence::create(actions);
    move->setTag(kMoveTag);
    runAction(move);
    // A second call returns false until a new path is set.
    mPath = nullptr;
    return true;
}

void CandySprite::stopMoving() {
    if (!mMoving) {
        return;
    }
    // Stopping the sequence also drops its landing callback, so the board is told and mMoving
    // cleared by hand below.
    stopActionByTag(kMoveTag);
    if (mBoard != nullptr) {
        mBoard->notifyCandyMoveEnd(this, nullptr);
    }
    mMoving = false;
}
