// Paper and lock: the pieces that cover a cell from its layer stack.
#include "tests/game/pieces/blockers/BlockerFixture.h"

namespace {

class LayerPieceTest : public BlockerFixture {};

TEST_F(LayerPieceTest, TwoPaperLayersNeedTwoHits) {
    addLayout("efx_die_bubble.csb");
    // Two paper layers over a colour piece.
    Board* board = makeLevel(3, 3, {{6001}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyBubble, 5, {300, 1300}}});
    Cell& covered = cell(0, 0);
    ASSERT_EQ(covered.mPaperLayers, 2);
    ASSERT_EQ(covered.mLayers->size(), 1u);
    engine::RefPtr<CandySprite> paper(covered.mLayers->back());
    CandySprite* under = covered.mCandy;

    // The first hit takes a layer; the paper stays for the one left, and the hit shows.
    EXPECT_FALSE(covered.onCandyExplosion(ReasonBlast));
    EXPECT_EQ(covered.mPaperLayers, 1);
    ASSERT_EQ(covered.mLayers->size(), 1u);
    EXPECT_FALSE(paper->isDying());
    EXPECT_EQ(paper->getParent(), board->mPaperLayer);
    EXPECT_EQ(countNamed(board->mFrontLayer, "efx_die_bubble.csb"), 1);

    EXPECT_TRUE(covered.onCandyExplosion(ReasonBlast));
    EXPECT_EQ(covered.mPaperLayers, 0);
    EXPECT_TRUE(covered.mLayers->empty());
    EXPECT_TRUE(paper->mDead);
    EXPECT_EQ(covered.mCandy, under);
    // Nothing is left to take another hit.
    EXPECT_FALSE(covered.onCandyExplosion(ReasonBlast));
    run(CandySprite::kFlightDuration + 0.1f);
    EXPECT_EQ(goals.arrivals, std::vector<int>{0});
}

TEST_F(LayerPieceTest, OneHitTakesASinglePaperLayerAndADeadPaperTakesNone) {
    Board* board = makeLevel(3, 3, {{3002}});
    ASSERT_NE(board, nullptr);
    Cell& covered = cell(0, 0);
    engine::RefPtr<CandySprite> paper(covered.mLayers->back());
    EXPECT_TRUE(paper->explode(ReasonNeighbor));
    EXPECT_EQ(covered.mPaperLayers, 0);
    EXPECT_TRUE(paper->mDead);
    EXPECT_EQ(covered.mCandyType, CandyColor + 2);
    EXPECT_FALSE(paper->explode(ReasonBlast));
    EXPECT_EQ(covered.mPaperLayers, 0);
}

// Papers from two makers can land on one cell before either has been counted: each paper
// then stands for one layer and goes at its own hit.
TEST_F(LayerPieceTest, TwoPapersOnOneCellGoOneAHit) {
    Board* board = makeLevel(3, 3, {{3001}});
    ASSERT_NE(board, nullptr);
    Cell& covered = cell(0, 0);
    CandySprite* second = spawn(CandyBubble, board, 1);
    board->mPaperLayer->addChild(second);
    second->mCell = &covered;
    covered.mLayers->push_back(second);
    ++covered.mPaperLayers;
    CandySprite* first = covered.mLayers->front();

    EXPECT_TRUE(covered.onCandyExplosion(ReasonBlast));
    EXPECT_TRUE(second->mDead);
    EXPECT_EQ(covered.mPaperLayers, 1);
    EXPECT_TRUE(covered.onCandyExplosion(ReasonBlast));
    EXPECT_TRUE(first->mDead);
    EXPECT_EQ(covered.mPaperLayers, 0);
    EXPECT_TRUE(covered.mLayers->empty());
}

TEST_F(LayerPieceTest, ABlastOpensALockWithoutHittingThePieceUnderIt) {
    Board* board = makeLevel(3, 3, {{10003}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyColor + 3, 5, {}}, {CandyWire, 5, {300, 1300}}});
    Cell& locked = cell(0, 0);
    ASSERT_TRUE(locked.mIsLocked);
    ASSERT_EQ(locked.mBlockCount, 1);
    engine::RefPtr<CandySprite> lock(locked.mLayers->back());
    CandySprite* under = locked.mCandy;

    board->explodeCandy(under, ReasonSpecial, ConvertNone, nullptr);
    EXPECT_FALSE(locked.mIsLocked);
    EXPECT_EQ(locked.mBlockCount, 0);
    EXPECT_TRUE(lock->mDead);
    EXPECT_TRUE(locked.mLayers->empty());
    EXPECT_EQ(locked.mCandy, under);
    EXPECT_FALSE(under->isDying());
    run(CandySprite::kFlightDuration + 0.1f);
    // Only the lock was collected.
    EXPECT_EQ(goals.arrivals, std::vector<int>{1});

    // Open now: the next blast reaches the piece.
    board->explodeCandy(under, ReasonSpecial, ConvertNone, nullptr);
    EXPECT_TRUE(under->mDead);
    // Lands it, so that it is let go before the test ends.
    run(CandySprite::kFlightDuration);
}

TEST_F(LayerPieceTest, ADeadLockStaysOnTheStack) {
    Board* board = makeLevel(3, 3, {{10003}});
    ASSERT_NE(board, nullptr);
    Cell& locked = cell(0, 0);
    CandySprite* lock = locked.mLayers->back();
    lock->mDead = true;
    EXPECT_FALSE(locked.onCandyExplosion(ReasonBlast));
    EXPECT_TRUE(locked.mIsLocked);
    EXPECT_EQ(locked.mLayers->size(), 1u);
    EXPECT_EQ(locked.mBlockCount, 1);
}

TEST_F(LayerPieceTest, TheLockOverPaperGoesFirst) {
    Board* board = makeLevel(3, 3, {{13001}});
    ASSERT_NE(board, nullptr);
    Cell& both = cell(0, 0);
    ASSERT_EQ(both.mLayers->size(), 2u);
    EXPECT_TRUE(both.onCandyExplosion(ReasonBlast));
    EXPECT_FALSE(both.mIsLocked);
    EXPECT_EQ(both.mPaperLayers, 1);
    EXPECT_TRUE(both.onCandyExplosion(ReasonBlast));
    EXPECT_EQ(both.mPaperLayers, 0);
    EXPECT_TRUE(both.mLayers->empty());
}

}  // namespace
