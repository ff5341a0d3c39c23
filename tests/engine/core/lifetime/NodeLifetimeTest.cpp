/*
 * Pins down when a node is destroyed, by watching a flag that turns true once the node is gone. A
 * node may be held by the autorelease pool until the end of the frame, by its parent, by the
 * action running on it, or by a RefPtr captured in a callback. The tests take these holders away
 * one after another and check the flag after each step. A raw node pointer must not be used after
 * the last of them has let go.
 */
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

using namespace engine;
using namespace actiontest;

namespace {

using NodeLifetime = ActionTest;

// The returned pointer is dropped on purpose: the pool's reference is the only one, and it goes at
// the end of the step.
TEST_F(NodeLifetime, NodeNobodyKeepsIsFreedWhenThePoolDrains) {
    bool destroyed = false;
    TrackedNode::create(&destroyed);
    EXPECT_FALSE(destroyed);
    step();
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeLifetime, NodeRemovedInTheFrameItWasMadeLivesUntilTheFrameEnds) {
    bool destroyed = false;
    TrackedNode* node = TrackedNode::create(&destroyed);
    scene->addChild(node);
    node->removeFromParent();
    EXPECT_FALSE(destroyed);  // the pool still holds the creation reference
    step();
    EXPECT_TRUE(destroyed);
}

// The step takes away the pool's reference and leaves the parent's, so here removal frees the node
// immediately, unlike in the test before.
TEST_F(NodeLifetime, RemovedNodeIsFreedAtOnceAfterThePoolDrained) {
    bool destroyed = false;
    TrackedNode* node = TrackedNode::create(&destroyed);
    scene->addChild(node);
    step();
    ASSERT_FALSE(destroyed);
    node->removeFromParent();
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeLifetime, RunningActionKeepsARemovedNodeUntilItEnds) {
    bool destroyed = false;
    TrackedNode* node = TrackedNode::create(&destroyed);
    scene->addChild(node);
    node->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
    step();
    // Detached without cleanup: the motion goes on, but a detached node is paused.
    node->removeFromParentAndCleanup(false);
    // Far more than the 0.2 s the move needs. Had the action not been paused, it would have ended
    // here and freed the node.
    step(30);
    EXPECT_FALSE(destroyed);
    node->stopAllActions();
    EXPECT_TRUE(destroyed);
}

// A RepeatForever never finishes by itself, so only the cleanup can make it give the node up.
TEST_F(NodeLifetime, RemovalWithCleanupFreesTheNodeAndItsActions) {
    bool destroyed = false;
    TrackedNode* node = TrackedNode::create(&destroyed);
    scene->addChild(node);
    node->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    step(3);
    node->removeFromParent();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

// After six steps the 0.1 s delay is still pending. The seventh runs RemoveSelf and the callback
// together: the node is off its parent by then, but the running action still holds it until the
// sequence ends.
TEST_F(NodeLifetime, NodeRemovingItselfLivesThroughTheRestOfItsSequence) {
    bool destroyed = false;
    bool aliveInCallback = false;
    TrackedNode* node = TrackedNode::create(&destroyed);
    scene->addChild(node);
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] {
                             aliveInCallback = !destroyed;
                             node->setPosition(5, 5);  // must be safe
                         })));
    step(6);
    EXPECT_FALSE(destroyed);
    step();
    EXPECT_TRUE(aliveInCallback);
    EXPECT_TRUE(destroyed);
}

// Once the pool has drained and the parent has let go, the copy of held inside the callback is the
// only reference left to the piece.
TEST_F(NodeLifetime, NodeCapturedByAPendingCallbackSurvivesUntilTheActionEnds) {
    bool destroyed = false;
    bool sawIt = false;
    TrackedNode* piece = TrackedNode::create(&destroyed);
    scene->addChild(piece);
    Node* board = addNode();
    RefPtr<Node> held(piece);
    board->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([held, &sawIt] {
                                          sawIt = held->getParent() == nullptr;
                                      })));
    // Without this reset the local reference would keep the piece alive to the end of the test,
    // and destroyed could not turn true.
    held.reset();
    step();
    piece->removeFromParent();
    // With the step above this makes twelve, and the 0.2 s delay is not over yet. The thirteenth
    // step runs the callback, ends the action and frees the captured piece.
    step(11);
    EXPECT_FALSE(destroyed);
    step();
    EXPECT_TRUE(sawIt);
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeLifetime, StoppingThePendingCallbackLetsTheCapturedNodeGo) {
    bool destroyed = false;
    TrackedNode* piece = TrackedNode::create(&destroyed);
    scene->addChild(piece);
    Node* board = addNode();
    {
        // The inner block ends the local reference, leaving the copy in the callback.
        RefPtr<Node> held(piece);
        board->runAction(Sequence::create(DelayTime::create(2.0f),
                                          CallFunc::create([held] { held->setVisible(false); })));
    }
    step();
    piece->removeFromParent();
    EXPECT_FALSE(destroyed);
    // Destroys the sequence, and with it the callback and its capture, although the callback has
    // never run.
    board->stopAllActions();
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeLifetime, EndlessActionCapturingItsOwnNodeEndsWithTheNode) {
    // node -> manager -> action -> capture -> node: a cycle that cleanup must break.
    bool destroyed = false;
    int ticks = 0;
    TrackedNode* node = TrackedNode::create(&destroyed);
    scene->addChild(node);
    RefPtr<Node> self(node);
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([self, &ticks] { ++ticks; }))));
    self.reset();
    step(10);
    EXPECT_GT(ticks, 0);
    node->removeFromParent();
    EXPECT_TRUE(destroyed);
}

// The node has no parent, and five steps have emptied the pool, so only its paused action keeps
// it. The reset must drop actions and pooled objects alike.
TEST_F(NodeLifetime, ResetFreesNodesWaitingOutsideTheScene) {
    bool destroyed = false;
    TrackedNode* node = TrackedNode::create(&destroyed);
    node->runAction(MoveBy::create(1.0f, Vec2(1, 1)));  // paused: never entered
    step(5);
    EXPECT_FALSE(destroyed);
    Director::reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

}  // namespace
