// The turn cycle: the frame step with its state machine, the touch handler, the
// end-of-turn step, the end-of-game test, the motion counters and the piece swap.
#include <memory>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "game/board/Board.h"
#include "game/board/CandyList.h"
#include "game/hud/TargetBar.h"
#include "game/level/CandyKind.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameState.h"
#include "game/shell/PlaySceneHost.h"
#include "game/shell/SoundManager.h"

namespace {

constexpr float kHintDelay = 3.0f;
constexpr int kAlarmMoves = 10;
constexpr float kAlarmSeconds = 1.0f;
// Where the moves alarm shows, in scene coordinates.
const engine::Vec2 kAlarmPosition(0, 900);
constexpr float kSwapSeconds = 0.12f;
// A tapped group can hold every cell of the grid.
constexpr int kTapGroupCapacity = Board::kRows * Board::kCols;

static_assert(SoundManager::sound_play_moveOk == 22, "swap piggies play sound 22");

enum Direction { kLeft = 0, kUp = 1, kRight = 2, kDown = 3 };

Cell* neighbour(Cell* cell, int direction) {
    switch (direction) {
        case kLeft:
            return cell->mLeft;
        case kUp:
            return cell->mUp;
        case kRight:
            return cell->mRight;
        default:
            return cell->mDown;
    }
}

// At most one new frozen piece a turn: next to the first frozen maker that has a colour
// piece beside it, otherwise next to any frozen piece.
void spreadFrozen(Board& board) {
    struct Side {
        int dRow;
        int dCol;
        int facing;
    };
    const Side sides[] = {{-1, 0, 4}, {1, 0, 2}, {0, -1, 3}, {0, 1, 1}};
    for (CandySprite* maker : board.mFrozenMakers) {
        const Cell* cell = maker != nullptr ? maker->mCell : nullptr;
        if (cell == nullptr) {
            continue;
        }
        for (const Side& side : sides) {
            const int row = cell->mRow + side.dRow;
            const int col = cell->mCol + side.dCol;
            if (row < 0 || row >= board.mRows || col < 0 || col >= board.mCols) {
                continue;
            }
            const Cell& target = board.mCells[row][col];
            if (target.mCandy == nullptr || target.mIsLocked || target.mCandy->isDying() ||
                !CandyKind::isColorMatching(target.mCandyType)) {
                continue;
            }
            board.addNewCandy(row, col, CandyFrozen, 0, side.facing);
            board.increaseFrozenCount();
            return;
        }
    }
    if (Cell* cell = board.getFrozenMakableCell()) {
        board.addNewCandy(cell->mRow, cell->mCol, CandyFrozen, 0, cell->mFrozenFacing);
        board.increaseFrozenCount();
    }
}

}  // namespace

bool Board::isTransitionAllowed(TurnState from, TurnState to) {
    if (from == to) {
        return true;
    }
    switch (from) {
        case TurnState::None:
            // Set-up ends in the first settle.
            return to == TurnState::Settle;
        case TurnState::Idle:
            // A tap or a booster; a reshuffle or the moves alarm; the end of bonus time;
            // the start of bonus time.
            return to == TurnState::Explode || to == TurnState::Busy || to == TurnState::Ended ||
                   to == TurnState::Stopped;
        case TurnState::Explode:
            // The queue ran empty; the drop step came to rest.
            return to == TurnState::Settle || to == TurnState::Surface;
        case TurnState::Settle:
            // Every settling frame; a time bomb running out.
            return to == TurnState::Explode || to == TurnState::Ended;
        case TurnState::Ended:
            // The settle goes on after a time bomb has gone off.
            return to == TurnState::Explode;
        case TurnState::Busy:
            // The alarm is over, or nothing could be shuffled; the reshuffle has settled.
            return to == TurnState::Idle || to == TurnState::Settle;
        case TurnState::Surface:
            return to == TurnState::Idle;
        case TurnState::Stopped:
            // Bonus time fires its specials.
            return to == TurnState::Explode;
    }
    return false;
}

void Board::setState(TurnState next) {
    if (!isTransitionAllowed(mState, next)) {
        engine::log("board: the turn state went from %d to %d, which the turn cycle never does",
                    static_cast<int>(mState), static_cast<int>(next));
    }
    mState = next;
}

void Board::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    if (mPlayStarted) {
        return;
    }
    mPlayStarted = true;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    scheduleUpdate();
}

