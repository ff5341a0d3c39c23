// The turn cycle: taps, the end-of-turn step, the moves alarm, hints and the reshuffle.
#include <algorithm>
#include <map>

#include "engine/scene/Director.h"
#include "game/board/CandyList.h"
#include "game/hud/TargetBar.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/pieces/TimebombCandySprite.h"
#include "game/shell/GameState.h"
#include "tests/game/board/turn/TurnFixture.h"

namespace turntest {
namespace {

// A layout with nothing to show, for the effects a test wants to exist.
const char* const kEmptyLayout = R"({ "version": 1, "root": { "type": "Node", "name": "fx" } })";

// Five by five without a move except the pair (0,4)-(1,4), of colour 1.
LevelPlan pairLevel() {
    LevelPlan plan;
    plan.candies = noMoves(5, 5);
    // Row 1, column 4 holds (2 + 4) mod 6 + 1 = 1, and row 0, column 4 would hold 5. Copying the 1
    // upward makes a group of exactly two, because the pieces around it are 4, 6 and 3.
    plan.candies[0][4] = plan.candies[1][4];
    return plan;
}

class TurnCycleTest : public TurnTest {
protected:
    // Puts an empty layout under the file name that the spawn manager maps to the animation, so
    // that the effect can be built from a file that exists. The null check guards the name before
    // it is turned into a string. A failed ASSERT leaves this helper alone and not the calling
    // test, which then goes on without the layout.
    void addEffectLayout(ExplosionAnimType anim) {
        const int number = SpawnManager::getExplosionEffectNumber(anim, CandyNone);
        ASSERT_NE(SpawnManager::getEffectFileName(number), nullptr);
        addFile(SpawnManager::getEffectFileName(number), kEmptyLayout);
    }
};

TEST_F(TurnCycleTest, ATapOnAGroupSpendsOneMoveAndQueuesTheGroup) {
    // A refused level gives null, and the lines below go through mBoard and mLevel, so the test
    // has to stop here in that case.
    ASSERT_NE(start(pairLevel()), nullptr);
    ASSERT_TRUE(mPlay->isWaitingForTap());
    // Taken before the tap so that the order inside the queued group can be checked: the tapped
    // piece comes first, its neighbour second.
    CandySprite* tapped = piece(1, 4);

    EXPECT_TRUE(mPlay->tap(1, 4));
    EXPECT_EQ(mBoard->getState(), Board::StateExplode);
    // The move is paid when the tap is accepted, before a piece has gone: 20 becomes 19 in the
    // level and on the target bar alike.
    EXPECT_EQ(mLevel->mMovesLeft, 19);
    EXPECT_EQ(mPlay->getTargetBar()->mMoves, 19);
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    const CandyList* group = mBoard->mExplodeQueue.first();
    EXPECT_TRUE(group->mFromTap);
    EXPECT_EQ(group->mReason, ReasonBlast);
    ASSERT_EQ(group->mCandies.count(), 2);
    EXPECT_EQ(group->mCandies.first(), tapped);
    EXPECT_EQ(group->mCandies[1], piece(0, 4));
    EXPECT_EQ(mBoard->mTouchCell, &cell(1, 4));
}

TEST_F(TurnCycleTest, ATapOnALonePieceOrOutsideTheBoardSpendsNothing) {
    ASSERT_NE(start(pairLevel()), nullptr);
    // The centre cell holds (4 + 2) mod 6 + 1 = 1 and its neighbours hold 5, 6, 2 and 3, so the
    // tap finds no group.
    EXPECT_FALSE(mPlay->tap(2, 2));
    EXPECT_EQ(mBoard->getState(), Board::StateIdle);
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    EXPECT_FLOAT_EQ(mBoard->mIdleTime, 0);

    // This point lies off the grid, so the touch must leave no cell behind in mTouchCell.
    EXPECT_FALSE(mPlay->tapAt(engine::Vec2(5, 5)));
    EXPECT_EQ(mBoard->mTouchCell, nullptr);
    EXPECT_EQ(mBoard->getState(), Board::StateIdle);
    EXPECT_EQ(mLevel->mMovesLeft, 20);
    EXPECT_EQ(mPlay->getTargetBar()->mMoves, 20);
}

TEST_F(TurnCycleTest, ATapWhilePiecesFallIsIgnored) {
    ASSERT_NE(start(pairLevel()), nullptr);
    // Row 4 is the bottom row, so the hole makes the pieces above it in column 1 fall.
    clearCell(4, 1);
    // Nothing was tapped, so the fall has to be started by hand. Idle to Settle is not among the
    // allowed transitions; setState logs such a step and still makes it.
    mBoard->setState(Board::StateSettle);
    frames(3);
    ASSERT_GT(mBoard->mMovingCount, 0);
    // Kept rather than assumed: the test needs the state to stay as it was, whichever one the fall
    // is in after three frames.
    const Board::TurnState state = mBoard->getState();

    EXPECT_FALSE(mPlay->tap(1, 4));
    EXPECT_EQ(mBoard->getState(), state);
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    EXPECT_EQ(mLevel->mMovesLeft, 20);
}

TEST_F(TurnCycleTest, TheFirstSettleRunsNoEndOfTurnStepAndEachTapRunsItOnce) {
    LevelPlan plan = pairLevel();
    // A jewel recolours itself once per turn; the refills and recolours can only be 2.
    plan.candies[2][2] = CandyJewel + 1;
    // The mask has one bit per colour, with colour 1 in the lowest: 2 is the second bit, just as
    // the default 32 is the sixth and gives colour 6. The jewel starts at colour 1, so a recolour
    // always shows as a change to colour 2.
    plan.colorMask = 2;
    ASSERT_NE(start(plan), nullptr);
    // Still the colour from the plan, which shows that the settle inside start() did not run the
    // end-of-turn step.
    EXPECT_EQ(cell(2, 2).mCandyType, CandyJewel + 1);
    EXPECT_TRUE(mBoard->mFirstSettleDone);
    // Nothing to prepare until a tap is played.
    EXPECT_TRUE(mBoard->mTurnPrepared);

    ASSERT_TRUE(mPlay->tap(1, 4));
    CandySprite* jewel = piece(2, 2);
    int recolours = 0;
    // A recolour puts a new sprite into the cell, so a changed pointer counts as one. The check
    // runs after each frame because a second recolour would give colour 2 again and could not be
    // told from the final type.
    while (!mPlay->isWaitingForTap()) {
        frames(1);
        if (piece(2, 2) != jewel) {
            ++recolours;
            jewel = piece(2, 2);
        }
        // Ends the test instead of looping forever when the board never comes to rest. The
        // director's total also includes the frames of the first settle.
        ASSERT_LT(engine::Director::getInstance()->getTotalFrames(), 2000u);
    }
    EXPECT_EQ(recolours, 1);
    EXPECT_EQ(cell(2, 2).mCandyType, CandyJewel + 2);
    EXPECT_TRUE(mBoard->mTurnPrepared);
}

TEST_F(TurnCycleTest, ABurntCandleGrowsBackAfterATurnWithoutAHit) {
    LevelPlan plan = pairLevel();
    plan.candies[3][1] = CandyCandleStage2;
    ASSERT_NE(start(plan), nullptr);
    CandySprite* candle = piece(3, 1);
    ASSERT_EQ(candle->mType, CandyCandleStage2);
    // The hit is given directly, since the pair in column 4 does not touch the candle. It must
    // come before the first tap, so that the turn that follows is the one the hit belongs to.
    candle->explode(ReasonNeighbor);
    ASSERT_EQ(cell(3, 1).mCandyType, CandyCandleStage1);

    // The turn it was hit in does not count.
    ASSERT_TRUE(mPlay->tap(1, 4));
    settle();
    EXPECT_EQ(cell(3, 1).mCandyType, CandyCandleStage1);
    // The refills of colour 6 in column 4 make a group again; a turn without a hit.
    ASSERT_TRUE(mPlay->tap(1, 4));
    settle();
    // The candle grows back as the same sprite, unlike a jewel, which is replaced; both the cell's
    // type and the sprite's own type have to follow.
    EXPECT_EQ(piece(3, 1), candle);
    EXPECT_EQ(cell(3, 1).mCandyType, CandyCandleStage2);
    EXPECT_EQ(candle->mType, CandyCandleStage2);
}

TEST_F(TurnCycleTest, ATimeBombRunningOutLosesTheLevelWithMovesLeft) {
    LevelPlan plan = pairLevel();
    // The piece's colour is added to the bomb kind, here (6 + 1) mod 6 + 1 = 2, so the cell keeps
    // the colour of the pattern and no new group appears.
    plan.candies[3][1] = CandyTimebomb + plan.candies[3][1];
    ASSERT_NE(start(plan), nullptr);
    auto* bomb = dynamic_cast<TimebombCandySprite*>(piece(3, 1));
    ASSERT_NE(bomb, nullptr);
    // Two turns are left: the first tap brings the count to 1 and play goes on, the second brings
    // it to 0 and the level is lost.
    bomb->setTime(2);

    ASSERT_TRUE(mPlay->tap(1, 4));
    settle();
    EXPECT_EQ(bomb->getTime(), 1);
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Playing);

