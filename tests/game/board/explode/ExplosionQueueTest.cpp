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
    auto laterGroup = group({{0, 0}}, ReasonSpecial, 0.1f);
    auto waitGroup = group({{0, 1}}, ReasonSpecial, 0.05f);
    waitGroup->mDone = true;
    CandyList* later = laterGroup.get();
    CandyList* wait = waitGroup.get();
    mBoard->queueExplosion(std::move(laterGroup));
    mBoard->queueExplosion(std::move(waitGroup));
    mBoard->queueExplosion(group({{0, 2}}, ReasonSpecial, 0));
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
    EXPECT_EQ(mBoard->mExplodeQueue.first()->getHeldCount(), 1);
    mBoard->explodeCandy(piece, ReasonSpecial, ConvertNone, nullptr);
    ASSERT_TRUE(piece->mDead);
    // Past the two seconds after which a departed piece is let go, the group's hold is all
    // that is left of it.
    run(2.5f);
    EXPECT_EQ(piece->getReferenceCount(), 1u);
    EXPECT_TRUE(piece->mDead);
    run(0.6f);
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    EXPECT_EQ(score(), 0);
}

TEST_F(ExplosionQueueTest, AGroupTakenOutOfTheQueueTakesItsHoldsWithIt) {
    build(1, 2, {{1, 2}});
    CandySprite* piece = at(0, 0);
    // Ours, the board's and the layer's.
    engine::RefPtr<CandySprite> ours(piece);
    ASSERT_EQ(piece->getReferenceCount(), 3u);
    auto waiting = group({{0, 0}, {0, 1}}, ReasonSpecial, 5.0f);
    CandyList* queued = waiting.get();
    mBoard->queueExplosion(std::move(waiting));
    EXPECT_EQ(piece->getReferenceCount(), 4u);
    EXPECT_NE(mBoard->mExplodeQueue.take(queued), nullptr);
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    EXPECT_EQ(piece->getReferenceCount(), 3u);
}

}  // namespace
}  // namespace explodetest
