// Piggy banks leave through their own effect; spiders have two lives and leave a gift.
#include <string>

#include "game/pieces/PiggyEnding.h"
#include "tests/game/pieces/blockers/BlockerFixture.h"

namespace {

// Follows pieces that take hits and then send something else to a goal: an effect for a piggy, a
// gift for a spider. A leaving piggy hides and its effect holds still for 0.5 s; with an open goal
// it then flies for 1.0 s and shrinks for 0.6 s, and only at the end is the goal counted and
// mExplodingCount lowered. Several tests therefore stop the clock just before and just after such
// a boundary. Nodes are held in RefPtrs where they are read after leaving the scene.
class PiggySpiderTest : public BlockerFixture {
protected:
    void SetUp() override {
        BlockerFixture::SetUp();
        addLayout("Goal_Piggy.csb");
        addLayout("Goal_swapPiggy.csb");
    }
};

// 138 steps down to CandyPiggy2, then to CandyPiggy1, and the third hit sends it off. It leaves as
// CandyPiggy1 yet takes the CandyPiggy2 goal: the step need not match, and the first open piggy
// goal in the list wins, so index 2 comes before the open 136 at index 3.
TEST_F(PiggySpiderTest, APiggyStepsDownTwiceThenItsEffectFliesToThePiggyGoal) {
    Board* board = makeLevel(3, 3, {{0, 0, 0}, {0, 138, 0}});
    ASSERT_NE(board, nullptr);
    const engine::Vec2 icon(500, 1300);
    // The first piggy goal is met and a colour goal is no piggy goal: the third one it is.
    FakeGoalTracker goals(
        {{CandyPiggy1, 0, {}}, {CandyColor + 1, 5, {}}, {CandyPiggy2, 2, icon}, {136, 5, {}}});
    engine::RefPtr<CandySprite> piggy(at(1, 1));
    const engine::Vec2 start = piggy->getPosition();
    const int exploding = board->mExplodingCount;

    EXPECT_TRUE(piggy->explode(ReasonSpecial));
    EXPECT_EQ(piggy->mType, CandyPiggy2);
    EXPECT_TRUE(piggy->explode(ReasonSpecial));
    EXPECT_EQ(piggy->mType, CandyPiggy1);
    EXPECT_FALSE(piggy->isDying());
    EXPECT_EQ(board->mExplodingCount, exploding);

    EXPECT_TRUE(piggy->explode(ReasonSpecial));
    EXPECT_FALSE(piggy->isVisible());
    EXPECT_TRUE(piggy->mExploding);
    EXPECT_FALSE(piggy->mDead);
    EXPECT_EQ(board->mExplodingCount, exploding + 1);
    ASSERT_EQ(countNamed(board->mFrontLayer, "Goal_Piggy.csb"), 1);
    engine::RefPtr<engine::Node> effect(board->mFrontLayer->getChildByName("Goal_Piggy.csb"));
    EXPECT_EQ(effect->getPosition(), start);
    EXPECT_FLOAT_EQ(effect->getScale(), board->mScale);

    // Half a second in place, still on its cell, then the cell lets it go.
    run(0.45f);
    // 0.45 s is short of the half second, 0.55 s is past it.
    EXPECT_EQ(cell(1, 1).mCandy, piggy.get());
    run(0.1f);
    EXPECT_EQ(cell(1, 1).mCandy, nullptr);
    EXPECT_EQ(cell(1, 1).mCandyType, CandyNone);
    // The flight, then the shrink; only then is the goal counted.
    run(1.0f + 0.5f);
    // 2.05 s since the last hit: the flight ended at 1.5 s and the shrink runs until 2.1 s, so the
    // effect is at the icon but not yet counted.
    EXPECT_TRUE(goals.arrivals.empty());
    // The icon is given in world space, the effect's position in that of the front layer, hence
    // the conversion.
    EXPECT_TRUE(
        effect->getPosition().fuzzyEquals(board->mFrontLayer->convertToNodeSpace(icon), 0.5f));
    run(0.15f);
    EXPECT_EQ(goals.arrivals, std::vector<int>{2});
    EXPECT_FLOAT_EQ(effect->getScale(), PiggyEnding::kShrinkScale);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(piggy->getParent(), nullptr);
    EXPECT_EQ(board->mExplodingCount, exploding);
    EXPECT_FALSE(piggy->mDead);
}

TEST_F(PiggySpiderTest, WithoutAPiggyGoalTheEffectPlaysInPlace) {
    Board* board = makeLevel(3, 3, {{136}});
    ASSERT_NE(board, nullptr);
    // The first goal is met and an open swap piggy goal does not take a 136, so the effect has no
    // target. It goes after the half second, without flight or shrink.
    FakeGoalTracker goals({{CandyPiggy1, 0, {}}, {CandySwapPiggy, 4, {}}});
    engine::RefPtr<CandySprite> piggy(at(0, 0));
    const int exploding = board->mExplodingCount;
    piggy->explode(ReasonSpecial);
    engine::RefPtr<engine::Node> effect(board->mFrontLayer->getChildByName("Goal_Piggy.csb"));
    ASSERT_TRUE(effect);
    const engine::Vec2 where = effect->getPosition();
    run(0.45f);
    EXPECT_EQ(board->mExplodingCount, exploding + 1);
    EXPECT_EQ(effect->getPosition(), where);
    run(0.1f);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(piggy->getParent(), nullptr);
    EXPECT_EQ(cell(0, 0).mCandy, nullptr);
    EXPECT_EQ(board->mExplodingCount, exploding);
    EXPECT_TRUE(goals.arrivals.empty());
}

// A 136 is on its last step, so the first hit already starts the leaving. The second must not
// raise the count again, or the single lowering at the end would leave it too high.
TEST_F(PiggySpiderTest, ASecondHitOnALeavingPiggySendsNothingMore) {
    Board* board = makeLevel(3, 3, {{136}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyPiggy1, 5, {300, 1300}}});
    CandySprite* piggy = at(0, 0);
    const int exploding = board->mExplodingCount;
    piggy->explode(ReasonSpecial);
    piggy->explode(ReasonSpecial);
    EXPECT_EQ(countNamed(board->mFrontLayer, "Goal_Piggy.csb"), 1);
    EXPECT_EQ(board->mExplodingCount, exploding + 1);
    run(2.5f);
    EXPECT_EQ(goals.arrivals, std::vector<int>{0});
    EXPECT_EQ(board->mExplodingCount, exploding);
}

