/*
 * Checks what actions do to a node's position, scale, rotation, opacity and visibility. The
 * table-driven test puts a node into a fixed state, runs one action built by the case, and
 * compares a snapshot of the node half way and at the end with the expected ones. Since a snapshot
 * holds every one of these properties, a change to one the action should leave alone fails too.
 * Separate tests cover several moves on one node, positions set from outside during a move, jumps
 * without hops, and the rounding of fades.
 */
#include <functional>
#include <string>

#include "engine/actions/Actions.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

using namespace engine;
using namespace actiontest;

namespace {

// What a node looks like, for comparing the state an action leaves behind.
struct Look {
    Vec2 position;
    float scaleX;
    float scaleY;
    float rotation;
    int opacity;
    bool visible;
};

Look lookOf(const Node* n) {
    return {n->getPosition(), n->getScaleX(),  n->getScaleY(),
            n->getRotation(), n->getOpacity(), n->isVisible()};
}

// The expected looks in the case table are worked out from these values, so changing one here
// means recomputing the table. Rotation 350 is close to a full turn, which makes the turn to 10
// cross 360.
void prepare(Node* n) {
    n->setPosition(1, 2);
    n->setScale(1.5f);
    n->setRotation(350);
    n->setOpacity(100);
    n->setVisible(true);
}

struct PropertyCase {
    std::string name;
    // Cases are built before any test body runs, so they hold a function and the action itself is
    // created inside the running test.
    std::function<FiniteTimeAction*()> make;
    // Clock start included: 0.2 s gives 1 + 12 = 13, and an instant action gives 1. Above 1 it
    // must be odd, because the test steps half of (frames - 1) twice; with 12 it would step 1 + 5
    // + 5 = 11 and stop a frame early.
    int frames;
    Look mid;  // after half the frames of clock (for interval actions)
    // Compared without tolerance, so it must be the exact float the action leaves. Rotation is not
    // brought into a fixed range: turning by -450 from 350 ends at -100.
    Look end;
};

// GoogleTest uses this to print the parameter in its messages, where the case name says more than
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const PropertyCase& c) {
    return os << c.name;
}

class PropertyAction : public ActionTest, public ::testing::WithParamInterface<PropertyCase> {
protected:
    // Values on the way come from interpolation and get a small tolerance, while final ones must
    // match exactly. Opacity and visibility are compared exactly in both modes, so the half-way
    // opacity has to be the rounded one: from 100 to 255 it is 177.5, hence 178.
    static void expectLook(const Look& actual, const Look& expected, bool exact) {
        if (exact) {
            EXPECT_EQ(actual.position, expected.position);
            EXPECT_EQ(actual.scaleX, expected.scaleX);
            EXPECT_EQ(actual.scaleY, expected.scaleY);
            EXPECT_EQ(actual.rotation, expected.rotation);
        } else {
            EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3f);
            EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3f);
            EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-4f);
            EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-4f);
            EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3f);
        }
        EXPECT_EQ(actual.opacity, expected.opacity);
        EXPECT_EQ(actual.visible, expected.visible);
    }
};

