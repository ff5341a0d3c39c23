// What the player sees of the play scene on screens of other shapes: the board's shape, the
// score bar's star marks, where collected pieces fly, and the pieces kept inside the grid.
#include <gtest/gtest.h>

#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "game/hud/TargetBar.h"
#include "game/pieces/GoalFlight.h"
#include "tests/game/shell/scene/SceneFixture.h"

namespace scenetest {
namespace {

class PlayPresentationTest : public SceneTest {};

engine::SpriteFrame* frameNamed(const char* name) {
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

TEST_F(PlayPresentationTest, StarMarksLightUpAsTheScoreReachesThem) {
    ASSERT_NE(start(pairLevel()), nullptr);
    TargetBar* bar = mPlay->getTargetBar();
    ASSERT_NE(frameNamed(TargetBar::kStarMarkEmptyFrame), nullptr);
    auto mark = [bar](int i) { return dynamic_cast<engine::Sprite*>(bar->mStarMarks[i]); };
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(mark(i), nullptr);
        EXPECT_EQ(mark(i)->getSpriteFrame(), frameNamed(TargetBar::kStarMarkEmptyFrame)) << i;
    }
    // The plan's stars are at 100, 200 and 300 points.
    bar->mScore = 200;
    bar->updateScore();
    EXPECT_EQ(bar->mStars, 2);
    EXPECT_EQ(mark(0)->getSpriteFrame(), frameNamed(TargetBar::kStarMarkEarnedFrame));
    EXPECT_EQ(mark(1)->getSpriteFrame(), frameNamed(TargetBar::kStarMarkEarnedFrame));
    EXPECT_EQ(mark(2)->getSpriteFrame(), frameNamed(TargetBar::kStarMarkEmptyFrame));
}

struct AimCase {
    float width;
    float height;
    int goal;
    float x;
    float y;
};

class GoalAimTest : public PlayPresentationTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(GoalAimTest, CollectedPiecesFlyToTheIconWhereItIsDrawn) {
    const AimCase& c = GetParam();
    engine::Director::getInstance()->setFrameSize(engine::Size(c.width, c.height));
    LevelPlan plan = pairLevel();
    plan.targets = {{CandySpider1, 9}, {CandyBubble, 9}, {CandyGift, 9}, {CandyPiggy1, 9}};
    ASSERT_NE(start(plan, false), nullptr);
    frames(1);
    // In design points of the stretched screen; the panel's design layout puts goal 3 of 4
    // at (604.5, 1282) and goal 0 of 4 at (271.5, 1282).
    engine::Node* front = mBoard->mFrontLayer;
    const engine::Vec2 aim = front->convertToWorldSpace(GoalFlight::iconPosition(front, c.goal));
    EXPECT_NEAR(aim.x, c.x, 0.05f);
    EXPECT_NEAR(aim.y, c.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GoalAimTest,
    ::testing::Values(AimCase{768, 1356, 3, 604.5f, 1282.0f},      // the design's own shape
                      AimCase{1536, 2048, 3, 550.51f, 1282.0f},    // 4 : 3, panel narrowed
                      AimCase{1536, 2048, 0, 299.05f, 1282.0f},    // the other side
                      AimCase{1080, 2340, 3, 604.5f, 1278.11f}));  // tall, panel lowered

TEST_F(PlayPresentationTest, PiecesAreDrawnOnlyInsideTheGrid) {
    ASSERT_NE(start(pairLevel(), false), nullptr);
    auto* pieces = dynamic_cast<engine::ClippingRectangleNode*>(mBoard->mCandyLayer);
    ASSERT_NE(pieces, nullptr);
    frames(1);
    // A 5 x 5 board of 81-point cells scaled by the board's size, centred on the board.
    const engine::Rect region = pieces->getClippingRegion();
    const float side = mBoard->mCellSize.width;
    EXPECT_NEAR(region.size.width, 5 * side, 0.01f);
    EXPECT_NEAR(region.size.height, 5 * side, 0.01f);
    const engine::Vec2 topLeftCentre = centre(0, 0);
    EXPECT_NEAR(region.getMinX(), topLeftCentre.x - side / 2, 0.01f);
    EXPECT_NEAR(region.getMaxY(), topLeftCentre.y + side / 2, 0.01f);
    // A piece entering from above stands outside it until it crosses the top edge.
    EXPECT_FALSE(region.containsPoint(mBoard->getCellPos(-1, 0)));
    EXPECT_TRUE(region.containsPoint(mBoard->getCellPos(0, 0)));
}

}  // namespace
}  // namespace scenetest
