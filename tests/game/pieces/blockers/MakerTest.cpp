// The three makers: what they throw, where it lands, and what it replaces.
#include "game/pieces/MakerThrow.h"
#include "tests/game/pieces/blockers/BlockerFixture.h"

namespace {

class MakerTest : public BlockerFixture {
protected:
    // Hits `maker` the way a neighbour's tapped blast does.
    static void hit(CandySprite* maker) {
        maker->setPropagating(true);
        EXPECT_TRUE(maker->explode(ReasonNeighbor));
    }
};

TEST_F(MakerTest, APaperMakerCoversTheOnlyCellThatCanTakePaper) {
    // Every other cell is void, papered, locked or holds a permanent piece.
    Board* board = makeLevel(3, 3, {{3001, 10002, 135}, {143, 0, 3003}, {171, 92, 3001}},
                             {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyBubble, 5, {}}});
    CandySprite* maker = at(1, 0);
    const engine::Vec2 from = maker->getPosition();
    Cell& target = cell(1, 1);
    ASSERT_EQ(target.mPaperLayers, 0);

    hit(maker);
    EXPECT_FALSE(maker->isDying());
    EXPECT_EQ(at(1, 0), maker);
    auto flying = piecesOn(board->mFrontLayer, CandyBubble);
    ASSERT_EQ(flying.size(), 1u);
    CandySprite* paper = flying[0];
    EXPECT_EQ(paper->getPosition(), from);
    // A paper on its way reserves nothing.
    EXPECT_FALSE(target.mReserved);

    run(MakerThrow::kPaperJumpDuration - 0.05f);
    EXPECT_EQ(target.mPaperLayers, 0);
    run(0.1f);
    EXPECT_EQ(target.mPaperLayers, 1);
    ASSERT_FALSE(target.mLayers->empty());
    EXPECT_EQ(target.mLayers->back(), paper);
    EXPECT_EQ(paper->mCell, &target);
    EXPECT_EQ(paper->getParent(), board->mPaperLayer);
    EXPECT_EQ(paper->getPosition(), target.mPosition);
    EXPECT_FALSE(maker->mExploding);

    // The new paper takes the next hit on that cell.
    EXPECT_TRUE(target.onCandyExplosion(ReasonBlast));
    EXPECT_TRUE(paper->mDead);
    EXPECT_EQ(target.mPaperLayers, 0);
    // Lands it on its goal, so that it is let go before the test ends.
    run(CandySprite::kFlightDuration);
}

TEST_F(MakerTest, APaperMakerWithNowhereToThrowSendsNothing) {
    Board* board = makeLevel(2, 2, {{143, 3001}, {10001, 0}}, {{0, 0}, {0, 1}});
    ASSERT_NE(board, nullptr);
    CandySprite* maker = at(0, 0);
    const size_t front = board->mFrontLayer->getChildrenCount();
    for (int i = 0; i < 3; ++i) {
        hit(maker);
    }
    EXPECT_EQ(board->mFrontLayer->getChildrenCount(), front);
    EXPECT_FALSE(maker->isDying());
    EXPECT_EQ(at(0, 0), maker);
}

