// Bonus time: the moves left after a win fly to colour pieces as lines and turn them into
// specials that fire one per settle; then the level ends.
#include "game/hud/TargetBar.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/GameState.h"
#include "tests/game/board/turn/TurnFixture.h"

namespace turntest {
namespace {

class BonusTest : public TurnTest {
protected:
    engine::Node* lines() { return mPlay->getLighteningLayer(); }
};

TEST_F(BonusTest, GoalsMetWithNoMovesLeftGoStraightToTheEnd) {
    LevelPlan plan;
    plan.candies = noMoves(5, 5);
    plan.candies[0][4] = plan.candies[1][4];
    plan.moves = 1;
    plan.targets = {{plan.candies[1][4], 2}};
    ASSERT_NE(start(plan), nullptr);

    ASSERT_TRUE(mPlay->tap(1, 4));
    size_t mostLines = 0;
    bool bonusSeen = false;
    int stepped = 0;
    while (mPlay->getOutcome() == PlayHarness::Outcome::Playing && stepped < 2000) {
        frames(1);
        ++stepped;
        mostLines = std::max(mostLines, lines()->getChildrenCount());
        bonusSeen = bonusSeen || GameState::_isBonusTime;
    }
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Won);
    EXPECT_TRUE(bonusSeen);
    EXPECT_EQ(mostLines, 0u);
    EXPECT_EQ(mLevel->mMovesLeft, 0);
    EXPECT_TRUE(GameState::_isEnded);
    EXPECT_FALSE(GameState::_isBonusTime);
    EXPECT_EQ(mBoard->getState(), Board::StateEnded);
}

TEST_F(BonusTest, TwelveMovesLeftAndSevenColourPiecesFlySevenLines) {
    // 3 x 3 with two locked pieces in the bottom row: seven pieces a line can take.
    LevelPlan plan;
    plan.height = 3;
    plan.width = 3;
    plan.candies = noMoves(3, 3);
    plan.candies[0][2] = plan.candies[1][2];
    plan.candies[2][0] += 10000;
    plan.candies[2][1] += 10000;
    plan.moves = 13;
    plan.colorMask = 2;
    plan.targets = {{plan.candies[1][2], 2}};
    ASSERT_NE(start(plan), nullptr);

    ASSERT_TRUE(mPlay->tap(1, 2));
    ASSERT_GE(framesUntil([] { return GameState::_isBonusTime; }), 0);
    EXPECT_EQ(mLevel->mMovesLeft, 12);
    EXPECT_EQ(mBoard->getState(), Board::StateStopped);
    ASSERT_EQ(lines()->getChildrenCount(), 7u);
    // The first line leaves at once, the others wait hidden.
    int shown = 0;
    for (engine::Node* line : lines()->getChildren()) {
        shown += line->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);

    // Lines leave 0.2 s apart and land 0.3 s later; each landing spends one move.
    frames(18);
    EXPECT_EQ(mLevel->mMovesLeft, 11);
    EXPECT_EQ(lines()->getChildrenCount(), 6u);
    frames(6 * 12);
    EXPECT_EQ(mLevel->mMovesLeft, 5);
    EXPECT_EQ(mPlay->getTargetBar()->mMoves, 5);
    EXPECT_EQ(lines()->getChildrenCount(), 0u);
    ASSERT_EQ(mBoard->mPendingList.count(), 7);
    for (CandySprite* special : mBoard->mPendingList) {
        EXPECT_TRUE(special->mType == CandyRocketH || special->mType == CandyRocketV ||
                    special->mType == CandyBomb)
            << special->mType;
        EXPECT_FALSE(special->mCell->mIsLocked);
    }
    // The specials start firing 7 * 0.2 + 0.8 s after the bonus began.
    EXPECT_EQ(mBoard->getState(), Board::StateStopped);
    EXPECT_EQ(framesUntil([this] { return mBoard->getState() != Board::StateStopped; }), 132 - 90);

    settle(6000);
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Won);
    EXPECT_EQ(mLevel->mMovesLeft, 5);
}

}  // namespace
}  // namespace turntest
