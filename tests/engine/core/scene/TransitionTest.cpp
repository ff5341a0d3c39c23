/*
 * Checks the order of scene lifecycle callbacks, who is running and whether input is on while the
 * director swaps scenes, with or without a fade. Probe scenes and nodes write entries such as
 * "A:enter" to a shared journal, and frames(n) moves the director on. A request takes effect in
 * the next frame: that frame starts the fade, and duration * 60 further frames finish it. Tests
 * therefore run one frame to reach the start and count from there. The later tests interrupt a
 * fade and check that no scene is left half entered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "tests/engine/core/scene/LifecycleProbe.h"
#include "tests/engine/core/scene/SceneTestBase.h"

using engine::Director;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TransitionTest : public SceneTestBase {
protected:
    // Runs scene A with one child, then asks for a fade of `duration` to scene B (also with
    // one child). The journal starts empty at the moment of the request.
    void startFade(float duration) {
        a = probe::Scene::create("A", &journal);
        a->addChild(probe::Node::create("a1", &journal));
        // A must be on stage before the fade is asked for, and the frame below puts it there.
        // Without it there would be no old scene to fade from.
        director()->runWithScene(a.get());
        frames(1);
        b = probe::Scene::create("B", &journal);
        b->addChild(probe::Node::create("b1", &journal));
        director()->replaceSceneWithFade(b.get(), duration);
        journal.clear();
    }

    // Each probe is given this journal's address. Declared ahead of the two scene references, it
    // is destroyed after they are released.
    probe::Journal journal;
    // Held here so that the checks can look at scenes the director has let go of.
    engine::RefPtr<probe::Scene> a;
    engine::RefPtr<probe::Scene> b;
};

TEST_F(TransitionTest, ReplaceWithoutTransitionLeavesOldThenEntersNewAtNextFrame) {
    auto* first = probe::Scene::create("A", &journal);
    first->addChild(probe::Node::create("a1", &journal));
    director()->runWithScene(first);
    EXPECT_THAT(journal, IsEmpty()) << "nothing happens before the next frame";
    frames(1);
    EXPECT_THAT(journal, ElementsAre("A:enter", "a1:enter", "a1:enterDone", "A:enterDone"));

    journal.clear();
    auto* second = probe::Scene::create("B", &journal);
    second->addChild(probe::Node::create("b1", &journal));
    director()->replaceScene(second);
    frames(1);
    // Entering goes from parent to child and enterDone from child to parent. Both exit steps go
    // from child to parent, and the whole old tree finishes exitStart before any exit. The old
    // scene is entirely out before the new one enters.
    EXPECT_THAT(journal, ElementsAre("a1:exitStart", "A:exitStart", "a1:exit", "A:exit", "B:enter",
                                     "b1:enter", "b1:enterDone", "B:enterDone"));
    EXPECT_EQ(director()->getRunningScene(), second);
}

TEST_F(TransitionTest, FadeCallsEnterAndExitCallbacksInOrder) {
    startFade(0.5f);
    frames(1);
    // The fade starts: the old scene begins leaving, the new one enters.
    EXPECT_THAT(journal, ElementsAre("a1:exitStart", "A:exitStart", "B:enter", "b1:enter"));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());

    // 0.5 s at 60 frames per second: 30 counted frames after the starting one.
    journal.clear();
    frames(29);
    EXPECT_THAT(journal, IsEmpty());
    frames(1);
    // The old scene stays running up to this frame, and its exit comes before the new scene's
    // enterDone, so B hears that its entry is done once A has gone.
    EXPECT_THAT(journal, ElementsAre("a1:exit", "A:exit", "b1:enterDone", "B:enterDone"));
    EXPECT_EQ(director()->getRunningScene(), b.get());
    EXPECT_FALSE(a->isRunning());

    journal.clear();
    frames(3);
    EXPECT_THAT(journal, IsEmpty()) << "no callback runs twice";
}

TEST_F(TransitionTest, InputIsOffDuringTheFadeOnly) {
    startFade(0.2f);
    // Asking for the fade leaves input on; it goes off when the fade starts in the next frame. 0.2
    // s is 12 counted frames, after which input is back.
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    frames(1);
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
    frames(12);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(director()->getRunningScene(), b.get());
}

TEST_F(TransitionTest, ZeroDurationFadeFinishesInItsFirstFrame) {
    startFade(0);
    frames(1);
    // The start and the end of the fade share one frame, but the callbacks keep the order they
    // have in a longer fade.
    EXPECT_THAT(journal, ElementsAre("a1:exitStart", "A:exitStart", "B:enter", "b1:enter",
                                     "a1:exit", "A:exit", "b1:enterDone", "B:enterDone"));
    EXPECT_EQ(director()->getRunningScene(), b.get());
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(TransitionTest, FirstSceneCanFadeInFromNothing) {
    auto* only = probe::Scene::create("A", &journal);
    director()->replaceSceneWithFade(only, 0.1f);
    frames(1);
    // Without an old scene there are no exit entries. Frame 1 enters the scene, and 0.1 s, or 6
    // more frames, brings enterDone.
    EXPECT_THAT(journal, ElementsAre("A:enter"));
    frames(6);
    EXPECT_THAT(journal, ElementsAre("A:enter", "A:enterDone"));
    EXPECT_EQ(director()->getRunningScene(), only);
}

TEST_F(TransitionTest, ChildAddedDuringTheFadeHearsTheEndOfItOnce) {
    startFade(0.1f);
    frames(1);
    // B is running but its own enterDone is still to come, so the child must not get one now and
    // another with B at the end. The count of exactly 1 catches both a missing and a doubled call.
    b->addChild(probe::Node::create("late", &journal));
    frames(6);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:enterDone"), 1);
    // Added after the transition: told at once.
    journal.clear();
    b->addChild(probe::Node::create("later", &journal));
    EXPECT_THAT(journal, ElementsAre("later:enter", "later:enterDone"));
}

TEST_F(TransitionTest, FadeReplacedMidwayTakesBothScenesOffStageAndTurnsInputBackOn) {
    startFade(1.0f);
    // One starting frame and 9 of the 60 counted ones have passed, so A and B are both on stage
    // when the replacement is asked for.
    frames(10);
    engine::RefPtr<probe::Scene> c = probe::Scene::create("C", &journal);
    director()->replaceScene(c.get());
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), c.get());
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_TRUE(c->isRunning());
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B:exit"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:exit"), 1);
    // B never completed its entry, so it leaves without having heard enterDone. The journal was
    // last cleared at the fade request, so the counts cover the whole life of the fade.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B:enterDone"), 0);
}

TEST_F(TransitionTest, ReplacingAFadeByItsOwnTargetCompletesTheEntry) {
    startFade(1.0f);
    frames(10);
    director()->replaceScene(b.get());
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), b.get());
    EXPECT_TRUE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
    // B is already on stage, so it is kept there rather than taken out and entered again: one
    // enter from the fade's start, and the enterDone it was still owed.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B:enter"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B:enterDone"), 1);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(TransitionTest, GoingBackToTheOldSceneMidwayEntersItAfresh) {
    startFade(1.0f);
    frames(10);
    journal.clear();
    director()->replaceScene(a.get());
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    // The old scene leaves and comes back, so that its own entry code runs again.
    EXPECT_THAT(journal, ::testing::IsSupersetOf({"A:exit", "B:exit", "A:enter", "A:enterDone"}));
    // If "A:exit" were absent, find would return end() and the comparison would fail, so the order
    // check cannot pass by accident.
    EXPECT_LT(std::find(journal.begin(), journal.end(), "A:exit"),
              std::find(journal.begin(), journal.end(), "A:enter"));
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(TransitionTest, SceneThatMovesOnAtOnceFromItsEntryIsNotOverridden) {
    startFade(0.1f);
    engine::RefPtr<probe::Scene> c = probe::Scene::create("C", &journal);
    // The callback runs while the first fade is finishing, and its request must survive the rest
    // of that work. The lambda holds its own reference to C. The first fade ends in frame 7 (1 +
    // 6); the second needs as many again, and 8 are given.
    b->mOnEnterDone = [c] { Director::getInstance()->replaceSceneWithFade(c.get(), 0.1f); };
    frames(7);
    ASSERT_THAT(journal, ::testing::Contains("B:enterDone"));
    frames(8);
    EXPECT_EQ(director()->getRunningScene(), c.get());
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B:exit"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "C:enterDone"), 1);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(TransitionTest, FadeStartedDuringAFadeLeavesNoSceneBehind) {
    startFade(1.0f);
    frames(10);
    engine::RefPtr<probe::Scene> c = probe::Scene::create("C", &journal);
    director()->replaceSceneWithFade(c.get(), 0.1f);
    // The short fade needs 7 frames, so it is over. The first fade never finished by itself, so
    // the one that replaced it has to take both A and B off stage.
    frames(10);
    EXPECT_EQ(director()->getRunningScene(), c.get());
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "C:enterDone"), 1);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(TransitionTest, EndingDuringAFadeLeavesBothScenes) {
    startFade(1.0f);
    frames(10);
    // No frame follows: end() must take both scenes off stage within the call. The references held
    // by the fixture make it possible to ask them afterwards.
    director()->end();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

}  // namespace
