/*
 * Checks that reverse builds an action that undoes the original, or returns null where that is
 * impossible, and that clone builds an independent copy with the same parameters. The tests run
 * the derived actions on nodes and compare position, rotation, scale, opacity or callback counts
 * at chosen frames. As elsewhere, the first frame only starts the clock.
 */
#include <typeinfo>

#include "engine/actions/Actions.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

using namespace engine;
using namespace actiontest;

namespace {

using ReverseClone = ActionTest;

TEST_F(ReverseClone, HintBlinkBuiltFromReversesBlinksTwiceInOneSecond) {
    // fade out, then each next step the reverse of the one before
    FadeTo* out = FadeOut::create(0.25f);
    FadeTo* in = out->reverse();
    FadeTo* outAgain = in->reverse();
    FadeTo* inAgain = outAgain->reverse();
    ASSERT_NE(inAgain, nullptr);
    // The static type is only FadeTo, so typeid on the object tells which kind of fade reverse
    // really built.
    EXPECT_EQ(typeid(*in), typeid(FadeIn));
    EXPECT_EQ(typeid(*outAgain), typeid(FadeOut));

    Node* node = addNode();
    node->runAction(Sequence::create(out, in, outAgain, inAgain));
    std::vector<int> atQuarters;
    // With the clock started first, each 15 frames are exactly 0.25 s and every reading falls on
    // the end of a fade.
    step();
    for (int quarter = 0; quarter < 4; ++quarter) {
        step(15);
        atQuarters.push_back(node->getOpacity());
    }
    EXPECT_EQ(atQuarters, (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ReverseClone, ReversedSequencePlaysTheReversesBackwards) {
    Node* node = addNode();
    // This is where the forward sequence would end if begun at the origin, so its reverse has to
    // lead back to (0, 0).
    node->setPosition(10, 20);
    Sequence* forth =
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 20)));
    node->runAction(forth->reverse());
    step(7);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4f);  // the y leg comes back first
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4f);
    step(6);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4f);
}

// Played forwards, the move ends at 0.1 s and idles until 0.2 s. Mirrored in time, the idle part
// comes first, so on frame 7 the node has not moved at all while the rotation is already half
// undone.
TEST_F(ReverseClone, ReversedSpawnEndsAllChildrenTogether) {
    Node* node = addNode();
    node->setPosition(10, 0);
    node->setRotation(90);
    Spawn* forth = Spawn::create(MoveBy::create(0.1f, Vec2(10, 0)), RotateBy::create(0.2f, 90));
    node->runAction(forth->reverse());
    step(7);
    EXPECT_EQ(node->getPositionX(), 10.0f);  // the short leg waits for the long one
    EXPECT_NEAR(node->getRotation(), 45, 1e-3f);
    EXPECT_EQ(framesUntilIdle(node), 6);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4f);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4f);
}

// One child without a reverse makes the whole composite return null. Scaling by 0 has no inverse
// factor, and reversing the last sequence would put its endless action first, where a sequence
// refuses it.
TEST_F(ReverseClone, NoReverseWhereAChildHasNone) {
    EXPECT_EQ(
        Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), Place::create(Vec2(0, 0)))->reverse(),
        nullptr);
    EXPECT_EQ(Spawn::create(MoveTo::create(0.1f, Vec2(1, 0)), FadeIn::create(0.1f))->reverse(),
              nullptr);
    EXPECT_EQ(Repeat::create(JumpTo::create(0.1f, Vec2(1, 0), 5, 1), 2)->reverse(), nullptr);
    EXPECT_EQ(ScaleBy::create(0.1f, 0.0f)->reverse(), nullptr);
    EXPECT_EQ(RemoveSelf::create()->reverse(), nullptr);
    EXPECT_EQ(
        Sequence::create(DelayTime::create(0.1f), RepeatForever::create(DelayTime::create(0.1f)))
            ->reverse(),
        nullptr);
}

TEST_F(ReverseClone, ReversesUndoTheirMotion) {
    Node* node = addNode();
    node->setPosition(3, 4);
    node->setScale(1.5f);
    node->setRotation(10);
    Spawn* forth =
        Spawn::create(JumpBy::create(0.2f, Vec2(16, -8), 5, 2), ScaleBy::create(0.2f, 2.0f),
                      RotateBy::create(0.2f, 30), Hide::create());
    // The reverse is a separate action, so both can sit in one sequence. Scale goes 1.5, 3, 1.5,
    // and the reversed hide shows the node again.
    node->runAction(Sequence::create(forth, forth->reverse()));
    EXPECT_EQ(framesUntilIdle(node), 25);
    EXPECT_NEAR(node->getPositionX(), 3, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 4, 1e-4f);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-5f);
    EXPECT_NEAR(node->getRotation(), 10, 1e-4f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ReverseClone, ReversedCallbackStillCallsBack) {
    int calls = 0;
    Node* node = addNode();
    Sequence* forth = Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }));
    node->runAction(Repeat::create(forth, 2)->reverse());
    step();
    EXPECT_EQ(calls, 1);  // reversed: the callback comes first
    // The order is now callback, delay, callback, delay. The second call comes on frame 7 and the
    // last delay ends on frame 13, which is 12 after the step above.
    EXPECT_EQ(framesUntilIdle(node), 12);
    EXPECT_EQ(calls, 2);
}

TEST_F(ReverseClone, CloneRunsIndependentlyOfTheOriginal) {
    int calls = 0;
    Sequence* original =
        Sequence::create(MoveBy::create(0.2f, Vec2(20, 0)), CallFunc::create([&] { ++calls; }));
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(original);
    step(6);
    // Cloned while the original is five frames into its move, yet the copy begins from its own
    // start. Seven frames later the original is done and the copy is half way, at 10. Both
    // callbacks raise the same counter.
    b->runAction(original->clone());
    step(7);
    EXPECT_EQ(a->getPositionX(), 20.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(b->getPositionX(), 10.0f, 1e-4f);
    step(6);
    EXPECT_EQ(b->getPositionX(), 20.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(ReverseClone, ClonesKeepTheirParameters) {
    Node* node = addNode();
    node->runAction(Spawn::create(
        RepeatForever::create(RotateBy::create(0.1f, 10))->clone()->getInnerAction()->clone(),
        EaseIn::create(JumpTo::create(0.1f, Vec2(8, 8), 3, 1), 2.5f)->clone(),
        Repeat::create(FadeTo::create(0.05f, 7), 2)->clone()));
    EXPECT_EQ(framesUntilIdle(node), 7);
    EXPECT_EQ(node->getRotation(), 10.0f);
    EXPECT_EQ(node->getPosition(), Vec2(8, 8));
    EXPECT_EQ(node->getOpacity(), 7);
}

}  // namespace