void Board::update(float dt) {
    // A play halted behind a dialog (the extra-moves offer) does not count its frames: the
    // player may think it over for as long as they like, and a recording must not depend on it.
    if (!GameState::_isPaused) {
        ++mFrameSteps;
    }
    if (mState == StateStopped || GameState::_isPaused || GameState::_isEnded || checkGameEnd()) {
        return;
    }
    if (mState == StateIdle && !canExplodeCandies()) {
        setState(StateBusy);
        shakeCandies();
        return;
    }
    for (const auto& group : mExplodeQueue) {
        group->mDelay -= dt;
    }
    switch (mState) {
        case StateSurface:
            changeBoardSurface();
            break;
        case StateSettle:
            if (mPendingList.empty()) {
                prepareTurn();
            }
            setState(StateExplode);
            dropCandies();
            break;
        case StateExplode:
            explodeCandies();
            if (mExplodeQueue.empty()) {
                setState(StateSettle);
            }
            break;
        case StateIdle: {
            TargetBar* bar = TargetBar::getCurrent();
            if (!mRemainAlarmShown && bar != nullptr && bar->mMoves == kAlarmMoves) {
                mRemainAlarmShown = true;
                engine::Node* alarm =
                    mSpawnManager != nullptr
                        ? mSpawnManager->spawnCandyExplosionEffect(AnimRemainAlarm, CandyNone)
                        : nullptr;
                setState(StateBusy);
                if (alarm != nullptr && mFrontLayer != nullptr) {
                    alarm->setPosition(mFrontLayer->convertToNodeSpace(kAlarmPosition));
                    mFrontLayer->addChild(alarm);
                    alarm->runAction(engine::Sequence::create(
                        engine::DelayTime::create(kAlarmSeconds), engine::RemoveSelf::create(true),
                        engine::CallFunc::create([this] { remainMoveAlarmShowed(); })));
                } else {
                    // No picture (a play without art): the board still holds its second, or
                    // a headless replay of a play on screen would take taps and run its hint
                    // timer a second early.
                    runAction(engine::Sequence::create(
                        engine::DelayTime::create(kAlarmSeconds),
                        engine::CallFunc::create([this] { remainMoveAlarmShowed(); })));
                }
            }
            mIdleTime += dt;
            if (mIdleTime >= kHintDelay) {
                mIdleTime = 0;
                showHints();
            }
            break;
        }
        default:
            break;
    }
}

bool Board::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    (void)event;
    if (GameState::_isPaused || GameState::_isEnded) {
        return false;
    }
    if (mState != StateIdle) {
        return true;
    }
    mIdleTime = 0;
    clearHints();
    mFrozenHitThisTurn = false;

    const engine::Vec2 at = mCandyLayer != nullptr
                                ? mCandyLayer->convertToNodeSpace(touch->getLocation())
                                : convertToNodeSpace(touch->getLocation());
    mTouchCell = getTouchCell(at.x, at.y);
    if (mTouchObserver) {
        mTouchObserver(mTouchCell);
    }
    if (mBoosterSelected) {
        return canUseBooster() && useBooster();
    }
    if (mTouchCell == nullptr || mTouchCell->mCandy == nullptr) {
        return true;
    }
    CandySprite* tapped = mTouchCell->mCandy;
    auto group = std::make_unique<CandyList>(kTapGroupCapacity);
    group->mCandies.add(tapped);
    bool blast = false;
    if (tapped->isExplodable()) {
        std::fill(std::begin(CheckPath), std::end(CheckPath), 0);
        CheckPath[mTouchCell->mRow * kCols + mTouchCell->mCol] = 1;
        findSamePath(mTouchCell->mRow, mTouchCell->mCol, group->mCandies);
        blast = canBeExplode(group->mCandies);
    }
    if (!blast) {
        return true;
    }
    // Only a tap that is played makes a turn: its first settle runs the end-of-turn step.
    mTurnPrepared = false;
    mReshufflesSinceTap = 0;
    group->mReason = ReasonBlast;
    group->mFromTap = true;
    queueExplosion(std::move(group));
    if (TargetBar* bar = TargetBar::getCurrent()) {
        bar->notifyMovesStateChanged();
    }
    setState(StateExplode);
    return true;
}

