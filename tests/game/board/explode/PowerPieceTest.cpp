// Specials fired on their own and what a blast does not destroy: rockets and bombs queue
// their blast groups, chains fire in turn, locks take the hit for their piece, drop items
// stay, and a rubic blasts its colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/ExplosionRules.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/SoundManager.h"
#include "tests/game/board/explode/ExplodeFixture.h"

namespace explodetest {
namespace {

using PowerPieceTest = ExplodeTest;

// Needs pieces that are still on their cells, since the place is read through mCell.
std::vector<Place> placesOf(const List<CandySprite*>& list) {
    std::vector<Place> out;
    for (CandySprite* piece : list) {
        out.emplace_back(piece->mCell->mRow, piece->mCell->mCol);
    }
    return out;
}

TEST_F(PowerPieceTest, RowRocketAloneBlastsItsRowOutwardAQuarterSecondLater) {
    build(3, 9, {{}, {1, 2, 3, 4, CandyRocketH, 4, 5, 6, 1}});
    CandySprite* rocket = at(1, 4);
    // Kept before the tap, because the label of the later blast is compared with it when the
    // rocket is gone.
    const engine::Vec2 where = rocket->getPosition();
    tap({{1, 4}});
    frames(1);
    EXPECT_TRUE(rocket->mDead);
    // The score takes 50 for the rocket alone. The label shows 150 because it adds the base bonus
    // of 100, which is not in the score at this point.
    EXPECT_EQ(score(), 50);
    ASSERT_EQ(labelTexts(), std::vector<std::string>{"150"});
    // Colour index: the rocket's kind mod 7.
    EXPECT_EQ(mLabels[0].color, ExplosionRules::getLabelColor(CandyRocketH % 7));

    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    CandyList* blast = mBoard->mExplodeQueue.first();
    EXPECT_EQ(blast->mReason, ReasonSpecial);
    EXPECT_NEAR(blast->mDelay, 0.25f, 1e-4);
    // The rocket itself twice at the start (dead by the time the group goes), then outward.
    ASSERT_EQ(blast->mCandies.count(), 10);
    EXPECT_EQ(blast->mCandies[0], rocket);
    EXPECT_EQ(blast->mCandies[1], rocket);
    // The dead rocket is lifted out so that placesOf meets only pieces still on the board. It goes
    // back in twice afterwards, so the group explodes with the list it was queued with.
    blast->mCandies.removeAt(0);
    blast->mCandies.removeAt(0);
    EXPECT_EQ(placesOf(blast->mCandies),
              (std::vector<Place>{{1, 3}, {1, 5}, {1, 2}, {1, 6}, {1, 1}, {1, 7}, {1, 0}, {1, 8}}));
    blast->mCandies.insert(0, rocket);
    blast->mCandies.insert(0, rocket);

    // 0.2 s is still short of the 0.25 s delay; the next 0.1 s passes it.
    run(0.2f);
    EXPECT_NE(at(1, 0), nullptr);
    EXPECT_EQ(labelTexts().size(), 1u);
    run(0.1f);
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(at(1, c), nullptr) << c;
        EXPECT_NE(at(0, c), nullptr) << c;
    }
    // Eight pieces at 50 make the second label 400, with no bonus, and bring the score from 50 to
    // 450. The rocket's two entries add nothing as it is already dead.
    ASSERT_EQ(labelTexts(), (std::vector<std::string>{"150", "400"}));
    EXPECT_NEAR(mLabels[1].position.x, where.x, 1e-3);
    EXPECT_EQ(score(), 450);
    const std::string fire = SoundManager::getEffectFileName(SoundManager::sound_die_candy_7);
    EXPECT_EQ(sounds(), std::vector<std::string>{fire});
}

TEST_F(PowerPieceTest, RocketInAnotherRocketsBlastFiresAQuarterSecondAfterItIsHit) {
    build(3, 5, {{}, {CandyRocketH, 1, 1, CandyRocketV, 1}});
    tap({{1, 0}});
    frames(1);
    // The first blast comes at 0.25 s and hits the column rocket, which queues its own blast for
    // about 0.5 s. The checks fall at 0.3, 0.45 and 0.6 s: before, still before, and after that
    // second blast.
    run(0.3f);
    // The row is gone, the column rocket has fired, its column not yet.
    EXPECT_EQ(at(1, 1), nullptr);
    EXPECT_EQ(at(1, 3), nullptr);
    EXPECT_NE(at(0, 3), nullptr);
    EXPECT_NE(at(2, 3), nullptr);
    run(0.15f);
    EXPECT_NE(at(0, 3), nullptr);
    run(0.15f);
    EXPECT_EQ(at(0, 3), nullptr);
    EXPECT_EQ(at(2, 3), nullptr);
    // The second rocket clears its column only, so a neighbour in the top row stays.
    EXPECT_NE(at(0, 2), nullptr);
}

TEST_F(PowerPieceTest, LockedPieceSurvivesEveryReasonAndOnlyTheLockIsHit) {
    const ExplosionReason reasons[] = {ReasonBlast, ReasonSpecial, ReasonNeighbor,
                                       ReasonBoosterSingle, ReasonRubicSweep};
    for (ExplosionReason reason : reasons) {
        SCOPED_TRACE(static_cast<int>(reason));
        // Piece value 10000 + kind puts a lock over the piece.
        build(1, 3, {{2, 10002, 2}});
        CandySprite* locked = at(0, 1);
        ASSERT_TRUE(cell(0, 1).mIsLocked);
        ASSERT_EQ(cell(0, 1).mLayers->size(), 1u);
        // Fetched before the hit, because the cell drops the lock from its layers at once and it
        // could not be found there afterwards.
        CandySprite* lock = cell(0, 1).mLayers->back();
        // The call names the piece, but the hit goes to the lock above it. The piece keeps its
        // cell and neither explodes nor dies.
        mBoard->explodeCandy(locked, reason, ConvertNone, nullptr);
        EXPECT_FALSE(locked->mExploding);
        EXPECT_FALSE(locked->mDead);
        EXPECT_EQ(at(0, 1), locked);
        EXPECT_TRUE(lock->mExploding);
        EXPECT_TRUE(cell(0, 1).mLayers->empty());
        // A lock is used up by one hit, so the next reason needs a fresh board.
        restart();
    }
}

TEST_F(PowerPieceTest, DropItemsInABlastAreLeftUntouched) {
    build(1, 5, {{CandyRocketH, 1, CandyDrop3, 1, 1}});
    CandySprite* drop = at(0, 2);
    tap({{0, 0}});
    run(0.4f);
    EXPECT_EQ(at(0, 1), nullptr);
    // The cell beyond the drop item is cleared too: the item is passed over and does not stop the
    // blast.
    EXPECT_EQ(at(0, 4), nullptr);
    EXPECT_EQ(at(0, 2), drop);
    EXPECT_FALSE(drop->mExploding);
    EXPECT_FALSE(drop->mDead);
    // The same must hold when the item is hit directly, not only through a queued group.
    for (ExplosionReason reason : {ReasonBlast, ReasonSpecial, ReasonRubicSweep}) {
        mBoard->explodeCandy(drop, reason, ConvertNone, nullptr);
    }
    EXPECT_FALSE(drop->mExploding);
}

TEST_F(PowerPieceTest, BombInACornerBlastsTheThreeCellsInsideTheBoard) {
    build(3, 3, {{CandyBomb, 2, 3}, {4, 5, 6}, {2, 3, 4}});
    tap({{0, 0}});
    frames(1);
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    CandyList* blast = mBoard->mExplodeQueue.first();
    EXPECT_NEAR(blast->mDelay, 0.15f, 1e-4);
    // The bomb itself and the three neighbours that lie on the board, (0, 1), (1, 0) and (1, 1).
    EXPECT_EQ(blast->mCandies.count(), 4);
    run(0.2f);
    EXPECT_EQ(at(0, 1), nullptr);
    EXPECT_EQ(at(1, 0), nullptr);
    EXPECT_EQ(at(1, 1), nullptr);
    // The reach is a single cell, so everything in row 2 or column 2 stays.
    EXPECT_NE(at(0, 2), nullptr);
    EXPECT_NE(at(2, 0), nullptr);
    EXPECT_NE(at(2, 2), nullptr);
    EXPECT_NE(at(1, 2), nullptr);
    // 50 for the bomb at the tap, then 150 for its three.
    EXPECT_EQ(score(), 200);
    // The tap's label is 50 plus the bomb's bonus of 150. The blast's label is three pieces at 50,
    // with no bonus.
    EXPECT_EQ(labelTexts(), (std::vector<std::string>{"200", "150"}));
}

TEST_F(PowerPieceTest, RubicWithNothingOfItsColourGoesAloneAndHoldsTheBoardOneSecond) {
    // No other piece has colour 3, so the rubic finds nothing to blast.
    build(2, 3, {{CandyRubic + 3, 1, 2}, {4, 5, 6}});
    CandySprite* rubic = at(0, 0);
    tap({{0, 0}});
    frames(1);
    EXPECT_TRUE(rubic->mDead);
    // The group in the queue is already marked done: it destroys nothing and only keeps the queue
    // from being empty until its second is over.
    EXPECT_TRUE(queueHasDoneGroup());
    run(0.9f);
    EXPECT_FALSE(mBoard->mExplodeQueue.empty());
    run(0.15f);
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (r != 0 || c != 0) {
                EXPECT_NE(at(r, c), nullptr);
            }
        }
    }
}