// Half way, a move stands at the middle of its path and a single hop at its top: a jump by (40, 0)
// with height 30 from (1, 2) is at (21, 32). With two hops the node has just landed, so it is back
// on the straight line. Scaling by a factor multiplies the start: 1.5 * 2 = 3, with 2.25 at the
// middle.
TEST_P(PropertyAction, ChangesOnlyItsPropertyAndEndsExactly) {
    const PropertyCase& c = GetParam();
    Node* node = addNode();
    prepare(node);
    FiniteTimeAction* action = c.make();
    ASSERT_NE(action, nullptr);
    node->runAction(action);
    if (c.frames > 1) {
        step(1 + (c.frames - 1) / 2);
        {
            SCOPED_TRACE("half way");
            expectLook(lookOf(node), c.mid, false);
        }
        step((c.frames - 1) / 2);
    } else {
        step();
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    SCOPED_TRACE("at the end");
    expectLook(lookOf(node), c.end, true);
}

// The prepared node: at (1, 2), scale 1.5, rotation 350, opacity 100, visible.
INSTANTIATE_TEST_SUITE_P(
    Actions, PropertyAction,
    ::testing::Values(
        PropertyCase{"MoveTo",
                     [] { return MoveTo::create(0.2f, Vec2(30.5f, -12.25f)); },
                     13,
                     {{15.75f, -5.125f}, 1.5f, 1.5f, 350, 100, true},
                     {{30.5f, -12.25f}, 1.5f, 1.5f, 350, 100, true}},
        PropertyCase{"MoveBy",
                     [] { return MoveBy::create(0.2f, Vec2(10, -20)); },
                     13,
                     {{6, -8}, 1.5f, 1.5f, 350, 100, true},
                     {{11, -18}, 1.5f, 1.5f, 350, 100, true}},
        PropertyCase{"JumpByOneHop",
                     [] { return JumpBy::create(0.2f, Vec2(40, 0), 30, 1); },
                     13,
                     {{21, 32}, 1.5f, 1.5f, 350, 100, true},
                     {{41, 2}, 1.5f, 1.5f, 350, 100, true}},
        PropertyCase{"JumpByTwoHopsInPlace",
                     [] { return JumpBy::create(0.2f, Vec2::ZERO, 30, 2); },
                     13,
                     {{1, 2}, 1.5f, 1.5f, 350, 100, true},
                     {{1, 2}, 1.5f, 1.5f, 350, 100, true}},
        PropertyCase{"JumpTo",
                     [] { return JumpTo::create(0.2f, Vec2(-9, 12), 10, 1); },
                     13,
                     {{-4, 17}, 1.5f, 1.5f, 350, 100, true},
                     {{-9, 12}, 1.5f, 1.5f, 350, 100, true}},
        PropertyCase{"ScaleToUniform",
                     [] { return ScaleTo::create(0.2f, 0.6f); },
                     13,
                     {{1, 2}, 1.05f, 1.05f, 350, 100, true},
                     {{1, 2}, 0.6f, 0.6f, 350, 100, true}},
        PropertyCase{"ScaleToXY",
                     [] { return ScaleTo::create(0.2f, 3.5f, 1.0f); },
                     13,
                     {{1, 2}, 2.5f, 1.25f, 350, 100, true},
                     {{1, 2}, 3.5f, 1, 350, 100, true}},
        PropertyCase{"ScaleBy",
                     [] { return ScaleBy::create(0.2f, 2.0f, 0.5f); },
                     13,
                     {{1, 2}, 2.25f, 1.125f, 350, 100, true},
                     {{1, 2}, 3.0f, 0.75f, 350, 100, true}},
        PropertyCase{"FadeOut",
                     [] { return FadeOut::create(0.2f); },
                     13,
                     {{1, 2}, 1.5f, 1.5f, 350, 50, true},
                     {{1, 2}, 1.5f, 1.5f, 350, 0, true}},
        PropertyCase{"FadeIn",
                     [] { return FadeIn::create(0.2f); },
                     13,
                     {{1, 2}, 1.5f, 1.5f, 350, 178, true},
                     {{1, 2}, 1.5f, 1.5f, 350, 255, true}},
        PropertyCase{"FadeTo",
                     [] { return FadeTo::create(0.2f, 200); },
                     13,
                     {{1, 2}, 1.5f, 1.5f, 350, 150, true},
                     {{1, 2}, 1.5f, 1.5f, 350, 200, true}},
        // The short way from 350 to 10 is forwards through 360.
        PropertyCase{"RotateToShortWay",
                     [] { return RotateTo::create(0.2f, 10); },
                     13,
                     {{1, 2}, 1.5f, 1.5f, 360, 100, true},
                     {{1, 2}, 1.5f, 1.5f, 10, 100, true}},
        PropertyCase{"RotateToBackwards",
                     [] { return RotateTo::create(0.2f, 250); },
                     13,
                     {{1, 2}, 1.5f, 1.5f, 300, 100, true},
                     {{1, 2}, 1.5f, 1.5f, 250, 100, true}},
        PropertyCase{"RotateBy",
                     [] { return RotateBy::create(0.2f, -450); },
                     13,
                     {{1, 2}, 1.5f, 1.5f, 125, 100, true},
                     {{1, 2}, 1.5f, 1.5f, -100, 100, true}},
        PropertyCase{"DelayTime",
                     [] { return DelayTime::create(0.2f); },
                     13,
                     {{1, 2}, 1.5f, 1.5f, 350, 100, true},
                     {{1, 2}, 1.5f, 1.5f, 350, 100, true}},
        PropertyCase{"Place",
                     [] { return Place::create(Vec2(-7, 8)); },
                     1,
                     {},
                     {{-7, 8}, 1.5f, 1.5f, 350, 100, true}},
        PropertyCase{
            "Hide", [] { return Hide::create(); }, 1, {}, {{1, 2}, 1.5f, 1.5f, 350, 100, false}},
        PropertyCase{"ShowAfterHide",
                     [] { return Sequence::create(Hide::create(), Show::create()); },
                     1,
                     {},
                     {{1, 2}, 1.5f, 1.5f, 350, 100, true}}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

using Motion = ActionTest;

// Each move adds its own share to the position instead of setting it. On frame 7, 0.1 s in, the
// long move has given 50 in x, the short one its full 50 in y, and the jump is back on the ground
// between its two hops.
TEST_F(Motion, ConcurrentMovesAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.2f, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.1f, Vec2(0, 50)));
    node->runAction(JumpBy::create(0.2f, Vec2::ZERO, 20, 2));
    step(7);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);  // the first hop lands now
    EXPECT_EQ(framesUntilIdle(node), 6);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
}