void Board::prepareTurn() {
    if (mTurnPrepared) {
        return;
    }
    if (!mFirstSettleDone) {
        // The settle after set-up is no turn; nothing is to be prepared until a tap.
        mFirstSettleDone = true;
        mTurnPrepared = true;
        return;
    }
    mTurnPrepared = true;

    bool frozenOnBoard = false;
    std::vector<CandySprite*> piggies;
    for (int row = 0; row < mRows; ++row) {
        for (int col = 0; col < mCols; ++col) {
            CandySprite* candy = mCells[row][col].mCandy;
            if (candy == nullptr || candy->isDying()) {
                continue;
            }
            candy->setPropagating(false);
            const int kind = candy->mType;
            if (kind == CandyFrozenMaker || kind == CandyFrozen) {
                frozenOnBoard = true;
            }
            if (kind == CandySwapPiggy) {
                piggies.push_back(candy);
            }
            // Candles grow back, time bombs count down.
            if (candy->onTurnEnd()) {
                candy->explode(ReasonTimeout);
                if (mLevel != nullptr) {
                    mLevel->mFailed = true;
                }
                setState(StateEnded);
                continue;
            }
            if (CandyKind::isJewel(kind) && mLevel != nullptr) {
                addNewCandy(row, col,
                            static_cast<CandyAndTargetID>(mLevel->generateNewColor() + CandyJewel),
                            0, 1);
            }
        }
    }

    for (CandySprite* piggy : piggies) {
        Cell* cell = piggy->mCell;
        if (cell == nullptr || cell->mIsLocked) {
            continue;
        }
        const int first = Math::random(4);
        for (int i = 0; i < 4; ++i) {
            Cell* other = neighbour(cell, (first + i) % 4);
            if (other == nullptr || other->mIsLocked || other->mCandy == nullptr ||
                !other->mCandy->isMovable() || other->mCandy->isDying() ||
                other->mCandyType == cell->mCandyType) {
                continue;
            }
            CandySprite* partner = other->mCandy;
            SoundManager::playEffectSound(SoundManager::sound_play_moveOk);
            // Dying and moving: nothing else touches the two until they have swapped.
            piggy->mExploding = partner->mExploding = true;
            piggy->mMoving = partner->mMoving = true;
            playSwapAnimation(
                piggy, partner, [this, piggy, partner] { swapCandiesInternal(piggy, partner); },
                kSwapSeconds);
            break;
        }
    }

    if (frozenOnBoard && !mFrozenHitThisTurn) {
        spreadFrozen(*this);
    }
}

bool Board::checkGameEnd() {
    // Only an idle board ends the play, won or lost; asked on every frame, and the board is
    // busy on most of them, so that is asked before the goals are.
    if (mLevel == nullptr || mState != StateIdle) {
        return false;
    }
    const bool won = mLevel->isSuccess();
    if (!won) {
        if (!mLevel->mFailed && mLevel->mMovesLeft > 0) {
            return false;
        }
        if (mExplodingCount > 0) {
            return false;
        }
    }
    if (won) {
        if (GameState::_isBonusTime) {
            setState(StateEnded);
            GameState::_isBonusTime = false;
            GameState::_isEnded = true;
            return true;
        }
        GameState::_isBonusTime = true;
        startBonusTime();
        return false;
    }
    if (PlaySceneHost* host = PlaySceneHost::getCurrent()) {
        host->setGameFailed();
    } else {
        // No scene to offer anything: the play simply ends.
        GameState::_isEnded = true;
    }
    return false;
}

void Board::notifyCandyMoveStart(CandySprite* candy, Cell* cell) {
    (void)cell;
    if (candy != nullptr) {
        candy->mMoving = true;
    }
    ++mMovingCount;
}

void Board::notifyCandyMoveEnd(CandySprite* candy, Cell* cell) {
    --mMovingCount;
    if (candy == nullptr) {
        return;
    }
    candy->mMoving = false;
    // A piece that died on its way has left its cell already, and a cell another piece
    // has taken meanwhile stays that piece's.
    if (candy->mDead || cell == nullptr || (cell->mCandy != nullptr && cell->mCandy != candy)) {
        return;
    }
    candy->mCell = cell;
    cell->place(candy);
}

void Board::playSwapAnimation(CandySprite* a, CandySprite* b, const std::function<void()>& callback,
                              float duration) {
    if (a == nullptr || b == nullptr) {
        return;
    }
    a->mMoving = true;
    b->mMoving = true;
    const engine::Vec2 from = a->getPosition();
    const engine::Vec2 to = b->getPosition();
    b->runAction(engine::MoveTo::create(duration, from));
    a->runAction(engine::Sequence::create(engine::MoveTo::create(duration, to),
                                          engine::CallFunc::create([callback] {
                                              if (callback) {
                                                  callback();
                                              }
                                          })));
}

void Board::swapCandiesInternal(CandySprite* a, CandySprite* b) {
    if (a == nullptr || b == nullptr) {
        return;
    }
    Cell* cellA = a->mCell;
    Cell* cellB = b->mCell;
    a->mCell = cellB;
    b->mCell = cellA;
    if (cellA != nullptr) {
        cellA->place(b);
    }
    if (cellB != nullptr) {
        cellB->place(a);
    }
    a->mMoving = b->mMoving = false;
    a->mExploding = b->mExploding = false;
}

void Board::remainMoveAlarmShowed() {
    setState(StateIdle);
}
