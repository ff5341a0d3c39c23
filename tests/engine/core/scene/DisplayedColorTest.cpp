/*
 * Checks how a node's displayed colour and opacity follow from its own values and those of its
 * ancestors. SetUp builds a chain of three nodes under a grey, half-opaque parent, and each test
 * then changes one link, by switching cascading, moving the subtree or whitening the parent, and
 * reads the displayed values below it. The grandchild's own values are never set, so whatever it
 * shows has come down the chain.
 */
#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "tests/engine/core/scene/SceneTestBase.h"

using engine::Color3B;
using engine::Node;
using engine::RefPtr;

namespace {

class DisplayedColorTest : public SceneTestBase {
protected:
    // parent > child > grandchild, the parent grey and passing its colour and opacity on.
    void SetUp() override {
        SceneTestBase::SetUp();
        parent = Node::create();
        child = Node::create();
        grandchild = Node::create();
        parent->addChild(child.get());
        child->addChild(grandchild.get());
        child->setColor(Color3B(200, 100, 50));
        child->setCascadeColorEnabled(true);
        child->setCascadeOpacityEnabled(true);
        parent->setColor(Color3B(128, 128, 128));
        parent->setCascadeColorEnabled(true);
        // Only the colour cascade is switched on for the parent above; the 128 expected on the
        // child relies on its opacity cascade being on already.
        parent->setOpacity(128);
    }
    // These references keep the nodes alive when a test takes one out of the tree.
    RefPtr<Node> parent;
    RefPtr<Node> child;
    RefPtr<Node> grandchild;
};

TEST_F(DisplayedColorTest, ATintedParentPassesItsProductDownTheTree) {
    // Each channel is multiplied by the parent's and divided by 255: 200 * 128 / 255 is about
    // 100.4 and shows as 100, and 100 and 50 become 50 and 25 in the same way.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 50, 25));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(100, 50, 25));
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
}

TEST_F(DisplayedColorTest, TurningTheParentsCascadeOffAndOnReachesTheChildren) {
    // The parent's own displayed colour and opacity stay as they are each time.
    parent->setCascadeColorEnabled(false);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(parent->getDisplayedColor(), Color3B(128, 128, 128));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 100, 50));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(200, 100, 50));
    // With the parent's cascade off, its 128 stops at the parent, and the child and grandchild are
    // both fully opaque themselves.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(100, 50, 25));
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
}

TEST_F(DisplayedColorTest, ASubtreeMovedUnderAPlainParentShowsItsOwnColours) {
    RefPtr<Node> other(Node::create());
    child->removeFromParent();
    // Set again to what it is, while it still shows its old parent's tint.
    child->setColor(Color3B(200, 100, 50));
    // Setting an unchanged value must still refresh the displayed one. A setter that returned
    // early on equal values would leave the old tint in place.
    child->setOpacity(255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 100, 50));
    other->addChild(child.get());
    EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 100, 50));
    // The grandchild was not touched itself, so its tint can only have been cleared through the
    // child.
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(200, 100, 50));
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    parent->addChild(Node::create());  // the old parent is not disturbed by its new child
    EXPECT_EQ(parent->getDisplayedColor(), Color3B(128, 128, 128));
}

TEST_F(DisplayedColorTest, WhiteningTheParentClearsTheTintBelow) {
    parent->setColor(Color3B::WHITE);
    // Colour and opacity come down separately, so both have to be reset. A factor of 255 / 255
    // leaves the child's 200, 100, 50 as they are.
    parent->setOpacity(255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 100, 50));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(200, 100, 50));
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
}

}  // namespace