    ASSERT_TRUE(mPlay->tap(1, 4));
    settle();
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Lost);
    EXPECT_TRUE(mLevel->mFailed);
    // Two taps took 20 down to 18, so running out of moves cannot be the cause of the loss.
    EXPECT_EQ(mLevel->mMovesLeft, 18);
    // The pointer is compared and not followed, because the sprite may be gone by now.
    EXPECT_NE(cell(3, 1).mCandy, bomb);
}

TEST_F(TurnCycleTest, ATimeBombThatFallsInGetsThirtyMoves) {
    LevelPlan plan = pairLevel();
    plan.source = CandyTimebomb + 1;
    ASSERT_NE(start(plan), nullptr);
    // One new piece in seven is a time bomb: refill a whole column until one comes.
    TimebombCandySprite* bomb = nullptr;
    // With five new pieces a round, each a bomb one time in seven, twenty rounds would all miss
    // with a chance of (6/7)^100, about two in ten million. The loop stops at the first bomb.
    for (int attempt = 0; attempt < 20 && bomb == nullptr; ++attempt) {
        for (int row = 0; row < 5; ++row) {
            clearCell(row, 2);
        }
        mBoard->setState(Board::StateSettle);
        frames(1);
        for (int row = 0; row < 5 && bomb == nullptr; ++row) {
            bomb = dynamic_cast<TimebombCandySprite*>(piece(row, 2));
        }
        // The board has to rest before the next round clears the column again. No tap is made
        // here, so no end-of-turn step takes a move off the bomb before its time is read.
        settle();
    }
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getTime(), 30);
}