TEST_F(MakerTest, ABoxReplacesAColourPieceWithoutCountingIt) {
    // One colour piece the box can take; the other cells hold makers and a chair.
    Board* board = makeLevel(2, 2, {{146, 2}, {135, 143}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyColor + 2, 5, {}}, {TargetAnyChair, 5, {}}});
    CandySprite* maker = at(0, 0);
    Cell& target = cell(0, 1);
    engine::RefPtr<CandySprite> replaced(target.mCandy);

    hit(maker);
    EXPECT_FALSE(maker->isDying());
    auto flying = piecesOn(board->mFrontLayer, CandyTreeBox2);
    ASSERT_EQ(flying.size(), 1u);
    engine::RefPtr<CandySprite> box(flying[0]);
    // While the box is on its way the piece under it is given up and the cell reserved.
    EXPECT_TRUE(replaced->mDead);
    EXPECT_TRUE(replaced->mExploding);
    EXPECT_TRUE(target.mReserved);
    EXPECT_EQ(target.mCandy, replaced.get());

    run(MakerThrow::kPieceJumpDuration + 0.05f);
    EXPECT_EQ(target.mCandy, box.get());
    EXPECT_EQ(target.mCandyType, CandyTreeBox2);
    EXPECT_EQ(box->mCell, &target);
    EXPECT_EQ(box->getParent(), board->mCandyLayer);
    EXPECT_EQ(box->getPosition(), target.mPosition);
    EXPECT_FALSE(target.mReserved);
    EXPECT_EQ(replaced->getParent(), nullptr);
    run(CandySprite::kFlightDuration);
    EXPECT_TRUE(goals.arrivals.empty());
    // The board lets go of the replaced piece a little later, and only once.
    run(CandySprite::kReleaseDelay);
    EXPECT_EQ(replaced->getReferenceCount(), 1u);

    // The box takes two hits like any box.
    box->explode(ReasonNeighbor);
    EXPECT_EQ(box->mType, CandyTreeBox1);
    box->explode(ReasonNeighbor);
    EXPECT_TRUE(box->mDead);
    EXPECT_EQ(target.mCandy, nullptr);
}

TEST_F(MakerTest, TwoHitsOnADoughnutMakerInOneTurnTargetTwoCells) {
    Board* board = makeLevel(2, 2, {{142, 1}, {3, 135}});
    ASSERT_NE(board, nullptr);
    CandySprite* maker = at(0, 0);
    const float jump = MakerThrow::kPieceJumpDuration;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Math::seed(seed);
        // A neighbour's blast, then a rocket in the same turn.
        hit(maker);
        board->explodeCandy(maker, ReasonSpecial, ConvertNone, nullptr);
        auto flying = piecesOn(board->mCandyLayer, CandyNelumbo);
        ASSERT_EQ(flying.size(), 2u);
        EXPECT_TRUE(cell(0, 1).mReserved);
        EXPECT_TRUE(cell(1, 0).mReserved);
        // Drawn the size of a cell while it flies.
        const engine::Size& content = flying[0]->getContentSize();
        if (content.width > 0) {
            EXPECT_FLOAT_EQ(flying[0]->getScaleX() * content.width, board->mCellSize.width);
        }
        run(jump + 0.05f);
        for (Cell* target : {&cell(0, 1), &cell(1, 0)}) {
            ASSERT_NE(target->mCandy, nullptr);
            EXPECT_EQ(target->mCandyType, CandyNelumbo);
            EXPECT_EQ(target->mCandy->mType, CandyNelumbo);
            EXPECT_EQ(target->mCandy->mCell, target);
            EXPECT_FALSE(target->mReserved);
        }
        EXPECT_NE(cell(0, 1).mCandy, cell(1, 0).mCandy);
        EXPECT_FALSE(maker->mExploding);
        // A third hit finds no colour piece left and throws nothing.
        maker->setPropagating(false);
        hit(maker);
        EXPECT_TRUE(piecesOn(board->mFrontLayer, CandyNelumbo).empty());
        EXPECT_EQ(piecesOn(board->mCandyLayer, CandyNelumbo).size(), 2u);
        // Colour pieces again for the next seed.
        board->addNewCandy(0, 1, static_cast<CandyAndTargetID>(1), 0, 1);
        board->addNewCandy(1, 0, static_cast<CandyAndTargetID>(3), 0, 1);
    }
}

TEST_F(MakerTest, APieceOnTheWayOutIsNotTakenByAMaker) {
    Board* board = makeLevel(2, 2, {{146, 1}, {135, 135}});
    ASSERT_NE(board, nullptr);
    CandySprite* maker = at(0, 0);
    at(0, 1)->mDead = true;
    hit(maker);
    EXPECT_TRUE(piecesOn(board->mFrontLayer, CandyTreeBox2).empty());
    EXPECT_FALSE(cell(0, 1).mReserved);
}

}  // namespace
