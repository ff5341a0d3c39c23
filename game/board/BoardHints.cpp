// Hints after a few idle seconds, the test whether any move is left, and the reshuffle of
// a board without one.
#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "game/board/Board.h"
#include "game/level/CandyKind.h"
#include "game/level/Math.h"
#include "game/level/ParabolicSpline2To.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/SoundManager.h"

namespace {

// The four blinks of a hint take this long each, so a hint plays for 4 x 0.25 = 1 second.
constexpr float kBlinkSeconds = 0.25f;
constexpr float kFlightSeconds = 0.8f;
constexpr float kHiddenSeconds = 0.4f;
constexpr float kGatheredScale = 0.6f;
// A piece flies in for 0.8 s, stays hidden for 0.4 s and flies out for 0.8 s, 2.0 s together. This
// must stay above that sum, because the board settles again when it runs out and the pieces have
// to be in their cells by then.
constexpr float kShuffleSeconds = 2.1f;
// The apex of each flight lies at a fraction of the way from the centre, lifted.
constexpr float kApexDivisor = 2.5f;
constexpr float kApexLift = 50;

static_assert(SoundManager::sound_cup_reRoll == 49, "the reshuffle plays sound 49");
static_assert(SoundManager::sound_cup_reRollShow == 50, "the reshuffle plays sound 50");
static_assert(SoundManager::sound_game_moveTip == 54, "a hint plays sound 54");

}  // namespace

// A hint that was already found is only played again. Otherwise the scan starts at a random cell
// and takes the first group that canBeExplode accepts, so the hints differ from one time to the
// next. The group stays in mHintCandies until clearHints empties it.
void Board::showHints() {
    if (!mHintCandies.empty()) {
        showHintAnimation();
        return;
    }
    if (mRows <= 0 || mCols <= 0) {
        return;
    }
    int row = Math::random(mRows);
    int col = Math::random(mCols);
    // Runs row by row and wraps from the last cell to the first, so each cell is tried once. On a
    // 3 x 3 board a start at row 2, column 1 goes on to (2, 2), then (0, 0).
    for (int visited = 0; visited < mRows * mCols; ++visited) {
        Cell& cell = mCells[row][col];
        if (cell.mCandy != nullptr && CandyKind::isPlainOrMarked(cell.mCandyType)) {
            mHintCandies.clear();
            mHintCandies.add(cell.mCandy);
            // findSamePath skips marked cells and marks only the neighbours it adds. Old marks
            // would hide pieces from this search, and an unmarked start cell would be added a
            // second time by its own neighbour.
            std::fill(std::begin(CheckPath), std::end(CheckPath), 0);
            CheckPath[row * kCols + col] = 1;
            findSamePath(row, col, mHintCandies);
            if (canBeExplode(mHintCandies)) {
                showHintAnimation();
                return;
            }
            // A list with anything in it counts as a found hint on the next call, so a rejected
            // group must not stay behind.
            mHintCandies.clear();
        }
        if (++col >= mCols) {
            col = 0;
            if (++row >= mRows) {
                row = 0;
            }
        }
    }
}

int Board::showHintAnimation() {
    SoundManager::playEffectSound(SoundManager::sound_game_moveTip);
    for (CandySprite* candy : mHintCandies) {
        // Each reverse turns the fade before it around, which gives out, in, out, in and leaves
        // the piece visible at the end.
        auto* out = engine::FadeOut::create(kBlinkSeconds);
        auto* in = out->reverse();
        auto* outAgain = in->reverse();
        auto* inAgain = outAgain->reverse();
        candy->runAction(engine::Sequence::create(out, in, outAgain, inAgain));
    }
    return mHintCandies.count();
}

int Board::clearHints() {
    const int count = mHintCandies.count();
    for (CandySprite* candy : mHintCandies) {
        candy->stopAllActions();
        // The blink may be stopped halfway through a fade, so full opacity has to be put back by
        // hand.
        candy->setOpacity(255);
    }
    mHintCandies.clear();
    return count;
}

