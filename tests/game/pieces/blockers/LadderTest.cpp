// Obstacles that take several hits: chocolate, box and candle.
#include <string>

#include "game/pieces/CandleCandySprite.h"
#include "tests/game/pieces/blockers/BlockerFixture.h"

namespace {

class LadderTest : public BlockerFixture {};

TEST_F(LadderTest, ChocolateTakesFiveHitsShowingTheEffectOfEachStrength) {
    for (const char* file : {"efx_die_Candy_10_0_1.csb", "efx_die_Candy_10_0_2.csb"}) {
        addLayout(file);
    }
    Board* board = makeLevel(3, 3, {{0, 126, 0}});
    ASSERT_NE(board, nullptr);
    Cell& home = cell(0, 1);
    engine::RefPtr<CandySprite> choco(home.mCandy);
    ASSERT_EQ(home.mBlockCount, 1);

    // Hits on 126 and 122 show the first effect, those on 125 to 123 the second.
    const struct {
        int kindAfter;
        const char* effect;
    } steps[] = {{125, "efx_die_Candy_10_0_1.csb"},
                 {124, "efx_die_Candy_10_0_2.csb"},
                 {123, "efx_die_Candy_10_0_2.csb"},
                 {122, "efx_die_Candy_10_0_2.csb"}};
    for (const auto& s : steps) {
        int shown = countNamed(board->mFrontLayer, s.effect);
        EXPECT_TRUE(choco->explode(ReasonNeighbor));
        EXPECT_EQ(choco->mType, s.kindAfter);
        EXPECT_EQ(home.mCandyType, s.kindAfter);
        EXPECT_EQ(countNamed(board->mFrontLayer, s.effect), shown + 1) << s.kindAfter;
        EXPECT_FALSE(choco->mExploding || choco->mDead);
        EXPECT_EQ(home.mCandy, choco.get());
        EXPECT_EQ(home.mBlockCount, 1) << "still held after the hit leaving " << s.kindAfter;
    }
    EXPECT_TRUE(choco->explode(ReasonSpecial));
    EXPECT_TRUE(choco->mDead);
    EXPECT_EQ(home.mBlockCount, 0);
    EXPECT_EQ(home.mCandy, nullptr);
    EXPECT_EQ(home.mCandyType, CandyNone);
}

TEST_F(LadderTest, ABoxCracksThenBreaks) {
    Board* board = makeLevel(3, 3, {{121}});
    ASSERT_NE(board, nullptr);
    engine::RefPtr<CandySprite> box(at(0, 0));
    EXPECT_TRUE(box->explode(ReasonNeighbor));
    EXPECT_EQ(box->mType, CandyTreeBox1);
    EXPECT_FALSE(box->isDying());
    EXPECT_FLOAT_EQ(box->getScale(), 0.9f);
    EXPECT_TRUE(box->explode(ReasonNeighbor));
    EXPECT_TRUE(box->mDead);
    EXPECT_EQ(cell(0, 0).mCandy, nullptr);
}

// The board only counts chocolate and locks as holds when it reads the level; a box, or a
// chocolate a hat left behind, has no hold to give back and must not drive the count below
// zero (a later lock would then no longer hold its piece).
TEST_F(LadderTest, AnUncountedObstacleLeavesTheHoldCountAtZero) {
    Board* board = makeLevel(3, 3, {{120, 1}});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(cell(0, 0).mBlockCount, 0);
    at(0, 0)->explode(ReasonNeighbor);
    EXPECT_EQ(cell(0, 0).mBlockCount, 0);

    CandySprite* leftover = board->addNewCandy(0, 1, CandyChoco1, 0, 1);
    ASSERT_NE(leftover, nullptr);
    leftover->explode(ReasonSpecial);
    EXPECT_EQ(cell(0, 1).mBlockCount, 0);
}

TEST_F(LadderTest, ADeadChocolateHitAgainGivesBackNothing) {
    Board* board = makeLevel(3, 3, {{10122}});
    ASSERT_NE(board, nullptr);
    // Locked chocolate: one hold for the lock, one for the chocolate.
    ASSERT_EQ(cell(0, 0).mBlockCount, 2);
    engine::RefPtr<CandySprite> choco(at(0, 0));
    choco->explode(ReasonSpecial);
    ASSERT_TRUE(choco->mDead);
    EXPECT_TRUE(choco->explode(ReasonSpecial));
    EXPECT_EQ(cell(0, 0).mBlockCount, 1);
}

TEST_F(LadderTest, ALevelCandleStartsWholeWhateverKindItIs) {
    Board* board = makeLevel(3, 3, {{145, 176, 177}});
    ASSERT_NE(board, nullptr);
    for (int col = 0; col < 3; ++col) {
        ASSERT_NE(dynamic_cast<CandleCandySprite*>(at(0, col)), nullptr);
        EXPECT_EQ(at(0, col)->mType, CandyCandleStage2) << col;
    }
}

TEST_F(LadderTest, ACandleHitTwiceInATurnGoesOutAndCountsForAnyCandleGoal) {
    for (int goalKind : {CandyCandle, CandyCandleStage1, CandyCandleStage2}) {
        SCOPED_TRACE(goalKind);
        Board* board = makeLevel(3, 3, {{145}});
        ASSERT_NE(board, nullptr);
        FakeGoalTracker goals({{goalKind, 3, {100, 1300}}});
        engine::RefPtr<CandySprite> candle(at(0, 0));
        EXPECT_TRUE(candle->explode(ReasonNeighbor));
        EXPECT_EQ(candle->mType, CandyCandleStage1);
        EXPECT_EQ(cell(0, 0).mCandyType, CandyCandleStage1);
        EXPECT_FALSE(candle->isDying());
        EXPECT_TRUE(candle->explode(ReasonSpecial));
        EXPECT_TRUE(candle->mDead);
        EXPECT_EQ(cell(0, 0).mCandy, nullptr);
        run(CandySprite::kFlightDuration + 0.1f);
        EXPECT_EQ(goals.arrivals, std::vector<int>{0});
        GoalTracker::setCurrent(nullptr);
        run(CandySprite::kReleaseDelay);
        mScene->removeChild(board);
        mBoard.reset();
    }
}

TEST_F(LadderTest, ABurntCandleGrowsBackAfterAQuietTurnOnly) {
    Board* board = makeLevel(3, 3, {{145, 145}});
    ASSERT_NE(board, nullptr);
    auto* quiet = dynamic_cast<CandleCandySprite*>(at(0, 0));
    auto* busy = dynamic_cast<CandleCandySprite*>(at(0, 1));
    ASSERT_TRUE(quiet && busy);

    // Turn 1: both burn down.
    quiet->explode(ReasonNeighbor);
    busy->explode(ReasonNeighbor);
    quiet->endTurn();
    busy->endTurn();
    // Hit during the turn that just ended: no regrowth yet.
    EXPECT_EQ(quiet->mType, CandyCandleStage1);
    EXPECT_EQ(busy->mType, CandyCandleStage1);
    EXPECT_FALSE(quiet->wasHitThisTurn());

    // Turn 2: only one of them is hit again, and that one goes out.
    busy->explode(ReasonNeighbor);
    EXPECT_TRUE(busy->mDead);
    quiet->endTurn();
    EXPECT_EQ(quiet->mType, CandyCandleStage2);
    EXPECT_EQ(cell(0, 0).mCandyType, CandyCandleStage2);

    // Back at full strength it needs two hits again.
    quiet->explode(ReasonNeighbor);
    EXPECT_FALSE(quiet->isDying());
    EXPECT_EQ(quiet->mType, CandyCandleStage1);
}

}  // namespace
