// The frames in the middle of a composite: the running child is moved along directly, and
// that must give exactly what stepping through every level gives, whatever the nesting,
// and must stop the moment something stops or restarts the action.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

using namespace engine;
using namespace actiontest;

namespace {

// Two probes of 0.05 s (3 frames each) in a row, wrapped in different ways. Every wrapping
// must give each probe the same samples per round: t = 0, 1/3, 2/3 in its own frames and
// t = 1 on the frame the next one starts (t = 0 within float rounding: 0.1f is not 6/60).
struct Wrapping {
    std::string name;
    // Frames before the first round starts (a leading pause).
    int lead;
    std::function<Action*(FiniteTimeAction*, FiniteTimeAction*)> wrap;
};

void PrintTo(const Wrapping& wrapping, std::ostream* out) {
    *out << wrapping.name;
}

class RunningChildOfAWrapping : public ActionTest,
                                public ::testing::WithParamInterface<Wrapping> {};

TEST_P(RunningChildOfAWrapping, EveryRoundGivesTheSameSamplesOnTheSameFrames) {
    auto first = newSamples();
    auto second = newSamples();
    Node* node = addNode();
    node->runAction(
        GetParam().wrap(ProbeAction::create(0.05f, first), ProbeAction::create(0.05f, second)));
    // The clock starts on the next frame; the first round after the lead.
    const uint64_t start = frame() + GetParam().lead;
    step(GetParam().lead + 5 * 6 + 1);  // five rounds of six frames and the last t = 1

    const float thirds[] = {0.0f, 1.0f / 3, 2.0f / 3, 1.0f};
    for (const auto& [samples, offset] : {std::pair{first, 0}, std::pair{second, 3}}) {
        ASSERT_GE(samples->size(), 5u * 4) << (offset == 0 ? "first" : "second");
        for (size_t i = 0; i < 5 * 4; ++i) {
            const size_t round = i / 4;
            const size_t k = i % 4;
            const Sample& s = (*samples)[i];
            EXPECT_EQ(s.frame, start + 6 * round + offset + k) << "sample " << i;
            if (k == 3) {
                EXPECT_EQ(s.t, 1.0f) << "sample " << i;
            } else {
                EXPECT_NEAR(s.t, thirds[k], 1e-4f) << "sample " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wrappings, RunningChildOfAWrapping,
    ::testing::Values(Wrapping{"RepeatOfASequence", 0,
                               [](FiniteTimeAction* a, FiniteTimeAction* b) {
                                   return RepeatForever::create(Sequence::create(a, b));
                               }},
                      Wrapping{"RepeatOfASequenceInASequence", 0,
                               [](FiniteTimeAction* a, FiniteTimeAction* b) {
                                   return RepeatForever::create(
                                       Sequence::create(Sequence::create(a, b)));
                               }},
                      Wrapping{"RepeatOfThreeLevels", 0,
                               [](FiniteTimeAction* a, FiniteTimeAction* b) {
                                   return RepeatForever::create(
                                       Sequence::create(Sequence::create(Sequence::create(a), b)));
                               }},
                      Wrapping{"PauseThenEndlessRepeat", 6,
                               [](FiniteTimeAction* a, FiniteTimeAction* b) {
                                   return Sequence::create(
                                       DelayTime::create(0.1f),
                                       RepeatForever::create(Sequence::create(a, b)));
                               }},
                      Wrapping{"FiniteRepeatOfASequence", 0,
                               [](FiniteTimeAction* a, FiniteTimeAction* b) {
                                   return Repeat::create(Sequence::create(a, b), 5);
                               }}),
    [](const ::testing::TestParamInfo<Wrapping>& info) { return info.param.name; });

// A pause of the game's own, which does something on every frame.
class CountingPause : public DelayTime {
public:
    static CountingPause* create(float duration, int* updates) {
        auto* pause = new CountingPause();
        pause->initWithDuration(duration);
        pause->mUpdates = updates;
        pause->autorelease();
        return pause;
    }
    void update(float t) override {
        (void)t;
        ++*mUpdates;
    }

private:
    int* mUpdates = nullptr;
};

using RunningChild = ActionTest;

TEST_F(RunningChild, APauseOfTheGamesOwnIsStillUpdatedEveryFrame) {
    int updates = 0;
    Node* node = addNode();
    node->runAction(RepeatForever::create(
        Sequence::create(CountingPause::create(0.1f, &updates), DelayTime::create(0.1f))));
    step(24);  // two rounds of 6 + 6 frames
    // Per round: t = 0 and the 5 frames after it, then t = 1 when the plain pause starts.
    EXPECT_EQ(updates, 2 * 7);
}

TEST_F(RunningChild, OnlyAPauseFromTheFactoryIsAPlainPause) {
    int updates = 0;
    DelayTime* pause = DelayTime::create(0.5f);
    EXPECT_TRUE(pause->isPlainPause());
    EXPECT_TRUE(pause->clone()->isPlainPause());
    EXPECT_TRUE(pause->reverse()->isPlainPause());
    EXPECT_FALSE(CountingPause::create(0.5f, &updates)->isPlainPause());
    EXPECT_FALSE(MoveBy::create(0.5f, Vec2(1, 1))->isPlainPause());
}

// A motion of the game's own whose update stops every action of its node halfway.
class StopHalfway : public ActionInterval {
public:
    static StopHalfway* create(float duration, int* updates) {
        auto* action = new StopHalfway();
        action->initWithDuration(duration);
        action->mUpdates = updates;
        action->autorelease();
        return action;
    }
    StopHalfway* clone() const override { return create(mDuration, mUpdates); }
    void update(float t) override {
        ++*mUpdates;
        if (t >= 0.45f) {
            getTarget()->stopAllActions();
        }
    }

private:
    int* mUpdates = nullptr;
};

TEST_F(RunningChild, AMotionStoppingItsNodeEndsTheWholeLoopOnThatFrame) {
    int updates = 0;
    auto after = newSamples();
    Node* node = addNode();
    node->runAction(RepeatForever::create(
        Sequence::create(StopHalfway::create(0.1f, &updates), ProbeAction::create(0.1f, after))));
    step(60);
    EXPECT_EQ(updates, 4);  // t = 0, 1/6, 2/6, 3/6
    EXPECT_TRUE(after->empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // The node takes new actions afterwards as any other.
    node->runAction(MoveBy::create(0.1f, Vec2(6, 0)));
    EXPECT_EQ(framesUntilIdle(node), 7);
    EXPECT_EQ(node->getPositionX(), 6.0f);
}

TEST_F(RunningChild, ALoopRestartedFromItsOwnCallbackStartsAgainFromItsFirstChild) {
    auto moves = newSamples();
    int restarts = 0;
    Node* node = addNode();
    RefPtr<Action> loop;
    loop = RepeatForever::create(Sequence::create(ProbeAction::create(0.05f, moves),
                                                  CallFunc::create([&] {
                                                      if (++restarts == 1) {
                                                          node->stopAllActions();
                                                          node->runAction(loop.get());
                                                      }
                                                  }),
                                                  DelayTime::create(0.05f)));
    node->runAction(loop.get());
    step(4);  // the probe ends; the callback restarts the loop on that frame
    ASSERT_EQ(moves->size(), 4u);
    EXPECT_EQ(moves->back().t, 1.0f);
    const uint64_t restartFrame = moves->back().frame;
    step(3);
    // Started again: its clock starts on the next frame, and the probe runs from t = 0.
    ASSERT_EQ(moves->size(), 7u);
    EXPECT_EQ((*moves)[4].frame, restartFrame + 1);
    EXPECT_EQ((*moves)[4].t, 0.0f);
    EXPECT_NEAR((*moves)[6].t, 2.0f / 3, 1e-4f);
    step(12);
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    loop.reset();
    node->stopAllActions();
}

}  // namespace