TEST_F(TurnCycleTest, ASwapPiggyChangesPlaceWithItsOnlyMovableNeighbour) {
    LevelPlan plan = pairLevel();
    // Void on three sides: the piece below is the only one it can swap with.
    plan.cells = {{0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 1, 0, 1, 0}};
    // The piece below, at row 3, holds (6 + 2) mod 6 + 1 = 3. After the swap that 3 must stand in
    // row 2 and the piggy in row 3.
    plan.candies[2][2] = CandySwapPiggy;
    ASSERT_NE(start(plan), nullptr);
    ASSERT_EQ(cell(2, 2).mCandyType, CandySwapPiggy);
    CandySprite* piggy = piece(2, 2);
    // Drops the sounds asked for so far, so that the count at the end belongs to this one turn.
    takeSounds();

    ASSERT_TRUE(mPlay->tap(1, 4));
    settle();
    EXPECT_EQ(piece(3, 2), piggy);
    // A swap has to update both directions, the cell's pointer to the piece and the piece's
    // pointer to its cell. If one of them were left behind, later code would act on the wrong
    // cell.
    EXPECT_EQ(piggy->mCell, &cell(3, 2));
    EXPECT_EQ(cell(3, 2).mCandyType, CandySwapPiggy);
    EXPECT_EQ(cell(2, 2).mCandyType, plan.candies[3][2]);
    EXPECT_FALSE(piggy->mMoving);
    EXPECT_FALSE(piggy->isDying());
    EXPECT_FALSE(piece(2, 2)->isDying());
    EXPECT_EQ(countSound("music/sound_play_moveOk.mp3"), 1);
}

