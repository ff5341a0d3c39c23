/*
 * Tests the easing wrappers, which bend the time an inner action receives. A parameterised suite
 * runs the same checks over a table of curves, and single tests cover bad arguments, overshoot,
 * nesting and reversal. A probe action serves as the inner action where the exact t values matter;
 * real scale, fade and move actions show the effect on a node. Frames last 1/60 s and an action's
 * first frame delivers t = 0, so a duration of d seconds takes 60d + 1 frames.
 */
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/actions/Actions.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

using namespace engine;
using namespace actiontest;

namespace {

// One row of the curve table: make wraps a given inner action in the ease under test, so each test
// can choose its own inner action.
struct EaseCase {
    std::string name;
    std::function<ActionEase*(ActionInterval*)> make;
    float atHalf;  // the curve's value at t = 0.5
};

// GoogleTest prints the parameter with this operator, so a failure shows the curve's name and not
// raw bytes.
std::ostream& operator<<(std::ostream& os, const EaseCase& c) {
    return os << c.name;
}

// ActionTest already derives from ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class EaseCurve : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseCurve, InnerActionSeesExactEndsAndTheCurveInBetween) {
    const EaseCase& c = GetParam();
    auto samples = newSamples();
    Node* node = addNode();
    ActionEase* ease = c.make(ProbeAction::create(1.0f, samples));
    ASSERT_NE(ease, nullptr);
    node->runAction(ease);
    EXPECT_EQ(framesUntilIdle(node), 61);
    // One second gives samples 0 to 60. Sample 30 therefore falls at t = 30/60 = 0.5, where the
    // table's value applies.
    ASSERT_EQ(samples->size(), 61u);
    EXPECT_EQ(samples->front().t, 0.0f);
    EXPECT_EQ(samples->back().t, 1.0f);
    // The end value must arrive exactly once: a repeated 1 would make an inner action finish
    // twice.
    EXPECT_EQ(countOnes(*samples), 1);
    EXPECT_NEAR((*samples)[30].t, c.atHalf, 1e-4f);
}

TEST_P(EaseCurve, CurveItselfRunsFromZeroToOne) {
    // The exact ends are forced; the curve must still arrive there on its own, or the
    // motion would jump on its first or last frame.
    const EaseCase& c = GetParam();
    ActionEase* ease = c.make(DelayTime::create(1));
    ASSERT_NE(ease, nullptr);
    EXPECT_NEAR(ease->ease(1e-6f), 0.0f, 1e-3f);
    // 1 - 1e-6 is still distinct from 1 in a float, so the formula is evaluated and not a forced
    // end. The tolerance leaves room for the elastic curves, whose remaining swing near the end is
    // at most 2^-10, about 0.00098.
    EXPECT_NEAR(ease->ease(1 - 1e-6f), 1.0f, 1e-3f);
}

TEST_P(EaseCurve, CloneEasesTheSameWay) {
    const EaseCase& c = GetParam();
    ActionEase* ease = c.make(DelayTime::create(1));
    ASSERT_NE(ease, nullptr);
    auto* copy = dynamic_cast<ActionEase*>(ease->clone());
    ASSERT_NE(copy, nullptr);
    // Dereferencing matters: typeid then compares the dynamic types, whereas both pointers have
    // the static type ActionEase.
    EXPECT_EQ(typeid(*copy), typeid(*ease));
    for (float t : {0.1f, 0.37f, 0.5f, 0.9f}) {
        // Exact equality is fair since both run the same formula. A clone that lost its rate would
        // show here: at 0.5, rate 2 gives 0.25 and rate 3 gives 0.125.
        EXPECT_EQ(copy->ease(t), ease->ease(t));
    }
    EXPECT_EQ(copy->getDuration(), 1.0f);
}

