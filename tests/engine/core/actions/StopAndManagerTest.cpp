/*
 * Exercises stopping, pausing, resuming and ordering of actions, through nodes and the director.
 * The tests put actions on nodes, advance time with step() or with one long director->mainLoop()
 * call, then compare positions, recorded samples or logged ids. The frame counts follow one rule:
 * an action's first frame only starts its clock at t = 0. A motion of 0.2 s therefore needs 12 + 1
 * = 13 frames, and step(7) leaves it halfway. Many callbacks act on nodes while the update is
 * still going on, so the order in which nodes got their first action is part of those set-ups.
 */
#include <memory>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

using namespace engine;
using namespace actiontest;

namespace {

using StopActions = ActionTest;

// Two actions share tag 7, so a stop by tag has to choose one: the lookup and the stop both take
// the action added first, and the next lookup then finds the other.
TEST_F(StopActions, ByTagStopsOnlyTheTaggedOnes) {
    Node* node = addNode();
    Action* move = MoveBy::create(0.2f, Vec2(20, 0));
    move->setTag(7);
    Action* fade = FadeOut::create(0.2f);
    fade->setTag(7);
    Action* turn = RotateBy::create(0.2f, 20);
    turn->setTag(8);
    node->runAction(move);
    node->runAction(fade);
    node->runAction(turn);
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getActionByTag(8), turn);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    // One frame starts the clocks and six of the twelve pass, so the move is stopped at x = 10 and
    // must stay there.
    step(7);

    node->stopActionByTag(7);  // the first with that tag
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), fade);
    // The six frames left are exactly what the fade and the turn need to end, which shows that the
    // stop cost them no frame.
    step(6);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getRotation(), 20.0f);
}

TEST_F(StopActions, AllByTagLeavesTheOthers) {
    Node* node = addNode();
    for (int i = 0; i < 3; ++i) {
        Action* a = DelayTime::create(1);
        // The tags come out as 4, 5, 4: the ones to remove are first and last, with the survivor
        // between them, so the removal has to go on past an action it keeps.
        a->setTag(i == 1 ? 5 : 4);
        node->runAction(a);
    }
    node->stopAllActionsByTag(4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NE(node->getActionByTag(5), nullptr);
}

TEST_F(StopActions, StoppedSequenceNeverCallsBackLater) {
    int calls = 0;
    Node* node = addNode();
    Action* sequence = node->runAction(
        Sequence::create(MoveBy::create(0.2f, Vec2(20, 0)), CallFunc::create([&] { ++calls; })));
    // Only four of the move's twelve frames have passed, so the callback is still pending when the
    // sequence is stopped. The 60 frames that follow would be more than enough to reach it.
    step(5);
    node->stopAction(sequence);
    step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(node->getPositionX(), 20);
}

// Equal motions on two nodes: a is stopped before its first frame and must stay at 0, while b must
// cover its whole distance in the usual 13 frames.
TEST_F(StopActions, StopsOnlyTheirOwnNode) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    b->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    a->stopAllActions();
    step(13);
    EXPECT_EQ(a->getPositionX(), 0.0f);
    EXPECT_EQ(b->getPositionX(), 20.0f);
}

TEST_F(StopActions, CallbackAfterRemoveSelfStillRunsButNoLaterMotion) {
    // A dialog closing: slide away, remove itself with cleanup, then report that it closed.
    auto after = newSamples();
    // The move takes 9 + 1 = 10 frames. RemoveSelf and the callback have no duration, so they run
    // on that same tenth frame, and the probe, which has one, must not record even its t = 0
    // sample.
    int closed = 0;
    bool parentGoneWhenClosed = false;
    Node* dialog = addNode();
    dialog->runAction(Sequence::create(MoveBy::create(0.15f, Vec2(0, 100)), RemoveSelf::create(),
                                       CallFunc::create([&] {
                                           ++closed;
                                           // The callback reads the dialog after its removal, so
                                           // the node has to outlive the rest of this run of
                                           // instant actions.
                                           parentGoneWhenClosed = dialog->getParent() == nullptr;
                                       }),
                                       ProbeAction::create(0.1f, after)));
    step(10);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(parentGoneWhenClosed);
    EXPECT_TRUE(after->empty());
}

