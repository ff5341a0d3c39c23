/*
 * Drives the director one frame at a time and checks the order of work inside a frame, what
 * pausing and stopping hold back, and how frame size, design size and policy become scales and
 * coordinates. The frame tests build a noting scene with stage(), run frames and compare the
 * shared journal with the expected order. The size tests need no scene and only set sizes and read
 * the results back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/core/scene/SceneTestBase.h"

using engine::Director;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;
using ::testing::ElementsAre;

namespace {

using Journal = std::vector<std::string>;

// An action that notes each of its steps.
class NotingAction : public engine::ActionInterval {
public:
    static NotingAction* create(Journal* journal) {
        auto* a = new NotingAction();
        a->mJournal = journal;
        // Ten seconds outlasts the few frames of a sixtieth of a second that a test runs, so the
        // action is still stepping in each of them.
        a->initWithDuration(10);
        a->autorelease();
        return a;
    }
    NotingAction* clone() const override { return create(mJournal); }
    void step(float dt) override {
        mJournal->push_back("action");
        ActionInterval::step(dt);
    }

private:
    Journal* mJournal = nullptr;
};

// Notes when the autorelease pool lets it go.
class Drained : public engine::Ref {
public:
    explicit Drained(Journal* journal) : mJournal(journal) {}
    // An instance handed to autorelease() straight after new has the pool as its only owner, so
    // this note marks the moment the pool drains.
    ~Drained() override { mJournal->push_back("drain"); }

private:
    Journal* mJournal;
};

class NotingNode : public engine::Node {
public:
    static NotingNode* create(Journal* journal) {
        auto* n = new NotingNode();
        n->mJournal = journal;
        n->init();
        n->autorelease();
        return n;
    }
    void update(float) override { mJournal->push_back("update"); }

private:
    Journal* mJournal = nullptr;
};

class DirectorTest : public SceneTestBase {
protected:
    // A running scene with a node that has an update, a timer and an action, all noting.
    NotingNode* stage() {
        auto* scene = engine::Scene::create();
        auto* node = NotingNode::create(&journal);
        scene->addChild(node);
        director()->runWithScene(scene);
        // Lets the scene start running before anything is scheduled on the node.
        frames(1);
        node->scheduleUpdate();
        node->schedule([this](float) { journal.push_back("timer"); }, "t");
        node->runAction(NotingAction::create(&journal));
        frames(1);  // the frame everything starts in
        journal.clear();
        return node;
    }

    // Nodes, actions and callbacks write here through its address. TearDown resets the director
    // while this member still exists.
    Journal journal;
};

TEST_F(DirectorTest, FrameRunsTasksThenUpdatesThenTimersThenActionsThenDrainsThePool) {
    stage();
    // The task is queued between frames, so it runs at the start of the next one. The object it
    // autoreleases there outlives the update, timer and action of that frame and goes last.
    director()->getScheduler()->runOnMainThread([this] {
        journal.push_back("task");
        (new Drained(&journal))->autorelease();
    });
    frames(1);
    EXPECT_THAT(journal, ElementsAre("task", "update", "timer", "action", "drain"));
}

TEST_F(DirectorTest, PauseStopsGameTimeButNotMainThreadTasks) {
    stage();
    director()->pause();
    director()->getScheduler()->runOnMainThread([this] { journal.push_back("task"); });
    const double before = director()->getTotalTime();
    frames(3);
    // Three paused frames give one entry: the task runs once, in the first of them, while the
    // update, timer and action stay silent.
    EXPECT_THAT(journal, ElementsAre("task"));
    EXPECT_EQ(director()->getTotalTime(), before);

    director()->resume();
    journal.clear();
    frames(1);
    // Nothing is made up for the three paused frames: each of the three runs once, as in an
    // ordinary frame.
    EXPECT_THAT(journal, ElementsAre("update", "timer", "action"));
}

TEST_F(DirectorTest, StoppedFrameLoopRunsNothingUntilStartedAgain) {
    stage();
    director()->stopAnimation();
    director()->getScheduler()->runOnMainThread([this] { journal.push_back("task"); });
    // Unlike a pause, a stopped loop holds back main-thread tasks as well and does not count
    // frames. The task queued here waits through three calls of the main loop and runs in the
    // first frame after the restart, which is also the only one counted.
    const uint64_t framesBefore = director()->getTotalFrames();
    frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(director()->getTotalFrames(), framesBefore);
    EXPECT_FALSE(director()->isAnimating());

    director()->startAnimation();
    frames(1);
    EXPECT_THAT(journal, ElementsAre("task", "update", "timer", "action"));
    EXPECT_EQ(director()->getTotalFrames(), framesBefore + 1);
}

TEST_F(DirectorTest, SceneReplacedByAnUpdateIsRunningBeforeTheFrameEnds) {
    auto* first = engine::Scene::create();
    director()->runWithScene(first);
    frames(1);
    // The callback below captures this local by reference, so the frame that runs it has to happen
    // inside the test body. The reference also keeps the scene alive for the checks.
    engine::RefPtr<engine::Scene> second = engine::Scene::create();
    director()->getScheduler()->scheduleUpdate(
        first, 0, false, [&](float) { director()->replaceScene(second.get()); });
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), second.get());
    EXPECT_TRUE(second->isRunning());
}

// One frame size and policy with the scales expected for a design of 768 x 1356. EXACT_FIT scales
// each axis on its own: a 1080 x 2340 frame gives 1080 / 768 = 1.40625 and 2340 / 1356, about
// 1.726. SHOW_ALL uses the smaller of the two, 1.40625, for both axes so that the whole design
// fits.
struct FitCase {
    Size frame;
    ResolutionPolicy policy;
    float scaleX;
    float scaleY;
};

class DirectorFitTest : public SceneTestBase, public ::testing::WithParamInterface<FitCase> {};

TEST_P(DirectorFitTest, ScalesFollowThePolicy) {
    const FitCase& c = GetParam();
    director()->setFrameSize(c.frame);
    director()->setDesignResolutionSize(768, 1356, c.policy);
    EXPECT_FLOAT_EQ(director()->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(director()->getScaleY(), c.scaleY);
    // Under both policies tested the whole design stays visible, so neither size depends on the
    // frame.
    EXPECT_EQ(director()->getVisibleSize(), Size(768, 1356));
    EXPECT_EQ(director()->getWinSize(), Size(768, 1356));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DirectorFitTest,
    ::testing::Values(FitCase{{768, 1356}, ResolutionPolicy::EXACT_FIT, 1, 1},
                      FitCase{{1080, 1920}, ResolutionPolicy::EXACT_FIT, 1.40625f, 1920.0f / 1356},
                      FitCase{{480, 854}, ResolutionPolicy::EXACT_FIT, 0.625f, 854.0f / 1356},
                      FitCase{{1080, 2340}, ResolutionPolicy::EXACT_FIT, 1.40625f, 2340.0f / 1356},
                      FitCase{{1080, 2340}, ResolutionPolicy::SHOW_ALL, 1.40625f, 1.40625f}));

TEST_F(DirectorTest, ExactFitMapsFrameCornersToDesignCorners) {
    director()->setFrameSize(Size(1080, 1920));
    director()->setDesignResolutionSize(768, 1356, ResolutionPolicy::EXACT_FIT);
    // Frame pixels have y down from the top; design points have y up from the bottom.
    EXPECT_TRUE(director()->convertFrameToDesign(Vec2(0, 0)).fuzzyEquals(Vec2(0, 1356), 1e-3f));
    EXPECT_TRUE(
        director()->convertFrameToDesign(Vec2(1080, 1920)).fuzzyEquals(Vec2(768, 0), 1e-3f));
    // An inner point checks scale and flip together: 540 / 1.40625 is 384, and 480 * 1356 / 1920
    // is 339 down from the top, which is 1356 - 339 = 1017 up from the bottom.
    EXPECT_TRUE(
        director()->convertFrameToDesign(Vec2(540, 480)).fuzzyEquals(Vec2(384, 1017), 1e-3f));
}

TEST_F(DirectorTest, FrameSizeChangeKeepsTheDesignResolution) {
    director()->setDesignResolutionSize(768, 1356, ResolutionPolicy::EXACT_FIT);
    // Set after the design size, so the scales have to be worked out again: 1536 / 768 is 2 and
    // 1356 / 1356 is 1.
    director()->setFrameSize(Size(1536, 1356));
    EXPECT_FLOAT_EQ(director()->getScaleX(), 2);
    EXPECT_FLOAT_EQ(director()->getScaleY(), 1);
}

}  // namespace
