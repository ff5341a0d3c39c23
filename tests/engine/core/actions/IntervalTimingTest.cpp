/*
 * Checks on which frame timed actions start, report progress and end. A test adds a node, runs an
 * action on it, then advances the director's loop with step, framesUntilIdle or, where the frame
 * length matters, a direct mainLoop call. Probe actions write their progress and frame number into
 * sample lists that the test reads afterwards, while callbacks count calls or record their order.
 * The frame that starts an action only sets its clock to zero, so expected frame counts are one
 * higher than the frames of elapsed time. Single actions come first, then sequences, spawns and
 * repeats.
 */
#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

using namespace engine;
using namespace actiontest;

namespace {

// For 0.26 s, 0.26 * 60 = 15.6 rounds up to 16 frames of clock, and the starting frame makes it
// 17. For 0.1 s the clock needs six whole frames, so 7 is right and 8 would mean that float
// rounding had cost a frame.
struct EndFrameCase {
    float duration;
    int frames;  // mainLoop calls up to and including the one that reports t = 1
};

class IntervalEndFrame : public ActionTest, public ::testing::WithParamInterface<EndFrameCase> {};

// The first frame only starts the clock, so an action of d seconds reports t = 1 on frame
// 1 + ceil(d * 60), and never earlier because of float rounding.
TEST_P(IntervalEndFrame, ReportsOneExactlyOnceOnTheFirstFrameReachingTheDuration) {
    const EndFrameCase c = GetParam();
    auto samples = newSamples();
    Node* node = addNode();
    node->runAction(ProbeAction::create(c.duration, samples));

    // Nothing has been stepped yet, so this count includes the frame that starts the clock.
    EXPECT_EQ(framesUntilIdle(node), c.frames);
    ASSERT_EQ(static_cast<int>(samples->size()), c.frames);
    EXPECT_EQ(countOnes(*samples), 1);
    EXPECT_EQ(samples->back().t, 1.0f);
    // A zero duration gives a single sample that is already t = 1, so a first sample of 0 can be
    // asked only of longer actions.
    if (c.frames > 1) {
        EXPECT_EQ(samples->front().t, 0.0f);
    }
    // One sample per frame without gaps, and t strictly rising, so no frame updates the action
    // twice or repeats a value.
    for (size_t i = 1; i < samples->size(); ++i) {
        EXPECT_EQ((*samples)[i].frame, (*samples)[i - 1].frame + 1);
        EXPECT_GT((*samples)[i].t, (*samples)[i - 1].t);
    }
    // Further frames must add no samples, which shows that the finished action is no longer
    // updated.
    step(5);
    EXPECT_EQ(static_cast<int>(samples->size()), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Durations, IntervalEndFrame,
                         ::testing::Values(EndFrameCase{0.0f, 1}, EndFrameCase{1.0f / 60, 2},
                                           EndFrameCase{0.1f, 7}, EndFrameCase{0.2f, 13},
                                           EndFrameCase{0.25f, 16}, EndFrameCase{0.26f, 17},
                                           EndFrameCase{1.0f, 61}, EndFrameCase{3.5f, 211}));

// The frame count again includes the clock start: 0.3 s in frames of 0.02 s takes 15 of them, so
// the case expects 16.
struct FrameLengthCase {
    float frameLength;
    float duration;
    int frames;
};

class FrameLength : public ActionTest, public ::testing::WithParamInterface<FrameLengthCase> {};

// 0.02 as a float is a little short of 0.02, so five such frames fall short of 0.1 s by a
// rounding error; the action must still end on the fifth, not a frame late.
TEST_P(FrameLength, RoundingOfTheFrameLengthDoesNotCostAFrame) {
    const FrameLengthCase c = GetParam();
    auto samples = newSamples();
    Node* node = addNode();
    node->runAction(ProbeAction::create(c.duration, samples));
    int frames = 0;
    // Each frame here must last c.frameLength, so the loop calls mainLoop itself. The cap of 1000
    // lets an action that never ends fail the count below instead of hanging the test.
    while (node->getNumberOfRunningActions() > 0 && frames < 1000) {
        director->mainLoop(c.frameLength);
        ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(countOnes(*samples), 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameLength,
                         ::testing::Values(FrameLengthCase{0.02f, 0.1f, 6},
                                           FrameLengthCase{0.02f, 0.3f, 16},
                                           FrameLengthCase{0.02f, 1.0f, 51},
                                           FrameLengthCase{0.1f, 0.7f, 8},
                                           FrameLengthCase{1.0f / 30, 0.5f, 16}));

using SequenceTiming = ActionTest;

// Thirteen frames are the clock start plus 0.2 s. On frame 7 the first half ends and both nodes
// must stand at 10; a sequence that lost time at the joint would lag behind the whole move from
// there on.
TEST_F(SequenceTiming, TwoHalvesMoveExactlyLikeOneWholeEveryFrame) {
    Node* split = addNode();
    Node* whole = addNode();
    split->runAction(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(10, 0))));
    whole->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    for (int i = 1; i <= 13; ++i) {
        step();
        // Two partial moves add up with other rounding than a single one, so positions on the way
        // get a tolerance, while the number of running actions must agree on every frame.
        EXPECT_NEAR(split->getPositionX(), whole->getPositionX(), 1e-3f) << "frame " << i;
        EXPECT_EQ(split->getNumberOfRunningActions(), whole->getNumberOfRunningActions())
            << "frame " << i;
    }
    EXPECT_EQ(split->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(split->getPositionX(), 20.0f);
}

TEST_F(SequenceTiming, LeftoverTimeOfTheEndingActionGoesToTheNext) {
    auto first = newSamples();
    auto second = newSamples();
    Node* node = addNode();
    node->runAction(
        Sequence::create(ProbeAction::create(0.04f, first), ProbeAction::create(0.1f, second)));

    // 0.04 s ends on the third frame of clock (0.05 s); 0.01 s of it belongs to the second.
    EXPECT_EQ(framesUntilIdle(node), 10);  // like one action of 0.14 s
    ASSERT_FALSE(first->empty());
    ASSERT_FALSE(second->empty());
    EXPECT_EQ(first->back().t, 1.0f);
    // Both probes report on the same frame: the first ends there and the second gets the remainder
    // at once. Its 0.01 s out of 0.1 s makes the first progress value 0.1 rather than 0.
    EXPECT_EQ(second->front().frame, first->back().frame);
    EXPECT_NEAR(second->front().t, 0.1f, 1e-4f);
    EXPECT_EQ(countOnes(*first), 1);
    EXPECT_EQ(countOnes(*second), 1);
}

// Here 0.1 s is exactly six frames, so nothing is left over when the first motion ends on frame 7.
// The callback and the second motion still start on that same frame, the latter at about t = 0,
// and the whole takes 1 + 12 = 13 frames.
TEST_F(SequenceTiming, CallbackBetweenTwoMotionsRunsOnTheFrameTheFirstEnds) {
    auto first = newSamples();
    auto second = newSamples();
    uint64_t calledIn = 0;
    int calls = 0;
    Node* node = addNode();
    node->runAction(Sequence::create(ProbeAction::create(0.1f, first), CallFunc::create([&] {
                                         calledIn = frame();
                                         ++calls;
                                     }),
                                     ProbeAction::create(0.1f, second)));
    EXPECT_EQ(framesUntilIdle(node), 13);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledIn, first->back().frame);
    EXPECT_EQ(second->front().frame, calledIn);
    EXPECT_NEAR(second->front().t, 0.0f, 1e-4f);
}

// None of the five children takes time, so a single step must run through them all, including the
// zero delay, and leave the node idle.
TEST_F(SequenceTiming, InstantsRunInOrderAndZeroDurationSequencesEndOnTheFirstFrame) {
    std::vector<int> order;
    Node* node = addNode();
    node->runAction(Sequence::create(CallFunc::create([&] { order.push_back(1); }),
                                     CallFunc::create([&] { order.push_back(2); }),
                                     DelayTime::create(0), Hide::create(),
                                     CallFunc::create([&] { order.push_back(3); })));
    step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTiming, LongFrameRunsEveryChildItCoversOnceAndInOrder) {
    auto a = newSamples();
    auto b = newSamples();
    auto c = newSamples();
    std::vector<int> order;
    Node* node = addNode();
    node->runAction(Sequence::create(
        ProbeAction::create(0.1f, a), CallFunc::create([&] { order.push_back(1); }),
        ProbeAction::create(0.1f, b), CallFunc::create([&] { order.push_back(2); }),
        ProbeAction::create(0.3f, c)));
    step();                     // the clock starts
    // The 0.25 s use up 0.1 s for each of the first two motions and leave 0.05 s for the third,
    // whose progress is then 0.05 / 0.3, about 0.167. Both callbacks lie in the covered stretch
    // and must run in list order.
    director->mainLoop(0.25f);  // one hitch covering the first two motions
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(countOnes(*a), 1);
    EXPECT_EQ(countOnes(*b), 1);
    ASSERT_FALSE(c->empty());
    EXPECT_NEAR(c->back().t, 0.05f / 0.3f, 1e-4f);
    EXPECT_EQ(a->size(), 2u);  // t = 0, then t = 1
    EXPECT_EQ(b->size(), 1u);  // started and ended within the hitch
}

// The spawn lasts as long as its longest child: the repeat takes 4 * 0.025 = 0.1 s, against 0.05 s
// for the plain delay.
TEST_F(SequenceTiming, NestedCompositesEndWhenTheirSummedDurationIsReached) {
    auto last = newSamples();
    Node* node = addNode();
    node->runAction(Sequence::create(
        Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.05f)),
        Spawn::create(DelayTime::create(0.05f), Repeat::create(DelayTime::create(0.025f), 4)),
        ProbeAction::create(0.15f, last)));
    // 0.15 + 0.1 + 0.15 = 0.4 s: 24 frames of clock.
    EXPECT_EQ(framesUntilIdle(node), 25);
    ASSERT_FALSE(last->empty());
    // The probe starts after 0.25 s, which is 15 frames of clock, so on frame 16 at t = 0. Its
    // 0.15 s are nine more frames, which leads to frame 25.
    EXPECT_EQ(last->front().frame, last->back().frame - 9);
}

