/*
 * Checks the node tree: draw order, entering and leaving the stage, child lists that change during
 * removal, and timers tied to a node's time on stage. Draw-order tests walk a detached tree and
 * compare names, so they need no frames. The others put nodes under a running scene, advance it
 * with frames() and look at a journal, reference counts or call counters. Frames also drain the
 * autorelease pool, so a node that nothing else owns does not outlive the next one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/core/scene/LifecycleProbe.h"
#include "tests/engine/core/scene/SceneTestBase.h"

using engine::Node;
using engine::RefPtr;
using ::testing::ElementsAre;

namespace {

class NodeTest : public SceneTestBase {
protected:
    engine::Scene* runScene() {
        auto* scene = engine::Scene::create();
        director()->runWithScene(scene);
        // After this frame the scene is on stage, so a child added to it enters at once, within
        // addChild.
        frames(1);
        return scene;
    }
    probe::Journal journal;
};

std::vector<std::string> drawOrder(Node* root) {
    std::vector<std::string> names;
    root->walkInDrawOrder([&](Node* n) { names.push_back(n->getName()); });
    return names;
}

// The caller gets no reference of its own. The node has to be added to a parent or put in a RefPtr
// before the next frame drains the pool.
Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

TEST_F(NodeTest, DrawOrderIsNegativeZThenSelfThenTheRestByZThenArrival) {
    Node* root = named("root");
    Node* a = named("a");
    root->addChild(a, 0);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 2);
    root->addChild(named("d"), 0);
    a->addChild(named("a1"), -3);
    a->addChild(named("a2"));
    // The rule applies at each level: a1 with its negative z is drawn before a but still after
    // root, because it belongs to a's subtree. Nodes a and d share z 0 and keep the order in which
    // they were added.
    EXPECT_THAT(drawOrder(root), ElementsAre("b", "root", "a1", "a", "a2", "d", "c"));

    // Re-ordering to the same z puts the child after its equals.
    root->reorderChild(a, 0);
    // a moves behind d and takes a1 and a2 along.
    EXPECT_THAT(drawOrder(root), ElementsAre("b", "root", "d", "a1", "a", "a2", "c"));
}

// A parent with children p (z -1), a, b, c, d (z 0, in that order) and q (z 2).
Node* sixChildren(std::vector<Node*>& byName) {
    Node* root = named("root");
    const char* names[] = {"p", "a", "b", "c", "d", "q"};
    const int z[] = {-1, 0, 0, 0, 0, 2};
    for (int i = 0; i < 6; ++i) {
        Node* child = named(names[i]);
        root->addChild(child, z[i]);
        // Filled in the order of names, so index i means the same child in every tree built here.
        byName.push_back(child);
    }
    return root;
}

// Builds two equal trees per case, moves the children one by one in the first and in a single call
// in the second, and expects the same draw order. For {1, 3, 2} both must end as p, root, d, a, c,
// b, q. The cases include a child listed twice, children that start at another z, and an empty
// list.
TEST_F(NodeTest, ReorderingManyChildrenLastMatchesOneReorderAfterTheOther) {
    // Indices into p, a, b, c, d, q; 6 is a node of another parent.
    const std::vector<std::vector<int>> cases = {
        {1}, {4}, {2, 1}, {1, 3, 2}, {0, 5}, {5, 0, 1}, {1, 1, 2}, {3, 6, 2}, {4, 3, 2, 1}, {}};
    for (const auto& moves : cases) {
        std::vector<Node*> one;
        std::vector<Node*> batch;
        Node* stepwise = sixChildren(one);
        Node* together = sixChildren(batch);
        Node* stranger = named("x");
        // Lands at index 6 in both lists. The stepwise tree skips it, while the batch call
        // receives it and has to ignore a node that is not its child.
        one.push_back(stranger);
        batch.push_back(stranger);
        std::vector<Node*> listed;
        for (int i : moves) {
            if (i < 6) {
                stepwise->reorderChild(one[static_cast<size_t>(i)], 0);
            }
            listed.push_back(batch[static_cast<size_t>(i)]);
        }
        together->reorderChildrenLast(listed, 0);
        EXPECT_EQ(drawOrder(together), drawOrder(stepwise)) << "case of " << moves.size();
    }

    std::vector<Node*> children;
    Node* root = sixChildren(children);
    // All three move to z 0 behind a, c and d, in the order listed rather than their old order.
    // That brings q down from z 2 and puts p, once at -1, after root.
    root->reorderChildrenLast({children[5], children[2], children[0]}, 0);
    EXPECT_THAT(drawOrder(root), ElementsAre("root", "a", "c", "d", "q", "b", "p"));
}

TEST_F(NodeTest, DrawOrderSkipsHiddenSubtrees) {
    Node* root = named("root");
    Node* a = named("a");
    root->addChild(a);
    a->addChild(named("a1"));
    root->addChild(named("b"));
    a->setVisible(false);
    EXPECT_THAT(drawOrder(root), ElementsAre("root", "b"));
}

TEST_F(NodeTest, SubtreeEntersParentsFirstAndLeavesChildrenFirst) {
    engine::Scene* scene = runScene();
    auto* p = probe::Node::create("p", &journal);
    // c is attached before p goes on stage, so the single addChild below has to take the whole
    // subtree in.
    p->addChild(probe::Node::create("c", &journal));
    scene->addChild(p);
    EXPECT_THAT(journal, ElementsAre("p:enter", "c:enter", "c:enterDone", "p:enterDone"));
    journal.clear();
    p->removeFromParent();
    // Leaving takes two passes: exitStart reaches the whole subtree before the first exit, and in
    // each pass the child comes before its parent.
    EXPECT_THAT(journal, ElementsAre("c:exitStart", "p:exitStart", "c:exit", "p:exit"));
}

// A child whose exit callback removes a sibling (as a dialog closing a tooltip might).
class RemovesSiblingOnExit : public Node {
public:
    static RemovesSiblingOnExit* create() {
        auto* n = new RemovesSiblingOnExit();
        n->init();
        n->autorelease();
        return n;
    }
    void onExit() override {
        // The node's own exit is completed first, and only then is the parent's child list
        // changed, while the removal that led here is still under way.
        Node::onExit();
        if (sibling) {
            sibling->removeFromParent();
        }
    }
    // Not owned, so whoever sets it must keep the sibling alive until this node has left.
    Node* sibling = nullptr;
};

TEST_F(NodeTest, RemovalSurvivesExitCallbacksThatChangeTheChildList) {
    engine::Scene* scene = runScene();
    RefPtr<Node> before = named("before");
    RefPtr<RemovesSiblingOnExit> remover = RemovesSiblingOnExit::create();
    RefPtr<Node> after = named("after");
    // The order matters: before sits ahead of the remover, so its removal moves the remover from
    // index 1 to 0 in the middle of the call. An index looked up before the callbacks would then
    // point at after.
    scene->addChild(before.get());
    scene->addChild(remover.get());
    scene->addChild(after.get());
    remover->sibling = before.get();
    frames(1);  // empties the pool: the counts below are the real owners

    scene->removeChild(remover.get());
    EXPECT_EQ(remover->getParent(), nullptr);
    EXPECT_EQ(before->getParent(), nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], after.get()) << "the wrong child was detached";
    // Only the local RefPtr is left for the remover, while after is held by its RefPtr and by the
    // scene's child list. A wrong detach or a missed release would change these counts.
    EXPECT_EQ(remover->getReferenceCount(), 1u);
    EXPECT_EQ(after->getReferenceCount(), 2u);
}

TEST_F(NodeTest, RemoveAllChildrenSurvivesExitCallbacksThatChangeTheChildList) {
    engine::Scene* scene = runScene();
    Node* parent = named("parent");
    scene->addChild(parent);
    auto* remover = RemovesSiblingOnExit::create();
    Node* other = named("other");
    parent->addChild(other);
    parent->addChild(remover);
    // The remover pulls other out of the list that removeAllChildren is working through, so the
    // clearing must cope with a list that shrinks under it.
    remover->sibling = other;
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, TimersOfANodeOffStageWaitForItsEntry) {
    engine::Scene* scene = runScene();
    RefPtr<Node> n = Node::create();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "tick");
    frames(5);
    EXPECT_EQ(calls, 0);
    scene->addChild(n.get());
    frames(3);
    // Three frames on stage give two calls, and the five frames spent off stage are not made up
    // for.
    EXPECT_EQ(calls, 2) << "the first frame after entry only starts the clock";
}

// A node's pause holds for what it schedules afterwards, and unscheduling everything
// forgets it, whether or not the node had scheduled anything before.
TEST_F(NodeTest, APauseHoldsForLaterTimersUntilResumedOrEverythingIsUnscheduled) {
    // Each case adds a node, may schedule a timer, pauses, may unschedule everything or resume,
    // and then schedules the counted timer. Three frames make two calls if the pause was lifted
    // and none if it still holds.
    struct Case {
        const char* name;
        bool scheduledBefore;
        bool unscheduleAll;
        bool resume;
        int calls;
    };
    const Case cases[] = {
        {"paused first", false, false, false, 0},
        {"paused first, then resumed", false, false, true, 2},
        {"paused first, then all unscheduled", false, true, false, 2},
        {"paused with a timer", true, false, false, 0},
        {"paused with a timer, then resumed", true, false, true, 2},
        {"paused with a timer, then all unscheduled", true, true, false, 2},
    };
    engine::Scene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = Node::create();
        scene->addChild(n.get());
        if (c.scheduledBefore) {
            n->schedule([](float) {}, "before");
        }
        n->pause();
        if (c.unscheduleAll) {
            n->unscheduleAllCallbacks();
            EXPECT_FALSE(n->isScheduled("before"));
        }
        if (c.resume) {
            n->resume();
        }
        int calls = 0;
        n->schedule([&](float) { ++calls; }, "tick");
        // A paused node still accepts the timer; the pause only keeps it from firing.
        EXPECT_TRUE(n->isScheduled("tick"));
        frames(3);
        EXPECT_EQ(calls, c.calls);
        // Takes the node off stage before calls, which its timer captured by reference, goes out
        // of scope.
        n->removeFromParent();
    }
}

TEST_F(NodeTest, RemovalWithCleanupStopsTimersAndWithoutKeepsThemForLater) {
    engine::Scene* scene = runScene();
    RefPtr<Node> kept = Node::create();
    RefPtr<Node> cleaned = Node::create();
    scene->addChild(kept.get());
    scene->addChild(cleaned.get());
    kept->schedule([](float) {}, "k");
    cleaned->schedule([](float) {}, "c");

    // Both nodes leave the stage, but only cleanup drops the timers. Without it the timer stays
    // registered and waits, which lets a node be taken out and put back.
    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParentAndCleanup(true);
    EXPECT_TRUE(kept->isScheduled("k"));
    EXPECT_FALSE(cleaned->isScheduled("c"));

    int calls = 0;
    kept->schedule([&](float) { ++calls; }, "k");
    frames(3);
    EXPECT_EQ(calls, 0) << "off stage";
    scene->addChild(kept.get());
    frames(3);
    EXPECT_GT(calls, 0);
}

TEST_F(NodeTest, DestroyedNodeLeavesNoTimerBehind) {
    engine::Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    bool fired = false;
    n->schedule([&](float) { fired = true; }, 0.5f, "late");
    // Counted while the timer is registered, so exactly one fewer is expected once the node is
    // destroyed.
    const size_t before = director()->getScheduler()->timerCount();
    // The node was created in this same frame, so the pool still holds it and the pointer stays
    // valid through this call. Without cleanup the timer is left in place for the destructor.
    n->removeFromParentAndCleanup(false);
    frames(1);  // drains the pool: the node is gone, and only its destructor can unschedule
    EXPECT_EQ(director()->getScheduler()->timerCount(), before - 1);
    // Sixty frames make one second, well past the half second at which the timer would have fired.
    frames(60);
    EXPECT_FALSE(fired);
}

}  // namespace