// A stop from inside a sequence takes hold at the next action that has a duration. Show and the
// second callback are instant and still run on that frame, giving 1 and 2; the delay is never
// waited out, so 3 is not logged.
TEST_F(StopActions, CallbackStoppingItsOwnSequence) {
    std::vector<int> order;
    Node* node = addNode();
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         order.push_back(1);
                                         node->stopAllActions();
                                     }),
                                     Show::create(), CallFunc::create([&] { order.push_back(2); }),
                                     DelayTime::create(0.1f),
                                     CallFunc::create([&] { order.push_back(3); })));
    step(20);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One long frame makes the loop catch up on many rounds within a single update. The stop made in
// the third round has to end that catching up too, not just the frames after it.
TEST_F(StopActions, StoppingARepeatFromInsideEndsItsRounds) {
    int calls = 0;
    Node* node = addNode();
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                                   if (++calls == 3) {
                                                       node->stopAllActions();
                                                   }
                                               }))));
    // Starts the loop's clock, since a first frame counts no time, however long it is. Without it
    // the long frame below would cover no rounds.
    step(1);
    director->mainLoop(1.0f);  // would cover ten rounds
    step(30);
    EXPECT_EQ(calls, 3);
}

TEST_F(StopActions, StopInsideANestedSequenceReachesIt) {
    // A hitch brings the outer sequence past the inner one's end in a single frame; the stop
    // in the middle must still keep the inner's last motion from running.
    Node* node = addNode();
    node->runAction(Sequence::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { node->stopAllActions(); }),
                         MoveBy::create(0.1f, Vec2(50, 0))),
        MoveBy::create(0.1f, Vec2(0, 50))));
    // Starts the clock, so that the next frame's full second counts. It exceeds the 0.3 s of the
    // whole outer sequence, and a stop that was missed would show as a jump to (50, 50).
    step();
    director->mainLoop(1.0f);
    // Checks both levels at once: x would change if the inner sequence went on after the stop, y
    // if the outer one did.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

using Manager = ActionTest;

TEST_F(Manager, ActionStartedDuringAnUpdateStartsItsClockNextFrameOnAnyNode) {
    // `busy` already has an action, and comes after `starter` in the manager's list;
    // `fresh` has none. Both get the same action from the same callback.
    Node* starter = addNode();
    // Created second, but its place in the update order comes from its first action, which is
    // added after the starter's below.
    Node* busy = addNode();
    Node* fresh = addNode();
    auto onBusy = newSamples();
    auto onFresh = newSamples();
    starter->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                            busy->runAction(ProbeAction::create(0.1f, onBusy));
                                            fresh->runAction(ProbeAction::create(0.1f, onFresh));
                                        })));
    // Lasts far beyond the 30 frames, so that busy is already a target, still to be visited, when
    // the callback adds the probe to it.
    busy->runAction(DelayTime::create(10));
    step(30);
    ASSERT_EQ(onBusy->size(), onFresh->size());
    ASSERT_FALSE(onBusy->empty());
    EXPECT_EQ(onBusy->front().frame, onFresh->front().frame);
    EXPECT_EQ(onBusy->back().frame, onFresh->back().frame);
    // The t = 0 sample and one for each of the six frames of 0.1 s. A clock started in the
    // callback's own frame would part the two nodes' frame numbers above.
    EXPECT_EQ(onBusy->size(), 7u);
}

TEST_F(Manager, PausedNodeKeepsNewActionsPausedUntilResumed) {
    Node* node = addNode();
    node->pause();
    node->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    step(20);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    node->resume();
    // The full 13 frames are needed after the resume, so none of the 20 paused ones counted, not
    // even as the frame that starts the clock.
    EXPECT_EQ(framesUntilIdle(node), 13);
    EXPECT_EQ(node->getPositionX(), 20.0f);
}

// The pause falls after six of twelve frames. The position must hold at 10, and the six remaining
// frames must be enough, with no new starting frame and no jump over the paused time.
TEST_F(Manager, PausingMidWayHoldsTheClock) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    step(7);
    node->pause();
    step(30);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    node->resume();
    EXPECT_EQ(framesUntilIdle(node), 6);
}

// Being outside the scene acts like a pause: the action is accepted at once, but its clock starts
// only after addChild, hence the full 13 frames.
TEST_F(Manager, NodeOutsideTheSceneWaitsUntilItEnters) {
    Node* node = Node::create();
    node->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    step(20);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node);
    EXPECT_EQ(framesUntilIdle(node), 13);
    EXPECT_EQ(node->getPositionX(), 20.0f);
}