// A null in first or middle place must not cut the list short. Only the move and the callback
// count as children, and the length stays that of the move: 0.1 s, or 7 frames.
TEST_F(SequenceTiming, NullEntriesAreSkippedSoTheCallbacksStillRun) {
    int calls = 0;
    Node* node = addNode();
    FiniteTimeAction* failed = nullptr;  // what a create that failed hands back
    Sequence* sequence = Sequence::create(failed, MoveBy::create(0.1f, Vec2(5, 0)), failed,
                                          CallFunc::create([&] { ++calls; }), nullptr);
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->getActionCount(), 2u);
    node->runAction(sequence);
    EXPECT_EQ(framesUntilIdle(node), 7);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTiming, VectorFormBuildsTheSameSequence) {
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 3; ++i) {
        steps.push_back(MoveBy::create(0.1f, Vec2(0, -10)));
    }
    // A jump with no displacement returns to where it began, so it adds 0.1 s to the length but
    // nothing to the final y of -30. Four steps of 0.1 s make 24 frames of clock and the start.
    steps.push_back(JumpBy::create(0.1f, Vec2::ZERO, 10, 1));
    Node* node = addNode();
    node->runAction(Sequence::create(steps));
    EXPECT_EQ(framesUntilIdle(node), 25);
    EXPECT_FLOAT_EQ(node->getPositionY(), -30.0f);
}

