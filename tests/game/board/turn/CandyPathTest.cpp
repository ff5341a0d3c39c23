// The step list of a falling piece and the actions made from it.
#include <cmath>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/JumpActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/base/Ref.h"
#include "game/board/CandyPath.h"
#include "tests/game/board/turn/TurnFixture.h"

namespace turntest {
namespace {

// A step packs its kind into the upper 16 bits and its count into the lower 16. Falls of 2 and 1
// in a row become one step of 3.
TEST(CandyPathSteps, StepsOfOneKindInARowMerge) {
    CandyPath path;
    path.addStep(CandyPath::StepFall, 2);
    path.addStep(CandyPath::StepFall, 1);
    // For a teleport the low half holds a cell index, row * 9 + column: 4 * 9 + 3 = 39.
    path.addStep(CandyPath::StepTeleport, 4 * 9 + 3);
    // The teleport in between keeps this fall from merging with the earlier ones, hence three
    // steps.
    path.addStep(CandyPath::StepFall, 1);
    ASSERT_EQ(path.getLength(), 3);
    EXPECT_EQ(path.getStep(0), (1u << 16) | 3u);
    EXPECT_EQ(path.getStep(1), (4u << 16) | 39u);
    EXPECT_EQ(CandyPath::stepKind(path.getStep(2)), CandyPath::StepFall);
    EXPECT_EQ(CandyPath::stepCount(path.getStep(2)), 1);
    path.clear();
    EXPECT_TRUE(path.empty());
}

class CandyPathActions : public TurnTest {};

TEST_F(CandyPathActions, ActionsRunTheStepsLastFirstAndEndWithTheBounce) {
    LevelPlan plan;
    plan.candies = noMoves(5, 5);
    // Two equal pieces in column 0 give the board a pair to blast.
    plan.candies[0][0] = plan.candies[1][0];
    ASSERT_NE(start(plan), nullptr);
    const float side = mBoard->mCellSize.height;

    // Planned from the destination upward: into the exit, out of the portal, into the
    // entrance.
    CandyPath path;
    path.addStep(CandyPath::StepFall, 2);
    path.addStep(CandyPath::StepTeleport, 1 * 9 + 3);
    path.addStep(CandyPath::StepFall, 3);
    std::vector<engine::FiniteTimeAction*> actions;
    path.makeAction(actions, mBoard);
    // Holds a reference to each action, so the raw pointers stay usable while frames run below.
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> keep(actions.begin(), actions.end());
    // Three steps plus the closing bounce.
    ASSERT_EQ(actions.size(), 4u);

    auto* first = dynamic_cast<engine::MoveBy*>(actions[0]);
    ASSERT_NE(first, nullptr);
    // Duration grows with the square root of the rows: about 0.225 s for three and 0.184 s for
    // two, both well within the 30 frames run below.
    EXPECT_NEAR(first->getDuration(), 0.13f * std::sqrt(3.0f), 1e-6f);
    auto* place = dynamic_cast<engine::Place*>(actions[1]);
    ASSERT_NE(place, nullptr);
    auto* second = dynamic_cast<engine::MoveBy*>(actions[2]);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->getDuration(), 0.13f * std::sqrt(2.0f), 1e-6f);
    auto* bounce = dynamic_cast<engine::JumpBy*>(actions[3]);
    ASSERT_NE(bounce, nullptr);
    EXPECT_FLOAT_EQ(bounce->getDuration(), 0.1f);

    // Run on a plain node: 3 rows down, then one row above cell (1, 3), then 2 rows down.
    engine::Node* node = engine::Node::create();
    mBoard->mFrontLayer->addChild(node);
    node->setPosition(centre(0, 0) + engine::Vec2(0, side));
    // Clones run on the node, so the checked actions themselves are never started.
    node->runAction(first->clone());
    frames(30);
    // Starting one row above row 0, three rows down end at row 2.
    EXPECT_NEAR(node->getPositionY(), centre(2, 0).y, 0.01f);
    node->runAction(place->clone());
    frames(1);
    EXPECT_NEAR(node->getPositionX(), centre(0, 3).x, 0.01f);
    // The target is cell (1, 3), and one row above it is the centre of (0, 3).
    EXPECT_NEAR(node->getPositionY(), centre(0, 3).y, 0.01f);
    node->runAction(second->clone());
    frames(30);
    EXPECT_NEAR(node->getPositionY(), centre(2, 3).y, 0.01f);
}

}  // namespace
}  // namespace turntest