// Tries the cell that last offered a move before it scans the board. The remembered cell is tested
// afresh, so an outdated one costs a full scan but cannot give a wrong answer.
bool Board::canExplodeCandies() {
    if (mLastBlastCell >= 0) {
        // The index counts kCols cells to a row whatever the level's width: with 9 columns, 31 is
        // row 3, column 4.
        const int row = mLastBlastCell / kCols;
        const int col = mLastBlastCell % kCols;
        if (row < mRows && col < mCols && tapWouldBlast(row, col)) {
            return true;
        }
    }
    for (int row = 0; row < mRows; ++row) {
        for (int col = 0; col < mCols; ++col) {
            if (tapWouldBlast(row, col)) {
                mLastBlastCell = row * kCols + col;
                return true;
            }
        }
    }
    mLastBlastCell = -1;
    return false;
}

void Board::shakeCandies() {
    List<CandySprite*> candies(kRows * kCols);
    getAliveCandies2(
        [](CandySprite* candy) {
            // Locked and immovable pieces keep their cells. The flight below reads mCell, so a
            // piece without one must not get into the list.
            return candy->mType != CandyNone && candy->mCell != nullptr &&
                   !candy->mCell->mIsLocked && candy->isMovable();
        },
        candies);
    const int count = candies.count();
    // Some boards never offer a move however they are shuffled (one colour piece left among
    // blockers); a few reshuffles in a row without a tap end such a play as lost.
    if (count == 0 || mReshufflesSinceTap >= kMaxReshufflesWithoutTap) {
        if (mLevel != nullptr) {
            mLevel->mFailed = true;
        }
        // Back to waiting, so that the end-of-game test, which only looks at an idle
        // board, reports the loss.
        setState(StateIdle);
        return;
    }

    ++mReshufflesSinceTap;
    // A single piece gives no rounds at all, which matters because the search for a second,
    // different index would then never end. Nothing here checks that the new order offers a move.
    for (int n = 0; n < count - 1; ++n) {
        const int i = Math::random(count);
        int j = Math::random(count);
        while (j == i) {
            j = Math::random(count);
        }
        swapCandiesInternal(candies[i], candies[j]);
    }

    SoundManager::playEffectSound(SoundManager::sound_cup_reRollShow);
    engine::Node* cup =
        mSpawnManager != nullptr ? mSpawnManager->spawnFiveExplosionEffect(AnimCup) : nullptr;
    // The cup is only decoration: without it the pieces are still shuffled and the board still
    // settles.
    if (cup != nullptr && mFrontLayer != nullptr) {
        cup->setPosition(engine::Vec2::ZERO);
        mFrontLayer->addChild(cup);
        cup->runAction(engine::Sequence::create(
            engine::CallFunc::create(
                [] { SoundManager::playEffectSound(SoundManager::sound_cup_reRoll); }),
            engine::DelayTime::create(kShuffleSeconds), engine::RemoveSelf::create(true)));
    }

    const float lift = 2 * mCellSize.height + kApexLift;
    const engine::Vec2 centre = engine::Vec2::ZERO;
    for (CandySprite* candy : candies) {
        // The flight starts where the piece is drawn now and ends at the cell that mCell names
        // after the swaps.
        const engine::Vec2 from = candy->getPosition();
        // Pieces are drawn at the scale that fits their art to a cell, not at mScale.
        const float scaleX = candy->getScaleX();
        const float scaleY = candy->getScaleY();
        const Cell* cell = candy->mCell;
        const engine::Vec2 to =
            getCellPos(static_cast<float>(cell->mRow), static_cast<float>(cell->mCol));
        // With cells 70 high the lift is 190, so a piece at (100, 50) passes the apex (40, 210) on
        // its way in.
        const engine::Vec2 upApex(from.x / kApexDivisor, lift + from.y / kApexDivisor);
        const engine::Vec2 downApex(to.x / kApexDivisor, lift + to.y / kApexDivisor);
        candy->runAction(engine::Sequence::create(
            engine::Spawn::create(ParabolicSpline2To::create(kFlightSeconds, from, centre, upApex),
                                  engine::ScaleTo::create(kFlightSeconds, kGatheredScale)),
            engine::Hide::create(), engine::DelayTime::create(kHiddenSeconds),
            engine::Show::create(),
            engine::Spawn::create(ParabolicSpline2To::create(kFlightSeconds, centre, to, downApex),
                                  engine::ScaleTo::create(kFlightSeconds, scaleX, scaleY))));
    }

    // The board itself runs this timer, so the state changes once for the whole shuffle and not
    // once for each piece.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kShuffleSeconds),
                                 engine::CallFunc::create([this] { setState(StateSettle); })));
}