using SpawnTiming = ActionTest;

TEST_F(SpawnTiming, EachChildEndsOnItsOwnFrameAndTheSpawnWithTheLongest) {
    auto shortOne = newSamples();
    auto longOne = newSamples();
    int calls = 0;
    Node* node = addNode();
    node->runAction(Spawn::create(ProbeAction::create(0.1f, shortOne),
                                  ProbeAction::create(0.2f, longOne),
                                  CallFunc::create([&] { ++calls; })));
    step();
    EXPECT_EQ(calls, 1);
    // One frame has already been stepped, so 12 remain of the 13 that the 0.2 s child needs. The
    // 0.1 s child stops at 7 samples although the spawn runs on.
    EXPECT_EQ(framesUntilIdle(node), 12);
    EXPECT_EQ(shortOne->size(), 7u);
    EXPECT_EQ(longOne->size(), 13u);
    EXPECT_EQ(countOnes(*shortOne), 1);
    EXPECT_EQ(countOnes(*longOne), 1);
}

using RepeatTiming = ActionTest;

TEST_F(RepeatTiming, RunsTheGivenNumberOfRoundsEachOnTime) {
    std::vector<uint64_t> calls;
    Node* node = addNode();
    const uint64_t start = frame();
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                                        // The frame counter still equals start while the
                                                        // first frame's actions run, so adding 1 numbers the
                                                        // frames from 1. Rounds ending after 6, 12 and 18
                                                        // frames of clock are then recorded as 7, 13 and 19.
                                                        calls.push_back(frame() - start + 1);
                                                    })),
                                   3));
    EXPECT_EQ(framesUntilIdle(node), 19);
    EXPECT_EQ(calls, (std::vector<uint64_t>{7, 13, 19}));
    step(30);
    EXPECT_EQ(calls.size(), 3u);
}

// A frame of 1 s could hold ten rounds of 0.1 s, yet with times = 5 it must call back five times.
// One of 0.35 s covers three rounds and half of the fourth; the remaining ones follow in normal
// frames. Zero rounds must give no call at all.
struct RepeatCountCase {
    unsigned times;
    float frameLength;  // of the frame after the first
};

class RepeatCount : public ActionTest, public ::testing::WithParamInterface<RepeatCountCase> {};

