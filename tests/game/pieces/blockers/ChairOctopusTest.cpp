// Chairs count their goal through a flyer and stay; the octopus leaves paper behind.
#include "tests/game/pieces/blockers/BlockerFixture.h"

namespace {

class ChairOctopusTest : public BlockerFixture {
protected:
    static void hit(CandySprite* piece) { EXPECT_TRUE(piece->explode(ReasonNeighbor)); }
};

TEST_F(ChairOctopusTest, AChairWithoutAChairGoalSendsNothing) {
    Board* board = makeLevel(3, 3, {{135, 91}});
    ASSERT_NE(board, nullptr);
    // A coloured chair's own kind and the chair goal would count; these do not.
    FakeGoalTracker goals({{CandyColor + 1, 5, {}}, {CandyColorChair + 2, 5, {}}});
    const size_t front = board->mFrontLayer->getChildrenCount();
    const int exploding = board->mExplodingCount;
    for (int col : {0, 1}) {
        CandySprite* chair = at(0, col);
        hit(chair);
        EXPECT_FALSE(chair->isDying());
        EXPECT_EQ(at(0, col), chair);
    }
    EXPECT_EQ(board->mFrontLayer->getChildrenCount(), front);
    EXPECT_EQ(board->mExplodingCount, exploding);
    run(1.2f);
    EXPECT_TRUE(goals.arrivals.empty());
}

TEST_F(ChairOctopusTest, EveryHitOnAChairSendsAFlyerThatCountsItsGoal) {
    Board* board = makeLevel(3, 3, {{0, 0, 0}, {0, 135, 0}});
    ASSERT_NE(board, nullptr);
    const engine::Vec2 icon(650, 1280);
    // Already met: the chair's flyer goes there all the same, the panel stays at 0.
    FakeGoalTracker goals({{CandyColor + 2, 5, {}}, {TargetAnyChair, 0, icon}});
    CandySprite* chair = at(1, 1);
    const engine::Vec2 from = chair->getPosition();
    const int exploding = board->mExplodingCount;

    hit(chair);
    EXPECT_FALSE(chair->isDying());
    EXPECT_EQ(chair->mTargetIndex, 1);
    EXPECT_EQ(board->mExplodingCount, exploding + 1);
    auto flyers = piecesOn(board->mFrontLayer, TargetAnyChair);
    ASSERT_EQ(flyers.size(), 1u);
    engine::RefPtr<CandySprite> flyer(flyers[0]);
    EXPECT_EQ(flyer->getPosition(), from);

    // A special hits it again in the same turn: a second flyer.
    board->explodeCandy(chair, ReasonSpecial, ConvertNone, nullptr);
    EXPECT_EQ(piecesOn(board->mFrontLayer, TargetAnyChair).size(), 2u);
    EXPECT_EQ(board->mExplodingCount, exploding + 2);

    run(0.95f);
    EXPECT_TRUE(goals.arrivals.empty());
    run(0.1f);
    EXPECT_EQ(goals.arrivals, (std::vector<int>{1, 1}));
    EXPECT_EQ(goals.getGoalRemaining(1), 0);
    EXPECT_EQ(board->mExplodingCount, exploding);
    EXPECT_EQ(flyer->getParent(), nullptr);
    // The chair is where it was, ready for the next hit.
    EXPECT_EQ(at(1, 1), chair);
    EXPECT_EQ(chair->getParent(), board->mCandyLayer);
    EXPECT_FALSE(chair->isDying());
}

TEST_F(ChairOctopusTest, AColouredChairCountsForItsOwnKindFirst) {
    Board* board = makeLevel(3, 3, {{93}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyColorChair + 1, 5, {}},
                           {CandyColorChair + 3, 5, {100, 1300}},
                           {TargetAnyChair, 5, {}}});
    hit(at(0, 0));
    EXPECT_EQ(at(0, 0)->mTargetIndex, 1);
    run(1.1f);
    EXPECT_EQ(goals.arrivals, std::vector<int>{1});
}

TEST_F(ChairOctopusTest, AnOctopusInACornerCoversOnlyItsBlockInsideTheBoard) {
    Board* board = makeLevel(4, 4, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 144}});
    ASSERT_NE(board, nullptr);
    CandySprite* octopus = at(3, 3);
    hit(octopus);
    EXPECT_TRUE(octopus->mDead);
    EXPECT_FALSE(octopus->mExploding);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const bool covered = row >= 2 && col >= 2;
            EXPECT_EQ(cell(row, col).mPaperLayers, covered ? 1 : 0) << row << "," << col;
            EXPECT_EQ(cell(row, col).mLayers->size(), covered ? 1u : 0u) << row << "," << col;
        }
    }
    CandySprite* paper = cell(3, 3).mLayers->back();
    EXPECT_EQ(paper->mType, CandyBubble);
    EXPECT_EQ(paper->mCell, &cell(3, 3));
    EXPECT_EQ(paper->getParent(), board->mPaperLayer);
    EXPECT_EQ(paper->getPosition(), cell(3, 3).mPosition);
    EXPECT_EQ(piecesOn(board->mPaperLayer, CandyBubble).size(), 4u);
}

TEST_F(ChairOctopusTest, AnOctopusSkipsPermanentPiecesPaperAndVoidCells) {
    Board* board = makeLevel(3, 3, {{135, 3001, 0}, {143, 144, 92}, {0, 171, 0}},
                             {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}});
    ASSERT_NE(board, nullptr);
    hit(at(1, 1));
    // Newly covered: the octopus's own cell and the two plain cells; not the chairs, the
    // makers, the papered cell or the void one.
    const int expected[3][3] = {{0, 1, 1}, {0, 1, 0}, {1, 0, 0}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(cell(row, col).mPaperLayers, expected[row][col]) << row << "," << col;
        }
    }
    // The old paper is still the only one on its cell: three new ones, four in all.
    EXPECT_EQ(cell(0, 1).mLayers->size(), 1u);
    EXPECT_EQ(piecesOn(board->mPaperLayer, CandyBubble).size(), 4u);
}

}  // namespace
