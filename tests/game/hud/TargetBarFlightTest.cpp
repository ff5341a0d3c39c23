// A piece that counts for a goal flies from the board to the goal panel and is counted on
// arrival: the whole road headless, with the real board, pieces and panel.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "game/board/Board.h"
#include "game/hud/TargetBar.h"
#include "game/hud/TargetNode.h"
#include "game/pieces/CandySprite.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::RefPtr;

// A 1 x 3 board: red, red, blue. One goal: one red piece.
const char* const kLevelJson = R"({"Height": 1, "Width": 3, "movecount": 20, "color": 63,
  "cells": [[0,0,0]], "candies": [[1,1,2]], "scores": [100, 200, 300],
  "targets": [{"target": 1, "count": 1}, {"target": 2, "count": 3}]})";

class TargetBarFlightTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        rapidjson::Document doc;
        doc.Parse(kLevelJson);
        ASSERT_FALSE(doc.HasParseError());
        ASSERT_TRUE(mLevel.init(1, doc));

        mBar = new TargetBar();
        mBar->release();
        ASSERT_TRUE(mBar->initWithLevel(&mLevel));
        mScene->addChild(mBar.get());

        mBoard = new Board();
        mBoard->release();
        ASSERT_TRUE(mBoard->initWithLevel(&mLevel));
        mScene->addChild(mBoard.get());
        frames(1);
    }
    void TearDown() override {
        if (mBoard) {
            mBoard->removeFromParent();
        }
        if (mBar) {
            mBar->removeFromParent();
        }
        mBoard.reset();
        mBar.reset();
        HudTest::TearDown();
    }

    CandySprite* piece(int col) { return mBoard->mCells[0][col].mCandy; }

    // Where the icon of goal i stands, seen from the layer flying pieces move on.
    engine::Vec2 iconOnFrontLayer(int i) {
        return mBoard->mFrontLayer->convertToNodeSpace(mBar->getGoalIconWorldPosition(i));
    }

    Level mLevel;
    RefPtr<TargetBar> mBar;
    RefPtr<Board> mBoard;
};

TEST_F(TargetBarFlightTest, APieceIsCountedWhenItReachesItsGoalIcon) {
    RefPtr<CandySprite> red(piece(0));
    ASSERT_TRUE(red);
    ASSERT_TRUE(red->explode(ReasonBlast));
    // It left its cell and flies on the board's front layer; nothing is counted yet.
    EXPECT_EQ(mBoard->mCells[0][0].mCandy, nullptr);
    EXPECT_EQ(red->getParent(), mBoard->mFrontLayer);
    EXPECT_EQ(red->mTargetIndex, 0);
    EXPECT_EQ(mBar->mGoalCounts[0], 1);
    EXPECT_EQ(mBoard->mExplodingCount, 1);

    frames(30);
    EXPECT_EQ(mBar->mGoalCounts[0], 1);
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, 1);

    frames(35);
    EXPECT_EQ(mBar->mGoalCounts[0], 0);
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, 0);
    EXPECT_TRUE(mBar->mGoalNodes[0]->mFinishedMark->isVisible());
    // The other goal is not touched.
    EXPECT_EQ(mBar->mGoalCounts[1], 3);
    EXPECT_EQ(mBoard->mExplodingCount, 0);
    // It ended on the icon and then left the board.
    EXPECT_NEAR(red->getPositionX(), iconOnFrontLayer(0).x, 0.01);
    EXPECT_NEAR(red->getPositionY(), iconOnFrontLayer(0).y, 0.01);
    EXPECT_EQ(red->getParent(), nullptr);

    // Counted once only, also after the board has let the piece go.
    frames(130);
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, 0);
}

TEST_F(TargetBarFlightTest, TwoPiecesFlyingToAGoalOfOneAreBothCounted) {
    RefPtr<CandySprite> first(piece(0));
    RefPtr<CandySprite> second(piece(1));
    ASSERT_TRUE(first->explode(ReasonBlast));
    ASSERT_TRUE(second->explode(ReasonBlast));
    // Both die before either arrives, so both take the goal that still needs one.
    EXPECT_EQ(first->getParent(), mBoard->mFrontLayer);
    EXPECT_EQ(second->getParent(), mBoard->mFrontLayer);

    frames(65);
    EXPECT_EQ(mBar->mGoalCounts[0], 0);
    EXPECT_EQ(mBar->mGoalNodes[0]->mCount, 0);
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, -1);
    EXPECT_FALSE(mLevel.isSuccess());  // the blue goal is still open
    EXPECT_EQ(mBoard->mExplodingCount, 0);
    frames(130);
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, -1);
}

TEST_F(TargetBarFlightTest, APieceForAMetGoalDoesNotFly) {
    mBar->notifyTargetStateChanged(0);
    ASSERT_EQ(mBar->getGoalRemaining(0), 0);
    RefPtr<CandySprite> red(piece(0));
    ASSERT_TRUE(red->explode(ReasonBlast));
    EXPECT_EQ(red->getParent(), nullptr);
    EXPECT_EQ(mBoard->mExplodingCount, 0);
    frames(130);
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, 0);
}

}  // namespace