TEST_P(RepeatCount, CallsBackOncePerRoundWhateverTheFrameLength) {
    const RepeatCountCase c = GetParam();
    unsigned calls = 0;
    Node* node = addNode();
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), c.times));
    step();
    director->mainLoop(c.frameLength);
    // The bound of 200 frames is far above the 0.7 s that the longest case needs and only keeps a
    // repeat that never ends from hanging the test.
    for (int i = 0; i < 200 && node->getNumberOfRunningActions() > 0; ++i) {
        step();
    }
    EXPECT_EQ(calls, c.times);
}

INSTANTIATE_TEST_SUITE_P(Rounds, RepeatCount,
                         ::testing::Values(RepeatCountCase{0, kFrame}, RepeatCountCase{1, kFrame},
                                           RepeatCountCase{4, kFrame}, RepeatCountCase{5, 1.0f},
                                           RepeatCountCase{7, 0.35f}));

TEST_F(RepeatTiming, InstantActionRepeatedRunsAllRoundsOnTheFirstFrame) {
    int calls = 0;
    Node* node = addNode();
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    step();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTiming, ForeverDoesNotDriftAgainstTheClock) {
    // Rounds of 0.07 s end 0.013 s into a frame; that time belongs to the next round.
    int aligned = 0;
    int unaligned = 0;
    Node* node = addNode();
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++aligned; }))));
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.07f), CallFunc::create([&] { ++unaligned; }))));
    step(1 + 600);  // the clock start, then ten seconds
    EXPECT_EQ(aligned, 100);
    EXPECT_EQ(unaligned, 142);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

// Carrying time over has to stop somewhere: a zero-length round would repeat without end inside
// one frame, and 1e-7 s would fit over 160,000 times. Such rounds are held to one per frame, the
// first frame included.
TEST_F(RepeatTiming, ForeverOfAZeroLengthActionRunsOncePerFrame) {
    int calls = 0;
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    Node* tiny = addNode();
    int tinyCalls = 0;
    tiny->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1e-7f), CallFunc::create([&] { ++tinyCalls; }))));
    step(10);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(tinyCalls, 10);
}

TEST_F(RepeatTiming, EndlessActionMayCloseASequence) {
    // The revealed play button: a delay, an elastic pop to full size, then an endless pulse.
    Node* node = addNode();
    node->setScale(0);
    node->runAction(Sequence::create(
        DelayTime::create(0.1f), EaseElasticOut::create(ScaleTo::create(0.6f, 1.0f), 0.3f),
        RepeatForever::create(
            Sequence::create(ScaleTo::create(0.8f, 1.2f), ScaleTo::create(0.8f, 1.0f)))));
    // The clock start, 6 frames of delay and 36 of pop end exactly where the pulse begins, so the
    // scale must be the pop's target and not a value overshot by the elastic curve.
    step(1 + 6 + 36);  // delay and pop done
    EXPECT_EQ(node->getScale(), 1.0f);
    step(48);  // 0.8 s of pulse: at its peak
    EXPECT_FLOAT_EQ(node->getScale(), 1.2f);
    // The start values lie outside the pulse's range, so the first reading replaces both. The 300
    // frames cover three full pulses of 96 frames each, enough to pass the low point several
    // times.
    float lowest = 2;
    float highest = 0;
    for (int i = 0; i < 300; ++i) {
        step();
        lowest = std::min(lowest, node->getScale());
        highest = std::max(highest, node->getScale());
    }
    EXPECT_GE(lowest, 1.0f);
    EXPECT_LE(highest, 1.2f);
    EXPECT_NEAR(lowest, 1.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// An endless child is accepted only as the last step of a sequence; elsewhere the create returns
// null and logs one line. The lambda builds a fresh action for each attempt.
TEST_F(RepeatTiming, EndlessActionsAreRefusedWhereTheyCouldNeverEnd) {
    auto endless = [] { return RepeatForever::create(DelayTime::create(0.1f)); };
    LogCapture log;
    EXPECT_EQ(Sequence::create(endless(), DelayTime::create(0.1f)), nullptr);
    EXPECT_EQ(Spawn::create(endless(), DelayTime::create(0.1f)), nullptr);
    EXPECT_EQ(Repeat::create(endless(), 2), nullptr);
    EXPECT_EQ(EaseSineIn::create(endless()), nullptr);
    EXPECT_EQ(RepeatForever::create(endless()), nullptr);
    // The inner sequence is valid, as the last check shows, so only the outer repeat refuses and
    // logs. Endlessness must therefore be passed up through a sequence for this to be noticed.
    EXPECT_EQ(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), endless())), nullptr);
    EXPECT_EQ(log.lines.size(), 6u);
    EXPECT_NE(Sequence::create(DelayTime::create(0.1f), endless()), nullptr);
}

}  // namespace