TEST_F(Motion, GameCodeMovingTheNodeMeanwhileIsKept) {
    Node* by = addNode();
    Node* to = addNode();
    by->runAction(MoveBy::create(0.2f, Vec2(100, 0)));
    to->runAction(MoveTo::create(0.2f, Vec2(100, 100)));
    step(7);
    by->setPositionY(1000);
    // Half way the node is at x = 50, so this puts it at -450. The move then adds its remaining 50
    // and ends at -400: its travel is fixed at the start, and a shift made meanwhile stays in the
    // result even for a move to a fixed target.
    to->setPositionX(to->getPositionX() - 500);
    step(6);
    EXPECT_EQ(by->getPosition(), Vec2(100, 1000));
    EXPECT_EQ(to->getPosition(), Vec2(-400, 100));
}

// Without hops the height of 40 plays no part, so half of the 60 gives y = 30.
TEST_F(Motion, ZeroHopsIsAStraightMove) {
    Node* node = addNode();
    node->runAction(JumpBy::create(0.2f, Vec2(0, 60), 40, 0));
    step(7);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
}

// A fade between two opacities rounds halves away from zero, also when fading down.
struct FadeRoundingCase {
    int from;
    int to;
    int durationFrames;
    // Includes the clock start, so the fade's progress is (steppedFrames - 1) / durationFrames.
    int steppedFrames;
    int expected;
};

class FadeRounding : public ActionTest, public ::testing::WithParamInterface<FadeRoundingCase> {};

// It is the resulting opacity that gets rounded, not the change. From 101 to 100, half way is
// 100.5 and becomes 101, whereas rounding the change of -0.5 to -1 would give 100. Other fractions
// go to the nearest value: 0.75 becomes 1 and 10.25 becomes 10.
TEST_P(FadeRounding, HalvesRoundAwayFromZero) {
    const FadeRoundingCase& c = GetParam();
    Node* node = addNode();
    node->setOpacity(static_cast<uint8_t>(c.from));
    node->runAction(
        FadeTo::create(static_cast<float>(c.durationFrames) / 60, static_cast<uint8_t>(c.to)));
    step(c.steppedFrames);
    EXPECT_EQ(node->getOpacity(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fades, FadeRounding,
    ::testing::Values(FadeRoundingCase{100, 101, 2, 1, 100}, FadeRoundingCase{100, 101, 2, 2, 101},
                      FadeRoundingCase{101, 100, 2, 2, 101}, FadeRoundingCase{0, 3, 4, 2, 1},
                      FadeRoundingCase{10, 11, 4, 2, 10}, FadeRoundingCase{0, 255, 4, 3, 128}));

}  // namespace