TEST_F(Manager, RunningTheSameActionTwiceIsRefused) {
    LogCapture log;
    Node* node = addNode();
    // Holds a reference of the test's own, because the same action object is run again after it
    // has ended.
    RefPtr<Action> move(MoveBy::create(0.2f, Vec2(20, 0)));
    node->runAction(move.get());
    node->runAction(move.get());
    // Another node is refused as well: an action can run on one node at a time. With the repeated
    // call above, this makes the two log lines.
    addNode()->runAction(move.get());
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(framesUntilIdle(node), 13);  // not stepped twice a frame
    EXPECT_EQ(node->getPositionX(), 20.0f);
    node->runAction(move.get());  // over, so it may run again
    EXPECT_EQ(framesUntilIdle(node), 13);
    // MoveBy is relative, so the second run starts from where the first ended: 20 + 20 = 40.
    EXPECT_EQ(node->getPositionX(), 40.0f);
}

// Actions are stepped node by node, not strictly in the order they were added. Node b got an
// action first, so both of its callbacks (1 and 3) run before the one of a (2), although a was
// created earlier.
TEST_F(Manager, ActionsOfOneFrameRunInTheOrderTheyWereAdded) {
    std::vector<int> order;
    Node* a = addNode();
    Node* b = addNode();
    b->runAction(CallFunc::create([&] { order.push_back(1); }));
    a->runAction(CallFunc::create([&] { order.push_back(2); }));
    b->runAction(CallFunc::create([&] { order.push_back(3); }));
    step();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST_F(Manager, ANodeWhoseActionsEndedComesAfterTheTargetsOfTheMeantime) {
    // Its record went back to the manager when its last action ended: it is a new target
    // now, stepped after those that got actions in between.
    std::vector<int> order;
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(DelayTime::create(0.05f));
    b->runAction(DelayTime::create(1));
    // The delay on a needs 3 + 1 = 4 frames and is over by now, while the one on b lasts a second
    // and keeps b in its place.
    step(10);
    ASSERT_EQ(a->getNumberOfRunningActions(), 0u);
    Node* c = addNode();
    c->runAction(CallFunc::create([&] { order.push_back(3); }));
    a->runAction(CallFunc::create([&] { order.push_back(1); }));
    b->runAction(CallFunc::create([&] { order.push_back(2); }));
    step();
    // The targets are now b, c, a. Had a kept its old place, the order would be 1, 2, 3.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

// Stopping every action also drops the pause, so the new move runs without a resume(). A pause
// asked while the node has no actions is kept, as the next test but one shows.
TEST_F(Manager, StoppingAPausedNodesActionsForgetsThePause) {
    Node* node = addNode();
    node->runAction(DelayTime::create(1));
    node->pause();
    node->stopAllActions();
    node->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    EXPECT_EQ(framesUntilIdle(node), 13);
    EXPECT_EQ(node->getPositionX(), 20.0f);
}

TEST_F(Manager, APauseAskedBeforeAnyActionHoldsTheFirstOne) {
    Node* node = addNode();
    node->pause();
    // Lets frames pass with nothing to step, so the pause has to be remembered by something other
    // than a running action.
    step(3);
    node->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    step(20);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    node->resume();
    EXPECT_EQ(framesUntilIdle(node), 13);
}

TEST_F(Manager, DirectorPauseFreezesEveryAction) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    step(7);
    // Pauses the whole director instead of one node. The result must be as for a node paused
    // halfway: x stays at 10 and six frames remain.
    director->pause();
    step(30);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    director->resume();
    EXPECT_EQ(framesUntilIdle(node), 6);
}

// The three nodes are stepped in the order caller, waiting, running. A callback on the first can
// therefore still decide whether the other two are stepped in that same frame.
TEST_F(Manager, PauseAndResumeFromACallbackCountFromThatFrameForNodesAfterIt) {
    Node* caller = addNode();
    Node* waiting = addNode();
    Node* running = addNode();
    caller->runAction(DelayTime::create(10));  // so that the caller's actions come first
    auto onWaiting = newSamples();
    auto onRunning = newSamples();
    waiting->runAction(ProbeAction::create(1, onWaiting));
    running->runAction(ProbeAction::create(1, onRunning));
    waiting->pause();
    step(2);
    ASSERT_TRUE(onWaiting->empty());
    ASSERT_EQ(onRunning->size(), 2u);

    caller->runAction(CallFunc::create([&] {
        waiting->resume();
        running->pause();
    }));
    // Read between steps, frame() gives the number that the samples of the next step will carry.
    const uint64_t callbackFrame = frame();
    step();
    ASSERT_EQ(onWaiting->size(), 1u);  // its clock started in the callback's frame
    EXPECT_EQ(onWaiting->front().frame, callbackFrame);
    // Still the two samples from before: the pause reached this node before its turn in the
    // callback's frame.
    EXPECT_EQ(onRunning->size(), 2u);
    step(3);
    EXPECT_EQ(onWaiting->size(), 4u);
    EXPECT_EQ(onRunning->size(), 2u);
}

// The callback pauses the node that its own sequence runs on, in the frame where the sequence
// ends. The finished sequence must still be removed, and not stay behind as a paused action.
TEST_F(Manager, ASequenceEndingInAPauseOfItsNodeStillEnds) {
    Node* node = addNode();
    auto later = newSamples();
    // Added before the sequence, so the probe has already been stepped when the callback pauses
    // the node in the fourth frame.
    node->runAction(ProbeAction::create(1, later));
    node->runAction(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { node->pause(); })));
    step(4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // the probe, paused
    const size_t samples = later->size();
    step(3);
    EXPECT_EQ(later->size(), samples);
    node->resume();
    step(3);
    EXPECT_EQ(later->size(), samples + 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Manager, AnActionStoppedByAnEarlierCallbackIsNotSteppedInThatFrame) {
    Node* caller = addNode();
    Node* target = addNode();
    // Makes the caller a target before the probe's node does, and keeps it one, so the callback
    // added later runs ahead of the probe.
    caller->runAction(DelayTime::create(10));
    auto samples = newSamples();
    Action* probe = target->runAction(ProbeAction::create(1, samples));
    step(2);
    caller->runAction(CallFunc::create([&] { target->stopAction(probe); }));
    step(2);
    // Just the samples of the first two frames: the stop in the third came before the probe's
    // turn.
    EXPECT_EQ(samples->size(), 2u);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, ActionsStoppedDuringAFrameAreGoneByItsEndUnlessRunAgain) {
    // Each callback holds a token; the action is destroyed when the token's count drops.
    auto token = std::make_shared<int>(0);
    Node* node = addNode();
    Node* other = addNode();
    Node* again = addNode();
    // Covers a sequence that stops itself while it is being stepped; the pair on other below
    // covers one action stopped by another.
    node->runAction(Sequence::create(CallFunc::create([node, token] { node->stopAllActions(); }),
                                     DelayTime::create(1)));
    Action* stoppedByOther =
        other->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([token] {})));
    other->runAction(
        CallFunc::create([other, stoppedByOther, token] { other->stopAction(stoppedByOther); }));
    auto samples = newSamples();
    Action* probe = again->runAction(ProbeAction::create(1, samples));
    again->runAction(CallFunc::create([again, probe] {
        // Holds the action between the stop and the new run, when the node may give up its own
        // reference.
        probe->retain();
        again->stopAction(probe);
        again->runAction(probe);
        probe->release();
    }));
    step();
    // Only the test's own token is left, so all three callbacks holding a copy were destroyed
    // within this one frame.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(again->getNumberOfRunningActions(), 1u);
    const size_t before = samples->size();
    step(3);
    // The action stopped and run again in the same frame must survive the clean-up at its end and
    // go on giving one sample a frame.
    EXPECT_EQ(samples->size(), before + 3);
}

// Six of eight targets lose their actions at once, which leaves gaps in the manager's list. The
// survivors must keep their relative order, whatever is done about the gaps.
TEST_F(Manager, StoppingMostActionsAndAddingAgainKeepsTheTargetOrder) {
    std::vector<int> order;
    // The sequence holds just an instant callback, so a round takes no time. The loop must give
    // one round a frame, which makes each step log each running id once.
    auto logging = [&order](int id) {
        return RepeatForever::create(
            Sequence::create(CallFunc::create([&order, id] { order.push_back(id); })));
    };
    std::vector<Node*> nodes;
    for (int i = 0; i < 8; ++i) {
        nodes.push_back(addNode());
        nodes.back()->runAction(logging(i));
    }
    step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    for (int i : {0, 1, 2, 4, 5, 6}) {
        nodes[i]->stopAllActions();
    }
    nodes[1]->runAction(logging(1));   // a node without actions comes last again
    nodes[3]->runAction(logging(30));  // one with actions keeps its place
    order.clear();
    step();
    EXPECT_EQ(order, (std::vector<int>{3, 30, 7, 1}));
}

}  // namespace
