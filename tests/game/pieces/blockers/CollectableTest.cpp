// Jewels and hats, the frozen maker, and the animated look of the specials.
#include <algorithm>
#include <iterator>

#include "engine/layout/ActionTimeline.h"
#include "game/level/CandyTables.h"
#include "tests/game/pieces/blockers/BlockerFixture.h"

namespace {

// Hits pieces on small boards and checks where they go: to a goal, off the board, or nowhere at
// all. A board test builds its level from piece codes, sets up fake goals, explodes the piece and
// then lets time run, because an arrival is recorded when the flight lands and not at the hit. A
// goal's index in the list is what a piece aims at and what arrivals holds. The last two tests
// need no board: they redraw a loose special and look at its child layout.
class CollectableTest : public BlockerFixture {};

// Codes 101 and 1 are a jewel and a plain piece of the same colour. Both goals are open, so only
// the kind of piece decides: the jewel must aim at index 1, the plain one at index 0.
TEST_F(CollectableTest, AJewelFliesOnlyToTheJewelGoalOfItsColour) {
    Board* board = makeLevel(3, 3, {{101, 1}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyColor + 1, 5, {}}, {CandyJewel + 1, 5, {300, 1300}}});
    CandySprite* jewel = at(0, 0);
    CandySprite* plain = at(0, 1);
    jewel->explode(ReasonSpecial);
    plain->explode(ReasonSpecial);
    EXPECT_EQ(jewel->mTargetIndex, 1);
    EXPECT_EQ(plain->mTargetIndex, 0);
    run(CandySprite::kFlightDuration + 0.1f);
    std::vector<int> arrivals = goals.arrivals;
    // Both pieces take off together, so their landing order is no part of the check; the copy is
    // sorted before comparing.
    std::sort(arrivals.begin(), arrivals.end());
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1}));
}

TEST_F(CollectableTest, AJewelWithoutAnOpenJewelGoalTakesNoColourGoal) {
    Board* board = makeLevel(3, 3, {{102}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals(
        {{CandyColor + 2, 5, {}}, {CandyJewel + 2, 0, {}}, {CandyColorRocketH + 2, 5, {}}});
    // Holds the jewel past its removal from the board, so that its fields can still be read.
    engine::RefPtr<CandySprite> jewel(at(0, 0));
    jewel->explode(ReasonSpecial);
    EXPECT_TRUE(jewel->mDead);
    EXPECT_EQ(jewel->getParent(), nullptr);
    run(CandySprite::kFlightDuration + 0.1f);
    EXPECT_TRUE(goals.arrivals.empty());
}

// The piece left behind is drawn at random from changleableCandyID, so twelve seeds are tried,
// each on a new board.
TEST_F(CollectableTest, ADyingHatLeavesAChangeablePieceInItsCell) {
    const int* first = std::begin(changleableCandyID);
    const int* last = std::end(changleableCandyID);
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Board* board = makeLevel(3, 3, {{0, 0, 0}, {0, 113, 0}});
        ASSERT_NE(board, nullptr);
        FakeGoalTracker goals({{TargetAnyHat, 5, {300, 1300}}});
        // Seeded after the level is built, so that nothing drawn while building it shifts the
        // hat's own draw.
        Math::seed(seed);
        engine::RefPtr<CandySprite> hat(at(1, 1));
        EXPECT_TRUE(hat->explode(ReasonNeighbor));
        EXPECT_TRUE(hat->mDead);
        CandySprite* left = at(1, 1);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(left, hat.get());
        EXPECT_NE(std::find(first, last, left->mType), last) << left->mType;
        EXPECT_EQ(cell(1, 1).mCandyType, left->mType);
        EXPECT_EQ(left->mCell, &cell(1, 1));
        EXPECT_EQ(left->getParent(), board->mCandyLayer);
        EXPECT_FALSE(left->isDying());
        // The hat itself goes to the hat goal.
        EXPECT_EQ(hat->getParent(), board->mFrontLayer);
        run(CandySprite::kFlightDuration + 0.1f);
        EXPECT_EQ(goals.arrivals, std::vector<int>{0});
        // Released once, by its own death: the board holds nothing more for it.
        GoalTracker::setCurrent(nullptr);
        run(CandySprite::kReleaseDelay + 0.1f);
        // The one reference left is `hat` itself.
        EXPECT_EQ(hat->getReferenceCount(), 1u);
        mScene->removeChild(board);
        mBoard.reset();
    }
}

TEST_F(CollectableTest, AFrozenMakerHitByEveryKindOfBlastStaysAndSendsNothing) {
    Board* board = makeLevel(3, 3, {{0, 0, 0}, {0, 171, 0}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyFrozenMaker, 5, {}}, {CandyFrozen, 5, {}}});
    CandySprite* maker = at(1, 1);
    // Counts taken before the hits, so the checks compare against them and assume no starting
    // value.
    const size_t front = board->mFrontLayer->getChildrenCount();
    const int exploding = board->mExplodingCount;
    // A neighbour's tapped blast, a special's blast, a time-out.
    cell(1, 1).mUp->propagateToNeighbors();
    board->explodeCandy(maker, ReasonSpecial, ConvertNone, nullptr);
    maker->explode(ReasonTimeout);
    EXPECT_EQ(at(1, 1), maker);
    EXPECT_FALSE(maker->isDying());
    EXPECT_EQ(maker->mType, CandyFrozenMaker);
    EXPECT_EQ(board->mExplodingCount, exploding);
    EXPECT_EQ(board->mFrontLayer->getChildrenCount(), front);
    run(CandySprite::kFlightDuration + 0.1f);
    EXPECT_TRUE(goals.arrivals.empty());
}

TEST_F(CollectableTest, ASpecialLightsItsHighlightOnlyWhenItCanCombine) {
    for (int kind : {54, 117, 118, 119}) {
        SCOPED_TRACE(kind);
        addLayout(getCandySpriteName(kind));
        CandySprite* special = spawnLoose(kind);
        // Off and on again: the highlight must follow the flag both ways, and a redraw must leave
        // one layout, not add a second.
        for (bool backed : {true, false, true}) {
            special->updateImage(backed);
            ASSERT_EQ(special->getChildrenCount(), 1u);
            engine::Node* layout = special->getChildren().front();
            EXPECT_EQ(layout->getName(), getCandySpriteName(kind));
            engine::Node* highlight = layout->getChildByName("blue_right");
            ASSERT_NE(highlight, nullptr);
            EXPECT_EQ(highlight->isVisible(), backed);
            EXPECT_FLOAT_EQ(special->getScale(), 0.9f);
            EXPECT_EQ(layout->getPosition(), engine::Vec2(special->getContentSize().width / 2,
                                                          special->getContentSize().height / 2));
            auto* timeline = dynamic_cast<engine::ActionTimeline*>(
                layout->getActionByTag(CandySprite::kImageTimelineTag));
            ASSERT_NE(timeline, nullptr);
            EXPECT_TRUE(timeline->isLooping());
        }
    }
}

TEST_F(CollectableTest, ASpecialWithoutItsLayoutIsAClearPieceOfItsSize) {
    useNoAssets();
    CandySprite* rocket = spawnLoose(CandyRocketV);
    rocket->updateImage(true);
    // No child is drawn, yet the scale matches that of a special with art.
    EXPECT_EQ(rocket->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(rocket->getScale(), 0.9f);
}

}  // namespace