// Without its effect (no art, as in a headless replay) a piggy leaves at once; its goal is
// still counted, so the level can be won the same with or without pictures.
TEST_F(PiggySpiderTest, APiggyWithoutAnEffectKeepsItsTimingAndStillCounts) {
    // Without art the piggy must take as long as on screen, or a headless play of a level
    // could end differently from the same play with art.
    useNoAssets();
    Board* board = makeLevel(3, 3, {{137, 157}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandySwapPiggy, 0, {}}, {CandyPiggy1, 5, {300, 1300}}});
    engine::RefPtr<CandySprite> piggy(at(0, 0));
    engine::RefPtr<CandySprite> swapPiggy(at(0, 1));
    const int exploding = board->mExplodingCount;
    piggy->explode(ReasonSpecial);
    piggy->explode(ReasonSpecial);
    EXPECT_FALSE(piggy->isVisible());
    EXPECT_EQ(board->mExplodingCount, exploding + 1);
    // With no effect to watch, the goal and the count show the timing: 2.0 s is just short of the
    // 2.1 s total, 2.2 s is past it.
    run(2.0f);
    EXPECT_TRUE(goals.arrivals.empty());
    EXPECT_EQ(cell(0, 0).mCandy, nullptr);
    run(0.2f);
    EXPECT_EQ(piggy->getParent(), nullptr);
    EXPECT_EQ(board->mExplodingCount, exploding);
    EXPECT_EQ(goals.arrivals, std::vector<int>{1});
    // A met goal takes nothing, after the pause.
    swapPiggy->explode(ReasonSpecial);
    EXPECT_NE(swapPiggy->getParent(), nullptr);
    run(0.6f);
    EXPECT_EQ(swapPiggy->getParent(), nullptr);
    EXPECT_EQ(goals.arrivals, std::vector<int>{1});
}