TEST_F(TurnCycleTest, AFrozenMakerSpreadsOneFrozenPieceATurnAndRaisesTheFrozenGoal) {
    LevelPlan plan = pairLevel();
    // In the bottom left corner the maker has just two neighbours on the board, the one above and
    // the one to the right.
    plan.candies[4][0] = CandyFrozenMaker;
    plan.targets = {{CandyFrozen, 5}};
    ASSERT_NE(start(plan), nullptr);
    auto frozenCount = [this] {
        int n = 0;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                n += cell(r, c).mCandyType == CandyFrozen;
            }
        }
        return n;
    };
    // The maker has not spread during the first settle, since no turn has been played yet.
    EXPECT_EQ(frozenCount(), 0);

    ASSERT_TRUE(mPlay->tap(1, 4));
    settle();
    EXPECT_EQ(frozenCount(), 1);
    // Up is tried first; a piece grown upward faces 4.
    ASSERT_EQ(cell(3, 0).mCandyType, CandyFrozen);
    EXPECT_EQ(piece(3, 0)->mFacing, 4);
    // The new frozen piece adds itself to the goal: 5 + 1 = 6. The level's count and the bar's
    // count are kept apart, so both are checked.
    EXPECT_EQ(mLevel->mTargetsLeft[0].count, 6);
    EXPECT_EQ(mPlay->getTargetBar()->getGoalRemaining(0), 6);
}

TEST_F(TurnCycleTest, TheTenMovesAlarmPlaysOnceAndTapsWorkAgainASecondLater) {
    addEffectLayout(AnimRemainAlarm);
    LevelPlan plan = pairLevel();
    // One tap takes 11 to 10, the count that sets off the alarm.
    plan.moves = 11;
    ASSERT_NE(start(plan), nullptr);
    EXPECT_FALSE(mBoard->mRemainAlarmShown);

    ASSERT_TRUE(mPlay->tap(1, 4));
    // framesUntil gives -1 when its limit runs out, so any result from 0 up means that the state
    // was reached.
    ASSERT_GE(framesUntil([this] { return mBoard->getState() == Board::StateBusy; }), 0);
    EXPECT_TRUE(mBoard->mRemainAlarmShown);
    EXPECT_EQ(mPlay->getTargetBar()->mMoves, 10);
    const int busy = framesUntil([this] { return mBoard->getState() != Board::StateBusy; });
    // One second at 60 frames a second, with one frame of slack for where in the frame the wait
    // starts and ends.
    EXPECT_NEAR(busy, 60, 1);
    EXPECT_EQ(mBoard->getState(), Board::StateIdle);

    settle();
    // The two new pieces of colour 6 that filled column 4 are a pair.
    ASSERT_TRUE(mPlay->tap(1, 4));
    EXPECT_EQ(mPlay->getTargetBar()->mMoves, 9);
    int stepped = 0;
    int busyFrames = 0;
    // Steps frame by frame instead of calling settle(), because a second alarm would be over by
    // the time the board rests. The bound keeps a board that never rests from hanging the test.
    while (!mPlay->isWaitingForTap() && stepped < 2000) {
        frames(1);
        ++stepped;
        busyFrames += mBoard->getState() == Board::StateBusy ? 1 : 0;
    }
    EXPECT_LT(stepped, 2000) << "the board settles";
    EXPECT_EQ(busyFrames, 0) << "no second alarm";
}

