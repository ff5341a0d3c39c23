// The tap on the board while a booster is chosen on the booster bar.
#include <gtest/gtest.h>

#include "engine/platform/UserDefault.h"
#include "game/hud/BoosterBar.h"
#include "game/hud/BoosterNode.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/GameData.h"
#include "tests/game/board/turn/TurnFixture.h"

namespace turntest {
namespace {

class BoosterTouchTest : public TurnTest {
protected:
    // Stored values and the GameData singleton are both cleared, so booster counts cannot carry
    // over from an earlier test. The tests count on starting with three of the booster they use: 2
    // left after one use, 3 after a refused tap.
    void SetUp() override {
        TurnTest::SetUp();
        engine::UserDefault::getInstance()->reset();
        GameData::destroyInstance();
    }
    void TearDown() override {
        // The bar goes before the base fixture's teardown: it is a child of mScene and was set up
        // with a raw pointer to mLevel.
        if (mBar) {
            mBar->removeFromParent();
            mBar.reset();
        }
        TurnTest::TearDown();
        GameData::destroyInstance();
        engine::UserDefault::getInstance()->reset();
    }

    // A bar without its layout, with booster `type` chosen.
    void choose(BoosterType type) {
        // The bar is made on the first call and reused after that. It needs the level, and the
        // check below needs the board, so start(plan) has to come first.
        if (!mBar) {
            mBar = BoosterBar::create();
            mBar->initWithLevel(mLevel.get());
            mScene->addChild(mBar.get());
        }
        mBar->onBoosterTapped(type);
        ASSERT_TRUE(mBoard->mBoosterSelected);
    }

    engine::RefPtr<BoosterBar> mBar;
};

TEST_F(BoosterTouchTest, ATapWithABoosterAppliesItInsteadOfABlastAndSpendsNoMove) {
    LevelPlan plan;
    plan.candies = noMoves(5, 5);
    ASSERT_NE(start(plan), nullptr);
    choose(BoosterColumn);
    CandySprite* top = piece(0, 2);
    // A lone piece: a plain tap would do nothing at all.
    EXPECT_FALSE(mPlay->tap(2, 2));
    EXPECT_EQ(mLevel->mMovesLeft, 20);
    EXPECT_EQ(mBoard->getState(), Board::StateExplode);
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    // The tap was on row 2, yet all five rows of column 2 are queued, up to `top` in row 0.
    EXPECT_EQ(mBoard->mExplodeQueue.first()->mCandies.count(), 5);
    EXPECT_FALSE(mBoard->mBoosterSelected);
    EXPECT_FALSE(mBar->getBoosterNode(BoosterColumn)->mSelected);
    EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterColumn), 2);
    EXPECT_GE(settle(), 0);
    EXPECT_TRUE(top->mDead);
    EXPECT_EQ(mBoard->getState(), Board::StateIdle);
}

TEST_F(BoosterTouchTest, ARefusedBoosterTapIsNotTakenAndTheBoosterStaysChosen) {
    LevelPlan plan;
    plan.candies = noMoves(5, 5);
    // The CandyChoco1 piece at (1, 1) is what makes the single booster refuse this tap.
    plan.candies[1][1] = CandyChoco1;
    ASSERT_NE(start(plan), nullptr);
    choose(BoosterSingle);
    EXPECT_FALSE(mPlay->tap(1, 1));
    EXPECT_EQ(mBoard->getState(), Board::StateIdle);
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    EXPECT_TRUE(mBoard->mBoosterSelected);
    EXPECT_TRUE(mBar->getBoosterNode(BoosterSingle)->mSelected);
    EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterSingle), 3);
}

}  // namespace
}  // namespace turntest
