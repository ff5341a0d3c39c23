/*
 * Checks the two spline actions that move a node along parabolas: ParabolicSpline1To, one arc
 * given by its ends and an apex height, and ParabolicSpline2To, two halves that meet at an apex
 * point. Most tests start an action on the fixture's node, set a time fraction directly and
 * compare the node's position. The rest covers shapes that have no parabola, copies and reversed
 * flights, and a run driven by time steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/level/ParabolicSpline1To.h"
#include "game/level/ParabolicSpline2To.h"

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

// Holds the node that the actions move. The autorelease pool is shared by the process, so it is
// cleared after each test.
class ParabolicSplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        mNode = Node::create();
        ASSERT_NE(mNode.get(), nullptr);
    }
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

    // Starts `action` on the node and samples its position at time fraction t.
    Vec2 at(engine::ActionInterval* action, float t) {
        // The action is started afresh for each sample, so samples may be taken in any order.
        // Where the last one left the node does not matter, as the path begins at the point given
        // to create().
        action->startWithTarget(mNode.get());
        action->update(t);
        return mNode->getPosition();
    }

    RefPtr<Node> mNode;
};

void expectNear(const Vec2& got, const Vec2& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

}  // namespace

TEST_F(ParabolicSplineTest, OneArcPeaksAtTheApexHeight) {
    RefPtr<ParabolicSpline1To> arc = ParabolicSpline1To::create(1.0f, {0, 0}, {100, 0}, 50);
    ASSERT_TRUE(arc);
    expectNear(at(arc.get(), 0), {0, 0}, "start");
    expectNear(at(arc.get(), 0.5f), {50, 50}, "apex");
    // At x = 25 the arc is halfway from its start to the apex: 50 - 50 x (25 / 50)^2 = 37.5.
    expectNear(at(arc.get(), 0.25f), {25, 37.5f}, "quarter");
    float highest = -1e9f;
    for (int i = 0; i <= 100; ++i) {
        highest = std::fmax(highest, at(arc.get(), i / 100.0f).y);
    }
    // Taken over the whole flight, so the arc may not rise above the apex at any sampled point.
    EXPECT_NEAR(highest, 50, 1e-3);
    expectNear(at(arc.get(), 1), {100, 0}, "end");
}

TEST_F(ParabolicSplineTest, OneArcBetweenDifferentHeights) {
    // The flight of a piece to its goal: the apex lies below the start, the goal above.
    Vec2 from{-120, 40};
    Vec2 to{200, 700};
    // Below both ends, so the arc dips first and the apex is its lowest point.
    float h = -41;
    RefPtr<ParabolicSpline1To> arc = ParabolicSpline1To::create(1.0f, from, to, h);
    ASSERT_TRUE(arc);
    expectNear(at(arc.get(), 0), from, "start");
    // Compared exactly, not within a tolerance: rounding in the curve must not leave the node
    // slightly off its goal.
    EXPECT_EQ(at(arc.get(), 1), to) << "the end is placed exactly";
    float lowest = 1e9f;
    for (int i = 0; i <= 1000; ++i) {
        Vec2 p = at(arc.get(), i / 1000.0f);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        lowest = std::fmin(lowest, p.y);
    }
    // The looser tolerance is there because the samples need not hit the moment of the apex.
    EXPECT_NEAR(lowest, h, 0.5);
}

TEST_F(ParabolicSplineTest, VerticalArcRisesThenFallsAtOneSpeed) {
    // Up 60 to the apex, then down 100: 160 in all, the turn at t = 60 / 160.
    RefPtr<ParabolicSpline1To> arc = ParabolicSpline1To::create(2.0f, {10, 20}, {10, -20}, 80);
    ASSERT_TRUE(arc);
    expectNear(at(arc.get(), 0), {10, 20}, "start");
    // A quarter of 160 is 40, so the node is at 20 + 40 = 60. The duration of 2 plays no part,
    // since at() takes a fraction of it.
    expectNear(at(arc.get(), 0.25f), {10, 60}, "rising");
    expectNear(at(arc.get(), 0.375f), {10, 80}, "apex");
    // After 120 of 160, 60 went up to the apex and 60 came down again: 80 - 60 = 20.
    expectNear(at(arc.get(), 0.75f), {10, 20}, "falling");
    expectNear(at(arc.get(), 1), {10, -20}, "end");
}

TEST_F(ParabolicSplineTest, ApexBetweenTheEndsFliesStraight) {
    // A parabola has its apex above or below both ends. A height of 50 between 0 and 100 fits
    // none, so the node must take the straight line instead of a position that is not a number.
    RefPtr<ParabolicSpline1To> arc = ParabolicSpline1To::create(1.0f, {0, 0}, {100, 100}, 50);
    ASSERT_TRUE(arc);
    for (float t : {0.0f, 0.3f, 0.5f, 0.9f}) {
        Vec2 p = at(arc.get(), t);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << t;
        expectNear(p, {100 * t, 100 * t}, "straight");
    }
    RefPtr<ParabolicSpline1To> level = ParabolicSpline1To::create(1.0f, {0, 5}, {10, 5}, 5);
    // With no height at all the arc is flat, and x still moves evenly.
    expectNear(at(level.get(), 0.5f), {5, 5}, "apex level with both ends");
}

TEST_F(ParabolicSplineTest, OneArcCloneAndReverse) {
    RefPtr<ParabolicSpline1To> arc = ParabolicSpline1To::create(0.8f, {0, 0}, {100, 20}, 90);
    // The flight ends 20 higher than it starts, so a reverse that forgot to swap the ends would
    // show.
    RefPtr<ParabolicSpline1To> copy = arc->clone();
    RefPtr<ParabolicSpline1To> back = arc->reverse();
    ASSERT_TRUE(copy);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.8f);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.8f);
    for (float t : {0.0f, 0.2f, 0.6f, 1.0f}) {
        Vec2 original = at(arc.get(), t);
        expectNear(at(copy.get(), t), original, "clone");
        // The reversed arc at 1 - t must be where the original is at t: its position at 0.8 equals
        // the original's at 0.2.
        expectNear(at(back.get(), 1 - t), original, "reverse retraces the arc");
    }
}

TEST_F(ParabolicSplineTest, TwoArcsPassThroughTheApexAtHalfTime) {
    Vec2 a{0, 0}, b{120, -30}, c{40, 90};
    RefPtr<ParabolicSpline2To> arc = ParabolicSpline2To::create(1.0f, a, b, c);
    ASSERT_TRUE(arc);
    expectNear(at(arc.get(), 0), a, "start");
    expectNear(at(arc.get(), 0.5f), c, "apex");
    EXPECT_EQ(at(arc.get(), 1), b);
    // First half: vertex at C, through A.
    float k1 = (a.y - c.y) / ((a.x - c.x) * (a.x - c.x));
    Vec2 p = at(arc.get(), 0.25f);
    EXPECT_NEAR(p.x, 20, 1e-3);
    EXPECT_NEAR(p.y, c.y + k1 * (20 - c.x) * (20 - c.x), 1e-3);
    // Second half, three quarters of the way: x halfway from C to B.
    float k2 = (b.y - c.y) / ((b.x - c.x) * (b.x - c.x));
    // k2 is -120 / 6400 = -0.01875, and x = 80 is 40 past the apex, which gives 90 - 30 = 60.
    p = at(arc.get(), 0.75f);
    EXPECT_NEAR(p.x, 80, 1e-3);
    EXPECT_NEAR(p.y, c.y + k2 * 40 * 40, 1e-3);
}

TEST_F(ParabolicSplineTest, TwoArcsWithFlatOrUprightHalvesMoveStraight) {
    // A and C share an x: the first half is a straight rise; B and C share a y: the second
    // half a straight slide.
    RefPtr<ParabolicSpline2To> arc = ParabolicSpline2To::create(1.0f, {0, 0}, {60, 40}, {0, 40});
    ASSERT_TRUE(arc);
    // Here the curve formula would divide by zero, the square of A.x - C.x, so this half needs its
    // own straight path.
    expectNear(at(arc.get(), 0.25f), {0, 20}, "rise");
    expectNear(at(arc.get(), 0.75f), {30, 40}, "slide");
    for (int i = 0; i <= 20; ++i) {
        Vec2 q = at(arc.get(), i / 20.0f);
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    }
}

TEST_F(ParabolicSplineTest, TwoArcsReverseKeepsTheApex) {
    Vec2 a{0, 0}, b{120, -30}, c{40, 90};
    RefPtr<ParabolicSpline2To> arc = ParabolicSpline2To::create(1.5f, a, b, c);
    RefPtr<ParabolicSpline2To> back = arc->reverse();
    RefPtr<ParabolicSpline2To> copy = arc->clone();
    ASSERT_TRUE(back);
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(back->getDuration(), 1.5f);
    expectNear(at(back.get(), 0), b, "starts at B");
    // The apex falls at half time in both directions, so reversing swaps A and B and leaves C
    // alone.
    expectNear(at(back.get(), 0.5f), c, "same apex");
    EXPECT_EQ(at(back.get(), 1), a);
    expectNear(at(copy.get(), 0.3f), at(arc.get(), 0.3f), "clone");
}

TEST_F(ParabolicSplineTest, DrivenByTheClockItEndsExactlyAtB) {
    RefPtr<ParabolicSpline1To> arc = ParabolicSpline1To::create(0.25f, {0, 0}, {30, 10}, 60);
    arc->startWithTarget(mNode.get());
    int frames = 0;
    // The flight lasts 0.25 seconds, about 15 frames. The cap of 100 ends the loop if the action
    // never reports that it is done.
    while (!arc->isDone() && frames < 100) {
        arc->step(1.0f / 60);
        ++frames;
    }
    EXPECT_TRUE(arc->isDone());
    // Exact again: the last step may overshoot the duration, and the node must still stop at the
    // end point.
    EXPECT_EQ(mNode->getPosition(), Vec2(30, 10));
}