TEST_F(TurnCycleTest, WithoutTheAlarmPictureTheBoardStillHoldsItsSecond) {
    // A play without art (a headless replay) keeps the timing of the play on screen.
    LevelPlan plan = pairLevel();
    plan.moves = 11;
    // No alarm layout was added, so there is no picture to show, yet the busy state must come and
    // last the same 60 frames.
    ASSERT_NE(start(plan), nullptr);
    ASSERT_TRUE(mPlay->tap(1, 4));
    ASSERT_GE(framesUntil([this] { return mBoard->getState() == Board::StateBusy; }), 0);
    EXPECT_EQ(mPlay->getTargetBar()->mMoves, 10);
    const int busy = framesUntil([this] { return mBoard->getState() != Board::StateBusy; });
    EXPECT_NEAR(busy, 60, 1);
    EXPECT_EQ(mBoard->getState(), Board::StateIdle);
}

TEST_F(TurnCycleTest, FramesOfAHaltedPlayAreNotCountedAsPlayFrames) {
    // The recordings' clock: a player who keeps the extra-moves offer open for a minute
    // must not shift every later tap of the recording.
    ASSERT_NE(start(pairLevel()), nullptr);
    const int before = mBoard->getFrameSteps();
    frames(5);
    EXPECT_EQ(mBoard->getFrameSteps(), before + 5);
    // The flag is shared by the whole program and not owned by the board. The director goes on
    // stepping frames while the board's own count stands still.
    GameState::_isPaused = true;
    frames(30);
    EXPECT_EQ(mBoard->getFrameSteps(), before + 5);
    GameState::_isPaused = false;
    frames(1);
    // The count goes on from where it stopped: five frames before the halt and one after it make
    // 6, and the 30 halted ones leave no trace.
    EXPECT_EQ(mBoard->getFrameSteps(), before + 6);
}

TEST_F(TurnCycleTest, AfterThreeIdleSecondsTheHintBlinksAndATapClearsIt) {
    ASSERT_NE(start(pairLevel()), nullptr);
    takeSounds();
    const int waited = framesUntil([this] { return !mBoard->mHintCandies.empty(); });
    // Three seconds are 180 frames at 60 a second, counted from the moment start() handed over a
    // waiting board, so 178 to 180 are accepted.
    EXPECT_NEAR(waited, 179, 1);
    ASSERT_EQ(mBoard->mHintCandies.count(), 2);
    EXPECT_TRUE(mBoard->mHintCandies.contains(piece(0, 4)));
    EXPECT_TRUE(mBoard->mHintCandies.contains(piece(1, 4)));
    EXPECT_EQ(countSound("music/sound_game_moveTip.mp3"), 1);

    frames(15);
    // Fifteen frames in, the blink is near its darkest point.
    EXPECT_LT(piece(0, 4)->getOpacity(), 20);
    // Shown again on the same pieces when asked while one is showing.
    mBoard->showHints();
    EXPECT_EQ(mBoard->mHintCandies.count(), 2);
    EXPECT_TRUE(mBoard->mHintCandies.contains(piece(0, 4)));

    frames(5);
    // Makes sure that the piece is still dimmed right before the tap; otherwise the full opacity
    // checked below would prove nothing.
    ASSERT_LT(piece(1, 4)->getOpacity(), 255);
    // The piece at (3, 3) is a 4 with no equal neighbour, so the tap is refused. Even a refused
    // tap must end the hint and put the opacity back.
    EXPECT_FALSE(mPlay->tap(3, 3));
    EXPECT_TRUE(mBoard->mHintCandies.empty());
    EXPECT_EQ(piece(0, 4)->getOpacity(), 255);
    EXPECT_EQ(piece(1, 4)->getOpacity(), 255);
}

