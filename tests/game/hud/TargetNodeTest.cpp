/*
 * Checks the goal icon: a node with a picture, a count and a mark that takes the count's place
 * once the goal is met. Tests set mKind and mCount and then call updateState, or go through
 * setCount and setMarkFlag, which also refresh what is shown. The last tests take the layout away
 * or cut it down, where create returns null or a node with null parts.
 */
#include "game/hud/TargetNode.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/ui/TextBMFont.h"
#include "game/level/CandyTables.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::RefPtr;

class TargetNodeTest : public hudtest::HudTest {
protected:
    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }

    // The fields are set first, because updateState is what brings picture and label in line with
    // them. The result is empty when create fails, so tests assert it before use.
    RefPtr<TargetNode> makeNode(int kind, int count) {
        RefPtr<TargetNode> node(TargetNode::create());
        if (node) {
            node->mKind = static_cast<CandyAndTargetID>(kind);
            node->mCount = count;
            node->updateState();
        }
        return node;
    }
};

TEST_F(TargetNodeTest, ShowsTheGoalPictureAtIconSizeAndTheCount) {
    RefPtr<TargetNode> node = makeNode(151, 7);
    ASSERT_TRUE(node);
    ASSERT_NE(node->mIcon, nullptr);
    ASSERT_NE(node->mCountLabel, nullptr);
    ASSERT_NE(node->mFinishedMark, nullptr);
    EXPECT_FLOAT_EQ(node->mIconSize.width, 97.2f);
    EXPECT_FLOAT_EQ(node->mIconSize.height, 97.2f);
    EXPECT_TRUE(node->mIcon->isFrameDisplayed(frame(getTargetSpriteName(151))));
    // The fixture's goal pictures are 81 x 60.
    EXPECT_FLOAT_EQ(node->mIcon->getScaleX(), 97.2f / 81);
    // The axes are scaled separately, 97.2 / 81 = 1.2 and 97.2 / 60 = 1.62, so the picture's
    // aspect ratio is not kept.
    EXPECT_FLOAT_EQ(node->mIcon->getScaleY(), 97.2f / 60);
    EXPECT_TRUE(node->mIcon->isVisible());
    EXPECT_TRUE(node->mCountLabel->isVisible());
    EXPECT_EQ(node->mCountLabel->getString(), "7");
    EXPECT_FALSE(node->mFinishedMark->isVisible());

    // A new kind replaces the picture.
    node->mKind = static_cast<CandyAndTargetID>(4);
    node->updateState();
    EXPECT_TRUE(node->mIcon->isFrameDisplayed(frame(getTargetSpriteName(4))));
}

TEST_F(TargetNodeTest, ACountBelowOneShowsTheFinishedMark) {
    RefPtr<TargetNode> node = makeNode(2, 2);
    ASSERT_TRUE(node);
    struct Case {
        int count;
        bool finished;
        const char* text;
    };
    const Case cases[] = {
        {1, false, "1"}, {0, true, nullptr}, {-3, true, nullptr}, {12, false, "12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        node->setCount(c.count);
        EXPECT_EQ(node->mCount, c.count);
        EXPECT_EQ(node->mFinishedMark->isVisible(), c.finished);
        EXPECT_EQ(node->mCountLabel->isVisible(), !c.finished);
        // The label is hidden for a finished goal, so a null text leaves its string unchecked.
        if (c.text != nullptr) {
            EXPECT_EQ(node->mCountLabel->getString(), c.text);
        }
    }
}

TEST_F(TargetNodeTest, AKindWithoutAPictureShowsNoIcon) {
    // 7 is a gap in the kind numbers, 250 lies above the named kinds and -1 below them. Only the
    // picture is hidden; the count still shows.
    for (int kind : {7, 250, -1}) {
        SCOPED_TRACE(kind);
        RefPtr<TargetNode> node = makeNode(kind, 3);
        ASSERT_TRUE(node);
        EXPECT_FALSE(node->mIcon->isVisible());
        EXPECT_EQ(node->mCountLabel->getString(), "3");
    }
}

TEST_F(TargetNodeTest, ResultMarksForTheDialogs) {
    RefPtr<TargetNode> node = makeNode(3, 4);
    ASSERT_TRUE(node);
    // Read before any flag is set, because flag 2 moves the mark 30 down.
    const float markY = node->mFinishedMark->getPositionY();

    node->setMarkFlag(1);
    EXPECT_TRUE(node->mFinishedMark->isVisible());
    EXPECT_TRUE(node->mFinishedMark->isFrameDisplayed(frame(TargetNode::kWinTickFrame)));
    EXPECT_FALSE(node->mCountLabel->isVisible());
    EXPECT_FLOAT_EQ(node->mFinishedMark->getPositionY(), markY);

    node->setMarkFlag(0);
    EXPECT_FALSE(node->mFinishedMark->isVisible());

    // Unlike flag 1, flag 2 keeps the remaining count on show, so the label hidden by flag 1 has
    // to be back.
    node->setMarkFlag(2);
    EXPECT_TRUE(node->mFinishedMark->isVisible());
    EXPECT_TRUE(node->mFinishedMark->isFrameDisplayed(frame(TargetNode::kLoseTickFrame)));
    EXPECT_FLOAT_EQ(node->mFinishedMark->getPositionY(), markY - 30);
    EXPECT_TRUE(node->mCountLabel->isVisible());
    EXPECT_EQ(node->mCountLabel->getString(), "4");
}

TEST_F(TargetNodeTest, NoNodeWithoutItsLayout) {
    removeLayout(TargetNode::kLayoutFile);
    EXPECT_EQ(TargetNode::create(), nullptr);
}

TEST_F(TargetNodeTest, ALayoutMissingAPartStillMakesAWorkingNode) {
    removeLayout(TargetNode::kLayoutFile);
    addLayout(TargetNode::kLayoutFile, R"({"version": 1, "root": {"type": "Node", "children": [
        {"type": "TextBMFont", "name": "targetLabel", "font": "fonts/none.fnt"}]}})");
    RefPtr<TargetNode> node = makeNode(1, 0);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->mIcon, nullptr);
    EXPECT_EQ(node->mFinishedMark, nullptr);
    // A count of 0 hides the label even though there is no finished mark to show in its place.
    EXPECT_FALSE(node->mCountLabel->isVisible());
    // There is no mark to take this flag; the call has to pass over it and leave the node usable
    // for setCount.
    node->setMarkFlag(2);
    node->setCount(5);
    EXPECT_EQ(node->mCountLabel->getString(), "5");
}

}  // namespace