TEST_F(PowerPieceTest, RubicBlastsEveryPieceOfItsColourAfterTheRainbow) {
    // The 22 in the last corner is a 2 with a rocket mark, so it counts as colour 2 and is blasted
    // with the other two.
    build(3, 3, {{2, 1, 2}, {3, CandyRubic + 2, 4}, {5, 6, 22}});
    CandySprite* rubic = at(1, 1);
    tap({{1, 1}});
    frames(1);
    // 50 for the rubic, 200 for the colour blast; the blast's own label, then the tap's.
    EXPECT_EQ(score(), 250);
    EXPECT_EQ(labelTexts(), (std::vector<std::string>{"500", "250"}));
    const std::string blastSound = SoundManager::getEffectFileName(SoundManager::sound_die_candy_6);
    EXPECT_EQ(sounds(), std::vector<std::string>{blastSound});
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    // 0.25 + 1.3 gives 1.55 s. The rubic is dead by 0.55 s while its targets still stand; 1.1 s
    // more reaches 1.65 s, just past the delay.
    EXPECT_NEAR(mBoard->mExplodeQueue.first()->mDelay, 5 * 0.05f + 1.3f, 1e-4);
    EXPECT_EQ(placesOf(mBoard->mExplodeQueue.first()->mCandies),
              (std::vector<Place>{{0, 0}, {0, 2}, {2, 2}}));
    EXPECT_FALSE(rubic->mDead);
    run(0.55f);
    EXPECT_TRUE(rubic->mDead);
    EXPECT_NE(at(0, 0), nullptr);
    run(1.1f);
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 2), nullptr);
    EXPECT_EQ(at(2, 2), nullptr);
    EXPECT_NE(at(0, 1), nullptr);
    // The three targets add 150 to the 250 already scored at the tap.
    EXPECT_EQ(score(), 400);
}

}  // namespace
}  // namespace explodetest