TEST_F(TurnCycleTest, ALoneSpecialIsAMoveButNoHint) {
    LevelPlan plan;
    plan.candies = noMoves(5, 5);
    plan.candies[2][2] = CandyRocketH;
    ASSERT_NE(start(plan), nullptr);
    EXPECT_TRUE(mBoard->canExplodeCandies());
    // Longer than the roughly 180 frames after which a pair would be hinted. The rocket counts as
    // a move, so the board also stays idle and is not reshuffled.
    frames(200);
    EXPECT_TRUE(mBoard->mHintCandies.empty());
    EXPECT_EQ(mBoard->getState(), Board::StateIdle);
    EXPECT_EQ(cell(2, 2).mCandyType, CandyRocketH);
}

TEST_F(TurnCycleTest, ABoardWithoutAMoveIsReshuffled) {
    addEffectLayout(AnimCup);
    LevelPlan plan;
    plan.height = 3;
    plan.width = 3;
    plan.candies = noMoves(3, 3);
    // The reshuffle starts at the first idle frame, inside what would be the first settle.
    ASSERT_NE(start(plan, false), nullptr);

    std::map<int, int> kindsBefore;
    std::map<CandySprite*, float> scaleBefore;
    // The surface pass before the first idle frame deals its pieces anew.
    ASSERT_GE(framesUntil([this] { return mBoard->getState() == Board::StateIdle; }), 0);
    // The kinds are counted here and not taken from the plan, because the pieces may have changed
    // by the first idle frame.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            ++kindsBefore[cell(r, c).mCandyType];
            // As art of another size than a cell would be fitted to it.
            piece(r, c)->setScale(0.5f + 0.1f * static_cast<float>(r * 3 + c));
            scaleBefore[piece(r, c)] = piece(r, c)->getScaleX();
        }
    }
    ASSERT_GE(framesUntil([this] { return mBoard->getState() == Board::StateBusy; }), 0);
    frames(1);
    // Taken once and searched twice, since each call hands over only the sounds that came after
    // the one before.
    std::vector<std::string> sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "music/sound_cup_reRollShow.mp3"),
              sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "music/sound_cup_reRoll.mp3"), sounds.end());

    // Same pieces, new places; every cell and its piece agree.
    std::map<int, int> kindsAfter;
    // The cells are dealt out at the start of the busy time, while the sprites still have to fly,
    // so the pointers can be checked now and the positions only later.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            ASSERT_NE(piece(r, c), nullptr);
            EXPECT_EQ(piece(r, c)->mCell, &cell(r, c));
            EXPECT_EQ(piece(r, c)->mType, cell(r, c).mCandyType);
            ++kindsAfter[cell(r, c).mCandyType];
        }
    }
    EXPECT_EQ(kindsAfter, kindsBefore);

    // 2.1 s later the board settles; by then every piece has flown to its new cell.
    const int shuffled = framesUntil([this] { return mBoard->getState() != Board::StateBusy; });
    // 2.1 seconds are 126 frames, and one of them was stepped above, which leaves 125.
    EXPECT_NEAR(shuffled, 125, 1);
    EXPECT_EQ(mBoard->getState(), Board::StateSettle);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(piece(r, c)->getPositionX(), centre(r, c).x, 0.01f);
            EXPECT_NEAR(piece(r, c)->getPositionY(), centre(r, c).y, 0.01f);
            EXPECT_TRUE(piece(r, c)->isVisible());
            // Back at the scale each piece had, whatever the board's own scale.
            EXPECT_FLOAT_EQ(piece(r, c)->getScaleX(), scaleBefore[piece(r, c)]);
            EXPECT_FLOAT_EQ(piece(r, c)->getScaleY(), scaleBefore[piece(r, c)]);
        }
    }
}