// Each atHalf is worked out from the curve's formula. BounceOut gives 7.5625 x (0.5 - 1.5/2.75)^2
// + 0.75 = 0.765625, and BounceIn mirrors it as 1 - 0.765625 = 0.234375. Names become part of the
// test names, which permit only letters, digits and underscores, hence "ElasticOut045" without a
// dot.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurve,
    ::testing::Values(
        EaseCase{"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); },
                 1.0f - std::sqrt(0.5f)},
        EaseCase{"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); },
                 std::sqrt(0.5f)},
        EaseCase{"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        EaseCase{"In2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.25f},
        EaseCase{"In3", [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0.125f},
        EaseCase{"Out2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, std::sqrt(0.5f)},
        // 2^-5 * sin(0.425 * 2pi / 0.3) + 1, and sin(8.9012) = 0.5
        EaseCase{"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); },
                 1.015625f},
        EaseCase{
            "ElasticOut045", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); },
            1.0f + std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.1125f) * 2 * 3.14159265f / 0.45f)},
        EaseCase{"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); },
                 0.765625f},
        EaseCase{"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.234375f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

using Easing = ActionTest;

TEST_F(Easing, BadParametersGiveNullWithAMessage) {
    LogCapture log;
    EXPECT_EQ(EaseIn::create(DelayTime::create(1), 0), nullptr);
    EXPECT_EQ(EaseOut::create(DelayTime::create(1), -2), nullptr);
    // NaN needs its own case because every ordering comparison with it is false, so a plain "rate
    // <= 0" check would let it through.
    EXPECT_EQ(EaseIn::create(DelayTime::create(1), std::nanf("")), nullptr);
    EXPECT_EQ(EaseElasticOut::create(DelayTime::create(1), 0), nullptr);
    // Counted before the two null-action calls, so the four messages belong to the four bad
    // parameters.
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
}

TEST_F(Easing, ElasticScaleOvershootsAndSettlesExactly) {
    Node* node = addNode();
    node->setScale(0);
    node->runAction(EaseElasticOut::create(ScaleTo::create(0.6f, 1.0f), 0.3f));
    float highest = 0;
    int frames = 0;
    // The frame limit keeps a never-ending action from hanging the test; the exact count, 0.6 x 60
    // + 1 = 37, is checked afterwards.
    while (node->getNumberOfRunningActions() > 0 && frames < 100) {
        step();
        ++frames;
        highest = std::max(highest, node->getScale());
    }
    EXPECT_EQ(frames, 37);
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(node->getScale(), 1.0f);
}

TEST_F(Easing, OvershootingFadeStaysWithinOpacityRange) {
    Node* node = addNode();
    node->setOpacity(0);
    node->runAction(EaseElasticOut::create(FadeTo::create(0.5f, 250), 0.3f));
    bool reachedTop = false;
    // Starts at the maximum and is lowered only after the top has been reached, so the low values
    // of the normal fade-in are not counted.
    int lowestAfterTop = 255;
    while (node->getNumberOfRunningActions() > 0) {
        step();
        if (node->getOpacity() == 255) {
            reachedTop = true;
        }
        if (reachedTop) {
            lowestAfterTop = std::min<int>(lowestAfterTop, node->getOpacity());
        }
    }
    // Without clamping the overshoot beyond 255 would wrap round to near-transparent.
    EXPECT_TRUE(reachedTop);
    // Near t = 0.15 the curve peaks at about 1.35, which asks for an opacity of 338; wrapped to a
    // byte that would be 82. The following swing dips to about 0.875, or 218, so 200 separates a
    // genuine dip from a wrapped value.
    EXPECT_GT(lowestAfterTop, 200);
    EXPECT_EQ(node->getOpacity(), 250);
}

TEST_F(Easing, EasedCustomMotionInsideASpawn) {
    // A collected piece's flight: eased sine-in motion together with a shrink.
    auto samples = newSamples();
    RefPtr<Node> node(addNode());  // kept to look at it once it has removed itself
    node->runAction(
        Sequence::create(Spawn::create(EaseSineIn::create(ProbeAction::create(1.0f, samples)),
                                       ScaleTo::create(0.6f, 0.6f)),
                         RemoveSelf::create()));
    // The spawn lasts as long as its longer part, one second, and RemoveSelf takes no frame of its
    // own: 61 in total.
    EXPECT_EQ(framesUntilIdle(node.get()), 61);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getScale(), 0.6f);
    EXPECT_EQ(countOnes(*samples), 1);
    EXPECT_NEAR((*samples)[30].t, 1.0f - std::sqrt(0.5f), 1e-4f);
}

TEST_F(Easing, ReverseSwapsInAndOut) {
    ActionInterval* move = MoveBy::create(0.2f, Vec2(10, 0));
    EXPECT_NE(dynamic_cast<EaseSineOut*>(EaseSineIn::create(move)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBounceIn*>(EaseBounceOut::create(move)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseOut*>(EaseIn::create(move, 2)->reverse()), nullptr);
    // Null means "cannot be reversed": the elastic ease offers no reverse, and neither does an
    // ease around MoveTo, whose absolute target does not tell where the move began.
    EXPECT_EQ(EaseElasticOut::create(move)->reverse(), nullptr);
    EXPECT_EQ(EaseSineIn::create(MoveTo::create(0.2f, Vec2(1, 1)))->reverse(), nullptr);

    Node* node = addNode();
    node->setPosition(10, 0);
    // Reversing also reverses the inner action, so MoveBy (10, 0) becomes (-10, 0) and carries the
    // node from x = 10 back to 0 in 0.2 x 60 + 1 = 13 frames.
    node->runAction(EaseSineIn::create(move)->reverse());
    EXPECT_EQ(framesUntilIdle(node), 13);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

}  // namespace