// The open CandyPiggy1 goal comes first in the list but is passed over.
TEST_F(PiggySpiderTest, ASwapPiggyGoesAtTheFirstHitToItsOwnGoal) {
    Board* board = makeLevel(3, 3, {{157}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyPiggy1, 5, {}}, {CandySwapPiggy, 1, {300, 1300}}});
    engine::RefPtr<CandySprite> piggy(at(0, 0));
    piggy->explode(ReasonNeighbor);
    EXPECT_EQ(countNamed(board->mFrontLayer, "Goal_swapPiggy.csb"), 1);
    EXPECT_FALSE(piggy->isVisible());
    run(0.5f + 1.0f + 0.6f + 0.1f);
    EXPECT_EQ(goals.arrivals, std::vector<int>{1});
    EXPECT_EQ(piggy->getParent(), nullptr);
}

// 140 becomes CandySpider1 at the first hit and sends nothing; the second kills it. Of the three
// gift goals the first is met, so the gift takes index 1 and index 2 gets none.
TEST_F(PiggySpiderTest, ASpiderLosesALifeToARocketAndSendsOneGiftWhenItDies) {
    Board* board = makeLevel(3, 3, {{0, 0, 0}, {0, 140, 0}});
    ASSERT_NE(board, nullptr);
    const engine::Vec2 icon(200, 1290);
    FakeGoalTracker goals({{CandyGift, 0, {}}, {CandyGift, 3, icon}, {CandyGift, 3, {}}});
    engine::RefPtr<CandySprite> spider(at(1, 1));
    const engine::Vec2 start = spider->getPosition();

    EXPECT_TRUE(spider->explode(ReasonSpecial));
    EXPECT_EQ(spider->mType, CandySpider1);
    EXPECT_EQ(cell(1, 1).mCandyType, CandySpider1);
    EXPECT_FALSE(spider->isDying());
    EXPECT_TRUE(piecesOn(board->mFrontLayer, CandyGift).empty());

    EXPECT_TRUE(spider->explode(ReasonSpecial));
    EXPECT_TRUE(spider->mDead);
    auto gifts = piecesOn(board->mFrontLayer, CandyGift);
    ASSERT_EQ(gifts.size(), 1u);
    engine::RefPtr<CandySprite> gift(gifts[0]);
    EXPECT_EQ(gift->getPosition(), start);
    // The gift flies for about one second: still under way at 0.95 s, landed by 1.05 s.
    run(0.95f);
    EXPECT_TRUE(goals.arrivals.empty());
    run(0.1f);
    EXPECT_EQ(goals.arrivals, std::vector<int>{1});
    EXPECT_EQ(gift->getParent(), nullptr);
    EXPECT_FLOAT_EQ(gift->getScale(), 0.6f);
}

// A ReasonBlast hit kills the spider at once, even with two lives, and gives no gift though the
// goal is open. The last case is a kill that would give one, but the goal needs 0.
TEST_F(PiggySpiderTest, ATappedSpiderOrOneWithoutAnOpenGiftGoalSendsNoGift) {
    const struct {
        const char* what;
        int kind;
        ExplosionReason reason;
        int giftsNeeded;
    } cases[] = {
        {"tapped with two lives", CandySpider2, ReasonBlast, 3},
        {"tapped with one life", CandySpider1, ReasonBlast, 3},
        {"gift goal met", CandySpider1, ReasonSpecial, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board* board = makeLevel(3, 3, {{c.kind}});
        ASSERT_NE(board, nullptr);
        FakeGoalTracker goals({{CandyGift, c.giftsNeeded, {200, 1290}}});
        engine::RefPtr<CandySprite> spider(at(0, 0));
        EXPECT_TRUE(spider->explode(c.reason));
        EXPECT_TRUE(spider->mDead);
        EXPECT_TRUE(piecesOn(board->mFrontLayer, CandyGift).empty());
        run(1.2f);
        EXPECT_TRUE(goals.arrivals.empty());
        GoalTracker::setCurrent(nullptr);
        run(CandySprite::kReleaseDelay);
        mScene->removeChild(board);
        mBoard.reset();
    }
}

}  // namespace