TEST_F(TurnCycleTest, AReshuffleBeforeTheFirstTapRunsNoEndOfTurnStep) {
    LevelPlan plan;
    plan.candies = noMoves(5, 5);
    // A time bomb at its last move: an end-of-turn step would lose the level.
    plan.candies[2][2] = 100000 + CandyTimebomb + plan.candies[2][2];
    ASSERT_NE(start(plan, false), nullptr);
    ASSERT_GE(framesUntil([this] { return mBoard->getState() == Board::StateBusy; }), 0);
    settle();
    ASSERT_EQ(mBoard->mReshufflesSinceTap, 1) << "the reshuffle left no move";
    // The reshuffle may have carried the bomb to another cell, so the whole board is searched.
    auto* bomb = dynamic_cast<TimebombCandySprite*>(mBoard->mCells[0][0].mCandy);
    for (int r = 0; r < 5 && bomb == nullptr; ++r) {
        for (int c = 0; c < 5 && bomb == nullptr; ++c) {
            bomb = dynamic_cast<TimebombCandySprite*>(piece(r, c));
        }
    }
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getTime(), 1);
    EXPECT_FALSE(mLevel->mFailed);
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Playing);
    EXPECT_TRUE(mPlay->isWaitingForTap());

    // A tap that is refused makes no turn either.
    bool refused = false;
    for (int r = 0; r < 5 && !refused; ++r) {
        for (int c = 0; c < 5 && !refused; ++c) {
            if (piece(r, c) != bomb && !mPlay->tap(r, c)) {
                refused = true;
            }
        }
    }
    ASSERT_TRUE(refused);
    mBoard->setState(Board::StateSettle);
    settle();
    EXPECT_EQ(bomb->getTime(), 1);
    EXPECT_FALSE(mLevel->mFailed);
}

TEST_F(TurnCycleTest, ABoardThatNoReshuffleCanGiveAMoveIsLostAfterThreeReshuffles) {
    addEffectLayout(AnimCup);
    LevelPlan plan;
    plan.height = 2;
    plan.width = 2;
    // Two colour pieces that can never form a group, among immovable chocolate.
    plan.candies = {{1, CandyChoco1}, {CandyChoco1, 2}};
    // One piece of kind 1 cannot meet a goal of five, so the level cannot be won before the
    // reshuffles are used up.
    plan.targets = {{1, 5}};
    ASSERT_NE(start(plan, false), nullptr);
    int reshuffles = 0;
    bool busy = false;
    // The bound is thirty seconds of frames, far more than three reshuffles of 2.1 seconds need.
    for (int frame = 0; frame < 60 * 30 && mPlay->getOutcome() == PlayHarness::Outcome::Playing;
         ++frame) {
        frames(1);
        const bool nowBusy = mBoard->getState() == Board::StateBusy;
        // Counts the frames on which the busy state begins, not the frames it lasts, so one long
        // reshuffle is one.
        reshuffles += nowBusy && !busy ? 1 : 0;
        busy = nowBusy;
    }
    EXPECT_EQ(reshuffles, 3);
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Lost);
    EXPECT_TRUE(mLevel->mFailed);
    // Full moves at the end show that the level was lost for want of a move to make.
    EXPECT_EQ(mLevel->mMovesLeft, 20);
}

