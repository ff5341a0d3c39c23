// The explosion queue: groups go in queue order as their delays run out, groups marked done
// only wait, and what a waiting group points at stays safe to read.
#include <gtest/gtest.h>

#include "game/pieces/CandySprite.h"
#include "tests/game/board/explode/ExplodeFixture.h"

namespace explodetest {
namespace {

using ExplosionQueueTest = ExplodeTest;

TEST_F(ExplosionQueueTest, DueGroupsExplodeAndDoneGroupsOnlyWaitOutTheirDelay) {
    build(1, 4, {{1, 2, 3, 4}});
    CandyList* later = group({{0, 0}}, ReasonSpecial, 0.1f);
    CandyList* wait = group({{0, 1}}, ReasonSpecial, 0.05f);
    wait->mDone = true;
    CandyList* due = group({{0, 2}}, ReasonSpecial, 0);
    mBoard->mExplodeQueue.add(later);
    mBoard->mExplodeQueue.add(wait);
    mBoard->mExplodeQueue.add(due);
    frames(1);
    EXPECT_EQ(at(0, 2), nullptr);
    EXPECT_NE(at(0, 0), nullptr);
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 2);
    EXPECT_EQ(mBoard->mExplodeQueue[0], later);
    EXPECT_EQ(mBoard->mExplodeQueue[1], wait);

    run(0.05f);
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    EXPECT_EQ(mBoard->mExplodeQueue[0], later);
    // A done group is discarded without touching its pieces.
    EXPECT_NE(at(0, 1), nullptr);
    run(0.05f);
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_NE(at(0, 3), nullptr);
    EXPECT_EQ(score(), 100);
}

TEST_F(ExplosionQueueTest, WaitingGroupKeepsItsDeadPiecesReadable) {
    build(1, 2, {{1, 2}});
    CandySprite* piece = at(0, 0);
    mBoard->queueExplosion(group({{0, 0}}, ReasonSpecial, 3.0f));
    EXPECT_EQ(mBoard->mExplosionHolds.getHeldGroupCount(), 1);
    mBoard->explodeCandy(piece, ReasonSpecial, ConvertNone, nullptr);
    ASSERT_TRUE(piece->mDead);
    // Past the two seconds after which a departed piece is let go, the group's hold is all
    // that is left of it.
    run(2.5f);
    EXPECT_EQ(piece->getReferenceCount(), 1u);
    EXPECT_TRUE(piece->mDead);
    run(0.6f);
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    EXPECT_EQ(mBoard->mExplosionHolds.getHeldGroupCount(), 0);
    EXPECT_EQ(score(), 0);
}

TEST_F(ExplosionQueueTest, HoldOfAGroupRemovedElsewhereIsDropped) {
    build(1, 2, {{1, 2}});
    CandyList* waiting = group({{0, 0}, {0, 1}}, ReasonSpecial, 5.0f);
    mBoard->queueExplosion(waiting);
    mBoard->mExplodeQueue.remove(waiting);
    delete waiting;
    frames(1);
    EXPECT_EQ(mBoard->mExplosionHolds.getHeldGroupCount(), 0);
}

}  // namespace
}  // namespace explodetest
