/*
 * Tests which keyboard listeners get a key, in what order, and what the dispatcher reports back.
 * Listeners made by listen() write their name to a shared journal, so one comparison shows both
 * who was called and when. A dispatch returns true if a handler stopped the event. Nodes in front
 * are asked before those behind, and a listener is tied either to a node or to a fixed priority.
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
using engine::EventListenerKeyboard;
using engine::KeyCode;
using engine::Node;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class KeyboardDispatchTest : public SceneTestBase {
protected:
    void SetUp() override {
        // The base goes first, as the lines below already use the director.
        SceneTestBase::SetUp();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        frames(1);
    }

    EventDispatcher* events() { return director()->getEventDispatcher(); }

    // Notes releases as "<name>" and presses as "<name>:down"; consumes when told.
    EventListenerKeyboard* listen(const std::string& name, Node* node, bool consume,
                                  int fixedPriority = 0) {
        auto* l = EventListenerKeyboard::create();
        // The name is captured by value: the parameter refers to a temporary string that is gone
        // long before a key arrives.
        l->onKeyReleased = [this, name, consume](KeyCode, engine::Event* e) {
            journal.push_back(name);
            if (consume) {
                e->stopPropagation();
            }
        };
        l->onKeyPressed = [this, name](KeyCode, engine::Event*) {
            journal.push_back(name + ":down");
        };
        // A null node selects the fixed priority, which is ignored when a node is given.
        if (node) {
            events()->addEventListenerWithSceneGraphPriority(l, node);
        } else {
            events()->addEventListenerWithFixedPriority(l, fixedPriority);
        }
        // Returned so that a test can still replace a handler after the listener has been
        // registered.
        return l;
    }

    Node* add(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

// The scene's listener is added first, yet the dialog hears the key first, because it is drawn in
// front. Removing the dialog must silence its listener without an explicit removal.
TEST_F(KeyboardDispatchTest, DialogInFrontConsumesTheBackKeyBeforeTheScene) {
    listen("scene", scene, true);
    Node* dialog = add(scene, 12);
    listen("dialog", dialog, true);
    EXPECT_TRUE(events()->dispatchKeyReleased(KeyCode::BACK));
    EXPECT_THAT(journal, ElementsAre("dialog"));

    // With the dialog gone, the scene gets the key.
    journal.clear();
    dialog->removeFromParent();
    EXPECT_TRUE(events()->dispatchKeyReleased(KeyCode::BACK));
    EXPECT_THAT(journal, ElementsAre("scene"));
}

// Negative fixed priorities come first, then nodes from front to back, then positive ones. The
// listeners are added in a different order, so the order of registration cannot give this result
// by chance.
TEST_F(KeyboardDispatchTest, KeyNobodyConsumedReachesEveryoneAndReportsSo) {
    listen("fixed+1", nullptr, false, 1);
    listen("scene", scene, false);
    listen("front", add(scene, 1), false);
    listen("fixed-1", nullptr, false, -1);
    EXPECT_FALSE(events()->dispatchKeyReleased(KeyCode::BACK));
    EXPECT_THAT(journal, ElementsAre("fixed-1", "front", "scene", "fixed+1"));
}

TEST_F(KeyboardDispatchTest, PressAndReleaseAreSeparateEvents) {
    listen("scene", scene, true);
    // The consume flag of listen() affects releases only, so the press is noted but reported as
    // not consumed.
    EXPECT_FALSE(events()->dispatchKeyPressed(KeyCode::ENTER)) << "the press is not consumed";
    EXPECT_TRUE(events()->dispatchKeyReleased(KeyCode::ENTER));
    EXPECT_THAT(journal, ElementsAre("scene:down", "scene"));
}

// The listener in front has no handlers set. Calling an empty std::function would throw, so the
// dispatcher has to skip it and go on to the scene.
TEST_F(KeyboardDispatchTest, ListenerWithoutAReleaseHandlerIsPassedOver) {
    auto* l = EventListenerKeyboard::create();
    events()->addEventListenerWithSceneGraphPriority(l, add(scene, 5));
    listen("scene", scene, true);
    EXPECT_TRUE(events()->dispatchKeyReleased(KeyCode::BACK));
    EXPECT_THAT(journal, ElementsAre("scene"));
}

TEST_F(KeyboardDispatchTest, NodesOffStageAndDisabledInputHearNoKeys) {
    // The node has no parent to keep it alive, so the test holds the reference.
    engine::RefPtr<Node> offStage = Node::create();
    listen("off", offStage.get(), true);
    // No other listener exists yet, so false can only mean that the node outside the scene was not
    // asked.
    EXPECT_FALSE(events()->dispatchKeyReleased(KeyCode::BACK));
    listen("scene", scene, true);
    events()->setEnabled(false);
    EXPECT_FALSE(events()->dispatchKeyReleased(KeyCode::BACK));
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(KeyboardDispatchTest, HandlerThatClosesItsDialogDoesNotPassTheKeyOn) {
    listen("scene", scene, true);
    Node* dialog = add(scene, 12);
    auto* l = listen("dialog", dialog, true);
    // Replaces the handler made by listen() with one that also removes the dialog.
    l->onKeyReleased = [&](KeyCode, engine::Event* e) {
        journal.push_back("dialog");
        e->stopPropagation();
        // Drops the last reference to the node in the middle of its own listener's call. The
        // dispatcher must still see that the event was stopped, or the scene would get the same
        // key.
        dialog->removeFromParent();
    };
    frames(1);  // the parent holds the only reference now
    EXPECT_TRUE(events()->dispatchKeyReleased(KeyCode::BACK));
    // The second key finds no dialog and goes to the scene, so the journal holds each name once.
    EXPECT_TRUE(events()->dispatchKeyReleased(KeyCode::BACK));
    EXPECT_THAT(journal, ElementsAre("dialog", "scene"));
}

}  // namespace
