/*
 * Checks in what order a touch reaches its listeners, who may claim it, and what becomes of it
 * when nodes, listeners or the dispatcher change midway. Each test builds a small node tree under
 * a running scene, attaches listeners through listen(), and feeds the dispatcher begin, move and
 * end calls by hand. The callbacks append to one shared journal, which is then compared as a
 * whole, so an extra call fails a test just as a lost one does. A listener that returns true from
 * its began callback has claimed the touch and hears the rest of it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/core/scene/SceneTestBase.h"

using engine::EventDispatcher;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The journal and the scene are members, so each test starts with an empty journal and a scene of
// its own, as GoogleTest builds a new fixture object per test.
class TouchDispatchTest : public SceneTestBase {
protected:
    // The base set-up has to come first, because director() is used right after it. The one frame
    // at the end lets the scene get on stage before a test adds nodes and sends touches.
    void SetUp() override {
        SceneTestBase::SetUp();
        scene = engine::Scene::create();
        scene->setName("scene");
        director()->runWithScene(scene);
        frames(1);
    }

    // Asked of the director on each call instead of being kept, so the fixture holds no pointer
    // that could go stale.
    EventDispatcher* events() { return director()->getEventDispatcher(); }

    // The returned pointer is borrowed: the parent keeps the node, and the pool holds the creation
    // reference until the next frame. After the node is removed from its parent, the pointer is
    // only good for as long as something else holds the node.
    Node* child(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    // A listener that notes every callback as "<name>:<phase>" and claims (and swallows)
    // as told. Attached to `node`, or at `fixedPriority` when node is null.
    EventListenerTouchOneByOne* listen(const std::string& name, Node* node, bool claim,
                                       bool swallow = false, int fixedPriority = 0) {
        // The result is a plain pointer as well. A test that wants to look at a listener after the
        // dispatcher has let it go must hold it in a RefPtr, as ListenersDieWithTheirNode does.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim are captured by value because the callback runs long after
        // listen() has returned. Tests may assign another function to the same member later, which
        // replaces the journal entry along with the answer.
        l->onTouchBegan = [this, name, claim](engine::Touch*, engine::Event*) {
            journal.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](engine::Touch*, engine::Event*) {
            journal.push_back(name + ":moved");
        };
        l->onTouchEnded = [this, name](engine::Touch*, engine::Event*) {
            journal.push_back(name + ":ended");
        };
        l->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) {
            journal.push_back(name + ":cancelled");
        };
        // The node wins: when one is given, fixedPriority is ignored. Calls without a node pass a
        // nonzero priority, negative to be heard before the scene's nodes and positive to be heard
        // after them.
        if (node) {
            events()->addEventListenerWithSceneGraphPriority(l, node);
        } else {
            events()->addEventListenerWithFixedPriority(l, fixedPriority);
        }
        return l;
    }

    // The three points differ, with the defaults (10,10), (11,11) and (12,12). A listener that
    // does not claim leaves one journal entry per tap, and one that claims leaves three.
    void tap(int id = 0, Vec2 at = Vec2(10, 10)) {
        events()->dispatchTouchBegan(id, at);
        events()->dispatchTouchMoved(id, at + Vec2(1, 1));
        events()->dispatchTouchEnded(id, at + Vec2(2, 2));
    }

    // Not owned here: the director keeps the running scene alive.
    engine::Scene* scene = nullptr;
    // Entries stand in call order across all listeners, which is what lets one comparison check
    // both who heard and when.
    std::vector<std::string> journal;
};

// Nodes hear in the reverse of drawing order. The scene draws back (-1), then itself, then aBack
// (-2 under a), a, a1, b and top (5). Read backwards, that gives top, b, a1, a, aBack, scene,
// back. Negative fixed priorities come before this run and positive ones after it, each group from
// low to high. No listener claims, so the touch gets through to the last one.
TEST_F(TouchDispatchTest, FrontMostDrawnNodeHearsFirstBetweenNegativeAndPositiveFixedPriorities) {
    Node* back = child(scene, "back", -1);
    Node* a = child(scene, "a", 0);
    Node* a1 = child(a, "a1", 0);
    Node* aBack = child(a, "aBack", -2);  // drawn before its parent, so behind it
    Node* b = child(scene, "b", 0);
    Node* top = child(scene, "top", 5);
    // Registered in a scrambled order: registration order must not matter.
    listen("a", a, false);
    listen("fixed+3", nullptr, false, false, 3);
    listen("top", top, false);
    listen("scene", scene, false);
    listen("fixed-1", nullptr, false, false, -1);
    listen("a1", a1, false);
    listen("back", back, false);
    listen("fixed+1", nullptr, false, false, 1);
    listen("b", b, false);
    listen("fixed-7", nullptr, false, false, -7);
    listen("aBack", aBack, false);

    events()->dispatchTouchBegan(0, Vec2(1, 1));
    EXPECT_THAT(journal, ElementsAre("fixed-7:began", "fixed-1:began", "top:began", "b:began",
                                     "a1:began", "a:began", "aBack:began", "scene:began",
                                     "back:began", "fixed+1:began", "fixed+3:began"));
}

// Three groups are registered interleaved, so the expected order can come only from a sort that
// keeps equal entries in place. Two listeners on the same node count as equal too.
TEST_F(TouchDispatchTest, EqualPrioritiesHearInTheOrderTheyWereRegistered) {
    Node* a = child(scene, "a");
    listen("+2 first", nullptr, false, false, 2);
    listen("a first", a, false);
    listen("-2 first", nullptr, false, false, -2);
    listen("+2 second", nullptr, false, false, 2);
    listen("a second", a, false);
    listen("-2 second", nullptr, false, false, -2);
    listen("+2 third", nullptr, false, false, 2);

    events()->dispatchTouchBegan(0, Vec2(1, 1));
    EXPECT_THAT(journal,
                ElementsAre("-2 first:began", "-2 second:began", "a first:began", "a second:began",
                            "+2 first:began", "+2 second:began", "+2 third:began"));
}

// Repeats the ordering rules with only one to three listeners, where a shortcut for short lists
// could give a different order from the full sort.
TEST_F(TouchDispatchTest, FewListenersHearInTheSameOrderAsMany) {
    // Which listeners there are, each a fixed priority or "node"; who hears, in order.
    struct Case {
        std::vector<std::string> listeners;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {{"node"}, {"node"}},
        {{"+1", "node", "-1"}, {"-1", "node", "+1"}},
        {{"+1", "node"}, {"node", "+1"}},
        {{"node", "-1"}, {"-1", "node"}},
        {{"+3", "+1"}, {"+1", "+3"}},
        {{"-1", "-3"}, {"-3", "-1"}},
        {{"+2", "-2"}, {"-2", "+2"}},
    };
    for (const Case& c : cases) {
        // Cases share one dispatcher, so listeners and journal are emptied first; otherwise those
        // of the case before would be heard again.
        events()->removeAllEventListeners();
        journal.clear();
        Node* node = child(scene, "node");
        for (const std::string& name : c.listeners) {
            if (name == "node") {
                listen(name, node, false);
            } else {
                // The name doubles as the priority: std::stoi accepts a leading sign, so "+3"
                // gives 3 and "-1" gives -1.
                listen(name, nullptr, false, false, std::stoi(name));
            }
        }
        events()->dispatchTouchBegan(0, Vec2(1, 1));
        // Ends the touch so that the next case can begin with id 0 again. Nobody claimed it, so
        // this adds nothing to the journal.
        events()->dispatchTouchEnded(0, Vec2(1, 1));
        std::vector<std::string> heard;
        for (const std::string& name : c.heard) {
            heard.push_back(name + ":began");
        }
        EXPECT_EQ(journal, heard) << c.listeners.size() << " listeners, first " << c.listeners[0];
        node->removeFromParent();
    }
}

// On the first tap b, added later at the same z, is in front. Raising a to z 1 must change the
// order on the very next tap, so an order worked out earlier may not be reused after a reorder.
TEST_F(TouchDispatchTest, OrderFollowsReorderingOfTheScene) {
    Node* a = child(scene, "a");
    Node* b = child(scene, "b");
    listen("a", a, false);
    listen("b", b, false);
    tap();
    a->setLocalZOrder(1);
    tap();
    EXPECT_THAT(journal, ElementsAre("b:began", "a:began", "a:began", "b:began"));
}

// The button is drawn over its dialog and hears first, but declines. The dialog then claims and
// swallows, so neither the board behind it nor the fixed listener at priority 1 hears even the
// start, though both would have claimed.
TEST_F(TouchDispatchTest, SwallowingClaimerHidesTheTouchFromEveryoneBehind) {
    Node* dialog = child(scene, "dialog", 10);
    Node* button = child(dialog, "button");
    Node* board = child(scene, "board", 1);
    listen("board", board, true);
    listen("dialog", dialog, true, true);
    listen("button", button, false);
    listen("late", nullptr, true, false, 1);

    tap();
    EXPECT_THAT(journal,
                ElementsAre("button:began", "dialog:began", "dialog:moved", "dialog:ended"));
}

// Moves and ends go to the claimers in the order in which they heard the start: c before a, with b
// left out.
TEST_F(TouchDispatchTest, OnlyClaimersHearMovesAndEndsAndEachNonSwallowingClaimerDoes) {
    Node* a = child(scene, "a");
    Node* b = child(scene, "b");
    Node* c = child(scene, "c");
    listen("a", a, true);
    listen("b", b, false);
    listen("c", c, true);
    tap();
    EXPECT_THAT(journal, ElementsAre("c:began", "b:began", "a:began", "c:moved", "a:moved",
                                     "c:ended", "a:ended"));
}

// Swallowing counts only from the claimer's place backwards. Here a would swallow, but b stands in
// front of it and has already heard.
TEST_F(TouchDispatchTest, ClaimingWithoutSwallowingLeavesTheTouchToThoseBehind) {
    Node* a = child(scene, "a");
    Node* b = child(scene, "b");
    listen("a", a, true, true);
    listen("b", b, true, false);
    events()->dispatchTouchBegan(0, Vec2());
    EXPECT_THAT(journal, ElementsAre("b:began", "a:began"));
}

TEST_F(TouchDispatchTest, TouchNobodyClaimedGoesNowhereAfterItsStart) {
    listen("a", child(scene, "a"), false);
    tap();
    EXPECT_THAT(journal, ElementsAre("a:began"));
}

// One touch is followed at a time. Finger 2 goes down during finger 1's touch, so its start, move
// and end are all dropped, and its end must not finish finger 1's touch. No move is sent for
// finger 1, hence no "a:moved".
TEST_F(TouchDispatchTest, SecondFingerIsIgnoredWhileTheFirstIsDown) {
    listen("a", child(scene, "a"), true);
    events()->dispatchTouchBegan(1, Vec2(5, 5));
    events()->dispatchTouchBegan(2, Vec2(50, 50));
    events()->dispatchTouchMoved(2, Vec2(60, 60));
    events()->dispatchTouchEnded(2, Vec2(60, 60));
    EXPECT_TRUE(events()->isTouchInProgress());
    events()->dispatchTouchEnded(1, Vec2(6, 6));
    EXPECT_FALSE(events()->isTouchInProgress());
    // Now a new finger may start.
    events()->dispatchTouchBegan(2, Vec2(50, 50));
    EXPECT_THAT(journal, ElementsAre("a:began", "a:ended", "a:began"));
}

// A second start with the id already down means that the end was never delivered. The claimer
// hears a cancel before the new start, so its begins and ends stay paired.
TEST_F(TouchDispatchTest, RepeatedStartOfTheSameFingerCancelsTheLostTouch) {
    listen("a", child(scene, "a"), true);
    events()->dispatchTouchBegan(1, Vec2(5, 5));
    events()->dispatchTouchBegan(1, Vec2(7, 7));
    EXPECT_THAT(journal, ElementsAre("a:began", "a:cancelled", "a:began"));
}

// The start stays fixed while previous and current advance together. For the second move, previous
// is (15,22) and current (18,30), so the delta is (3,8). On the first move, previous equals the
// start.
TEST_F(TouchDispatchTest, TouchCarriesStartPreviousAndCurrentLocations) {
    std::vector<Vec2> seen;
    auto* l = listen("a", child(scene, "a"), true);
    l->onTouchMoved = [&](engine::Touch* t, engine::Event*) {
        seen.push_back(t->getStartLocation());
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getLocation());
        seen.push_back(t->getDelta());
    };
    events()->dispatchTouchBegan(3, Vec2(10, 20));
    events()->dispatchTouchMoved(3, Vec2(15, 22));
    events()->dispatchTouchMoved(3, Vec2(18, 30));
    EXPECT_THAT(seen, ElementsAre(Vec2(10, 20), Vec2(10, 20), Vec2(15, 22), Vec2(5, 2),
                                  Vec2(10, 20), Vec2(15, 22), Vec2(18, 30), Vec2(3, 8)));
}

// A node is passed over if it or an ancestor is invisible, or if it has no place in the running
// scene. The three silent listeners would claim, so a leak would also show as moved and ended
// entries.
TEST_F(TouchDispatchTest, HiddenOrOffStageNodesHearNothing) {
    Node* hidden = child(scene, "hidden");
    hidden->setVisible(false);
    Node* parentHidden = child(scene, "parentHidden");
    Node* inside = child(parentHidden, "inside");
    parentHidden->setVisible(false);
    RefPtr<Node> offStage = Node::create();
    listen("hidden", hidden, true);
    listen("inside", inside, true);
    listen("offStage", offStage.get(), true);
    // Placed behind the hidden ones at z -1, it also proves that the touch was really dispatched
    // and went past them.
    listen("visible", child(scene, "visible", -1), false);
    tap();
    EXPECT_THAT(journal, ElementsAre("visible:began"));
}

// The RefPtr keeps the node alive while it is off stage. Detaching without cleanup leaves the
// listener registered but paused, so adding the node again is enough to wake it. Of the three
// taps, only the first and the last are heard.
TEST_F(TouchDispatchTest, ListenerOfANodeOffStageWakesWhenItEntersAndSleepsWhenItLeaves) {
    RefPtr<Node> n = Node::create();
    auto* l = listen("n", n.get(), false);
    EXPECT_TRUE(l->isPaused());
    scene->addChild(n.get());
    EXPECT_FALSE(l->isPaused());
    tap();
    n->removeFromParentAndCleanup(false);
    EXPECT_TRUE(l->isPaused());
    tap();
    scene->addChild(n.get());
    tap();
    EXPECT_THAT(journal, ElementsAre("n:began", "n:began"));
}

TEST_F(TouchDispatchTest, ListenersDieWithTheirNode) {
    Node* n = child(scene, "n");
    // Held by a reference so that the listener can still be questioned after the dispatcher has
    // dropped it.
    RefPtr<EventListenerTouchOneByOne> l = listen("n", n, true);
    listen("other", nullptr, false, false, 1);
    EXPECT_EQ(events()->listenerCount(), 2u);
    n->removeFromParent();
    frames(1);  // the node's last reference goes with the pool
    EXPECT_EQ(events()->listenerCount(), 1u);
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(l->getAssociatedNode(), nullptr);
    tap();
    EXPECT_THAT(journal, ElementsAre("other:began"));
}

// The callback in front destroys a node whose listener is next in line in the same dispatch. The
// victim's listener would have claimed, so its absence from the journal shows that it was skipped,
// and the one behind still gets its turn.
TEST_F(TouchDispatchTest, NodeDestroyedDuringDispatchIsSkippedSafely) {
    Node* front = child(scene, "front", 2);
    Node* victim = child(scene, "victim", 1);
    auto* l = listen("front", front, false);
    listen("victim", victim, true);
    listen("back", child(scene, "back", 0), true);
    l->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        journal.push_back("front:began");
        victim->removeFromParent();  // its last reference: destroyed here
        return false;
    };
    frames(1);  // empties the pool, so that the parent holds the only reference
    tap();
    EXPECT_THAT(journal, ElementsAre("front:began", "back:began", "back:moved", "back:ended"));
}

TEST_F(TouchDispatchTest, ListenersAddedOrRemovedDuringDispatchTakeEffectSafely) {
    Node* a = child(scene, "a", 2);
    Node* b = child(scene, "b", 1);
    auto* la = listen("a", a, false);
    auto* lb = listen("b", b, true);
    la->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        journal.push_back("a:began");
        // Clearing lb makes the swap happen once. Without it, the second tap would remove a dead
        // listener and add another "new".
        if (lb) {
            events()->removeEventListener(lb);
            lb = nullptr;
            listen("new", child(scene, "new", 3), true);
        }
        return false;
    };
    tap();
    // The new listener waits for the next touch; the removed one is gone at once.
    tap();
    // The first tap gives only "a:began". In the second, the new node at z 3 stands before a at z
    // 2, and claims, so the moved and ended entries are its own.
    EXPECT_THAT(journal, ElementsAre("a:began", "new:began", "a:began", "new:moved", "new:ended"));
}

// The touch itself goes on without its only claimer, and the dispatcher still has to see its end
// before it counts as over.
TEST_F(TouchDispatchTest, ClaimerRemovedDuringATouchHearsNoMore) {
    Node* n = child(scene, "n");
    auto* l = listen("n", n, true);
    events()->dispatchTouchBegan(0, Vec2());
    events()->removeEventListener(l);
    events()->dispatchTouchMoved(0, Vec2(1, 1));
    events()->dispatchTouchEnded(0, Vec2(1, 1));
    EXPECT_THAT(journal, ElementsAre("n:began"));
    EXPECT_FALSE(events()->isTouchInProgress());
}

// The two switches are tried one at a time, each alone being enough to silence the tap. The last
// tap, with both on, shows that neither left anything behind.
TEST_F(TouchDispatchTest, DisabledListenerAndDisabledDispatcherHearNothing) {
    auto* l = listen("n", child(scene, "n"), true);
    l->setEnabled(false);
    tap();
    l->setEnabled(true);
    events()->setEnabled(false);
    tap();
    EXPECT_THAT(journal, IsEmpty());
    events()->setEnabled(true);
    tap();
    EXPECT_THAT(journal, ElementsAre("n:began", "n:moved", "n:ended"));
}

// Turning the dispatcher off finishes the touch at once instead of waiting for its end. Only n
// claimed, so only n is told; m declined and hears no cancel.
TEST_F(TouchDispatchTest, TurningInputOffMidTouchCancelsItForTheClaimers) {
    listen("n", child(scene, "n"), true);
    listen("m", child(scene, "m"), false);
    events()->dispatchTouchBegan(0, Vec2());
    events()->setEnabled(false);
    EXPECT_FALSE(events()->isTouchInProgress());
    events()->dispatchTouchEnded(0, Vec2());
    events()->setEnabled(true);
    events()->dispatchTouchEnded(0, Vec2());  // too late: that touch is over
    EXPECT_THAT(journal, ElementsAre("m:began", "n:began", "n:cancelled"));
}

// Later registrations of a listener already in the list are ignored, whichever kind of priority
// they ask for. The count would be 2 or 3 otherwise.
TEST_F(TouchDispatchTest, ListenerRegisteredTwiceHearsOnce) {
    Node* n = child(scene, "n");
    auto* l = listen("n", n, false);
    events()->addEventListenerWithSceneGraphPriority(l, n);
    events()->addEventListenerWithFixedPriority(l, 1);
    EXPECT_EQ(events()->listenerCount(), 1u);
    events()->dispatchTouchBegan(0, Vec2());
    EXPECT_THAT(journal, ElementsAre("n:began"));
}

// A listener with a fixed priority belongs to no node, so its callback has to expect a null
// target.
TEST_F(TouchDispatchTest, CallbackSeesItsOwnNodeAsCurrentTarget) {
    Node* n = child(scene, "n");
    std::vector<Node*> targets;
    auto* l = listen("n", n, false);
    l->onTouchBegan = [&](engine::Touch*, engine::Event* e) {
        targets.push_back(e->getCurrentTarget());
        return false;
    };
    auto* f = listen("f", nullptr, false, false, 1);
    f->onTouchBegan = [&](engine::Touch*, engine::Event* e) {
        targets.push_back(e->getCurrentTarget());
        return false;
    };
    events()->dispatchTouchBegan(0, Vec2());
    EXPECT_THAT(targets, ElementsAre(n, nullptr));
}

}  // namespace