TEST(TurnStateTest, TheTurnCycleKnowsItsTransitionsAndNoOthers) {
    using S = Board::TurnState;
    const S all[] = {S::None, S::Explode, S::Settle,  S::Ended,
                     S::Busy, S::Idle,    S::Surface, S::Stopped};
    // Idle is reached only from Busy or Surface. A board that comes to rest after a tap therefore
    // goes Settle, Ended, Explode, Surface, Idle. A new step in the cycle has to be added here as
    // well as in the board.
    const std::pair<S, S> allowed[] = {
        {S::None, S::Settle},     {S::Idle, S::Explode},    {S::Idle, S::Busy},
        {S::Idle, S::Ended},      {S::Idle, S::Stopped},    {S::Explode, S::Settle},
        {S::Explode, S::Surface}, {S::Settle, S::Explode},  {S::Settle, S::Ended},
        {S::Ended, S::Explode},   {S::Busy, S::Idle},       {S::Busy, S::Settle},
        {S::Surface, S::Idle},    {S::Stopped, S::Explode},
    };
    for (S from : all) {
        for (S to : all) {
            // Setting the state a board already has is allowed too. With the 14 steps above that
            // makes 22 allowed pairs out of 64, and the other 42 must be refused.
            bool expected = from == to;
            for (const auto& step : allowed) {
                expected = expected || (step.first == from && step.second == to);
            }
            EXPECT_EQ(Board::isTransitionAllowed(from, to), expected)
                << static_cast<int>(from) << " -> " << static_cast<int>(to);
        }
    }
}

TEST_F(TurnCycleTest, AStrayTransitionIsLoggedAndMadeAllTheSame) {
    ASSERT_NE(start(pairLevel()), nullptr);
    ASSERT_EQ(mBoard->getState(), Board::StateIdle);
    // Lines logged while the level started would spoil the count of one below.
    mLog.clear();
    mBoard->setState(Board::StateSurface);
    EXPECT_EQ(mBoard->getState(), Board::StateSurface);
    ASSERT_EQ(mLog.size(), 1u);
    // The log names states by number: Idle is 7 and Surface is 8.
    EXPECT_NE(mLog[0].find("from 7 to 8"), std::string::npos) << mLog[0];
}

TEST_F(TurnCycleTest, PlaysOnlyEverTakeKnownTransitions) {
    for (unsigned seed : {1u, 2u, 3u}) {
        LevelPlan plan;
        // The four lowest bits allow colours 1 to 4, so random taps keep finding groups.
        plan.colorMask = 0x0f;
        plan.candies = noMoves(5, 5);
        plan.candies[2][2] = CandyRocketH;
        // A bomb of colour 2 with six moves left, so it can run out within the 12 taps.
        plan.candies[3][3] = CandyTimebomb + 100000 * 6 + 2;
        ASSERT_NE(start(plan), nullptr);
        const std::vector<std::string> faults = playRandomTaps(seed, 12);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(faults.empty()) << faults.front();
        // Each seed needs a fresh director and fresh play flags. Calling the pair in this order
        // leaves a set-up fixture behind, which the framework's own TearDown then takes down.
        TearDown();
        SetUp();
    }
}

TEST_F(TurnCycleTest, ABoardWithNothingToMoveOrBlastIsLost) {
    LevelPlan plan;
    plan.height = 2;
    plan.width = 2;
    // Chocolate cannot be moved or blasted, so a reshuffle has nothing to work with and the level
    // is lost with its 20 moves unspent.
    plan.candies = {{CandyChoco1, CandyChoco1}, {CandyChoco1, CandyChoco1}};
    plan.targets = {{1, 5}};
    ASSERT_NE(start(plan), nullptr);
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Lost);
    EXPECT_TRUE(mLevel->mFailed);
    EXPECT_EQ(mLevel->mMovesLeft, 20);
    EXPECT_TRUE(GameState::_isEnded);
}

TEST_F(TurnCycleTest, UsingUpTheMovesLosesTheLevel) {
    LevelPlan plan = pairLevel();
    plan.moves = 1;
    // The tap blasts two pieces of colour 1, which do not count for this goal, so the last move
    // goes while the goal is still open.
    plan.targets = {{3, 50}};
    ASSERT_NE(start(plan), nullptr);
    ASSERT_TRUE(mPlay->tap(1, 4));
    settle();
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Lost);
    EXPECT_EQ(mLevel->mMovesLeft, 0);
    EXPECT_TRUE(mLevel->mFailed);
}

}  // namespace
}  // namespace turntest
