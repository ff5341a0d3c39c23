// Which goal a dying piece flies to, and the flight itself, end to end on a running board.
#include <cmath>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "game/level/ParabolicSpline1To.h"
#include "tests/game/pieces/FakeGoalTracker.h"
#include "tests/game/pieces/PieceFixture.h"

namespace {

// Sets pieces off with explode on small boards and steps the fixture's clock by hand to follow
// them. A FakeGoalTracker becomes the current tracker as it is constructed, so it has to be built
// before the explode call that looks for a goal. With a matching goal the piece moves to the
// board's front layer and holds mExplodingCount up by one until it lands, which records an
// arrival; without one it loses its parent within the same call. The board keeps its reference for
// a while after that, so some tests run on to see it dropped.
constexpr int kNoGoal = -1;

class GoalFlightTest : public PieceFixture {
protected:
    // A 3 x 3 board whose centre holds `kind`, surrounded by colour 1.
    Board* boardWithCentre(int kind) { return makeBoard3x3({{1, 1, 1}, {1, kind, 1}, {1, 1, 1}}); }
};

// One centre piece against one list of goals. `expected` is an index into `goals`, or kNoGoal when
// the piece should simply leave.
struct GoalCase {
    const char* what;
    int piece;
    // Each entry holds a kind, the count still needed and the icon's position.
    std::vector<FakeGoalTracker::Goal> goals;
    int expected;
};

// Piece 82 counts for goal 2 as well as goal 82, so it takes index 0 while goal 2 is open and
// index 1 once goal 2 needs 0. A count of -2 is passed over just like 0, which sends piece 3 on to
// the goal of kind 33.
TEST_F(GoalFlightTest, APieceFliesToTheFirstOpenGoalItCountsFor) {
    const GoalCase cases[] = {
        {"two goals, the earlier open", 82, {{2, 5, {}}, {82, 5, {}}}, 0},
        {"two goals, the earlier met", 82, {{2, 0, {}}, {82, 5, {}}}, 1},
        {"earlier goal overdone", 3, {{3, -2, {}}, {33, 4, {}}}, 1},
        {"a marked goal of its colour", 4, {{5, 5, {}}, {14, 5, {}}}, 1},
        {"its only goal met", 4, {{4, 0, {}}}, kNoGoal},
        {"no goal for it", 6, {{1, 5, {}}, {119, 5, {}}}, kNoGoal},
        {"a jewel goal never takes a colour piece", 1, {{101, 5, {}}}, kNoGoal},
        {"past a jewel goal of its colour", 1, {{101, 5, {}}, {1, 5, {}}}, 1},
        {"a jewel takes only its jewel goal", 101, {{1, 5, {}}, {101, 5, {}}}, 1},
        {"a jewel never takes a colour goal", 101, {{1, 5, {}}, {41, 5, {}}}, kNoGoal},
        {"a jewel of another colour", 102, {{101, 5, {}}}, kNoGoal},
        {"any mushroom", 65, {{1, 5, {}}, {151, 5, {}}}, 1},
        {"any rocket", 118, {{119, 5, {}}, {154, 5, {}}}, 1},
        {"a bomb is no rocket", 119, {{154, 5, {}}, {119, 5, {}}}, 1},
        {"time bomb counts by colour", 84, {{4, 5, {}}}, 0},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Board* board = boardWithCentre(c.piece);
        ASSERT_NE(board, nullptr);
        FakeGoalTracker goals(c.goals);
        CandySprite* piece = board->mCells[1][1].mCandy;
        ASSERT_NE(piece, nullptr);
        ASSERT_TRUE(piece->explode(ReasonSpecial));
        EXPECT_TRUE(piece->mDead);
        if (c.expected == kNoGoal) {
            EXPECT_EQ(piece->getParent(), nullptr);
        } else {
            EXPECT_EQ(piece->getParent(), board->mFrontLayer);
            EXPECT_EQ(piece->mTargetIndex, c.expected);
        }
        // Lands the flight and lets the piece go before the next board replaces this one.
        run(CandySprite::kFlightDuration + CandySprite::kReleaseDelay + 0.1f);
        EXPECT_EQ(goals.arrivals.size(), c.expected == kNoGoal ? 0u : 1u);
        GoalTracker::setCurrent(nullptr);
        // The scene and mBoard both hold the board, so both must let go. makeBoard replaces mLevel
        // before mBoard, and a board left in place would outlive the level it was initialised
        // with.
        mScene->removeChild(board);
        mBoard.reset();
    }
}

TEST_F(GoalFlightTest, TheFlightEndsAtTheIconAndCountsTheGoalOnce) {
    Board* board = boardWithCentre(CandyColor + 2);
    ASSERT_NE(board, nullptr);
    const engine::Vec2 icon(120, 1290);
    FakeGoalTracker goals({{CandyColor + 5, 9, {600, 1290}}, {CandyColor + 2, 9, icon}});
    engine::RefPtr<CandySprite> piece(board->mCells[1][1].mCandy);
    ASSERT_TRUE(piece);
    // World space, because explode changes the piece's parent and local positions before and after
    // need not be comparable.
    const engine::Vec2 start = piece->getParent()->convertToWorldSpace(piece->getPosition());
    int exploding = board->mExplodingCount;

    engine::Vec2 arrivedAt;
    float scaleOnArrival = 0;
    // The landing has to be read inside the callback: the piece still has a parent here, but has
    // lost it by the time run returns.
    goals.onArrival = [&](int) {
        arrivedAt = piece->getParent()->convertToWorldSpace(piece->getPosition());
        scaleOnArrival = piece->getScale();
    };

    piece->explode(ReasonSpecial);
    // In flight: the board waits for it, and it has not moved yet.
    EXPECT_EQ(board->mExplodingCount, exploding + 1);
    EXPECT_EQ(piece->getParent(), board->mFrontLayer);
    EXPECT_TRUE(piece->mExploding);
    EXPECT_TRUE(board->mCells[1][1].mCandy == nullptr);
    EXPECT_TRUE(
        piece->getParent()->convertToWorldSpace(piece->getPosition()).fuzzyEquals(start, 0.01f));

    // About 57 frames, the first of which does not count, so the flight is near 0.93 of its one
    // second. The next 0.1 adds about 6 frames and carries it past the end.
    run(0.95f);
    EXPECT_TRUE(goals.arrivals.empty());
    EXPECT_EQ(board->mExplodingCount, exploding + 1);
    run(0.1f);

    ASSERT_EQ(goals.arrivals, std::vector<int>{1});
    EXPECT_EQ(goals.getGoalRemaining(1), 8);
    EXPECT_EQ(goals.getGoalRemaining(0), 9);
    EXPECT_TRUE(arrivedAt.fuzzyEquals(icon, 0.01f)) << arrivedAt.x << ", " << arrivedAt.y;
    EXPECT_FLOAT_EQ(scaleOnArrival, CandySprite::kFlightScale);
    EXPECT_FALSE(piece->mExploding);
    EXPECT_EQ(board->mExplodingCount, exploding);
    EXPECT_EQ(piece->getParent(), nullptr);

    // Time enough for a second arrival to show, yet short of the release delay, so two references
    // remain until the next 1.1 seconds have passed.
    run(1.0f);
    EXPECT_EQ(goals.arrivals.size(), 1u);
    EXPECT_EQ(piece->getReferenceCount(), 2u);
    run(1.1f);
    EXPECT_EQ(piece->getReferenceCount(), 1u);
}

TEST_F(GoalFlightTest, AFlightOnAMovedAndScaledFrontLayerStillLeavesThePieceAndEndsAtTheIcon) {
    Board* board = boardWithCentre(CandyColor + 2);
    ASSERT_NE(board, nullptr);
    // The piece's start and the icon are both taken into the front layer's own space.
    board->mFrontLayer->setPosition(40, -30);
    // At scale 2, a step of 50 in the layer's units covers 100 in its parent's, so unconverted
    // coordinates would miss both the start and the icon.
    board->mFrontLayer->setScale(2.0f);
    const engine::Vec2 icon(120, 1290);
    FakeGoalTracker goals({{CandyColor + 2, 9, icon}});
    engine::RefPtr<CandySprite> piece(board->mCells[1][1].mCandy);
    ASSERT_TRUE(piece);
    const engine::Vec2 start = piece->getParent()->convertToWorldSpace(piece->getPosition());
    engine::Vec2 arrivedAt;
    goals.onArrival = [&](int) {
        arrivedAt = piece->getParent()->convertToWorldSpace(piece->getPosition());
    };

    piece->explode(ReasonSpecial);
    ASSERT_EQ(piece->getParent(), board->mFrontLayer);
    const engine::Vec2 inFlight = piece->getParent()->convertToWorldSpace(piece->getPosition());
    EXPECT_TRUE(inFlight.fuzzyEquals(start, 0.01f)) << inFlight.x << ", " << inFlight.y;

    run(1.05f);
    ASSERT_EQ(goals.arrivals, std::vector<int>{0});
    EXPECT_TRUE(arrivedAt.fuzzyEquals(icon, 0.01f)) << arrivedAt.x << ", " << arrivedAt.y;
    // Covers the release delay, so the board's reference to the piece is gone before the layer is
    // put back.
    run(2.1f);
    board->mFrontLayer->setPosition(0, 0);
    board->mFrontLayer->setScale(1.0f);
}

TEST_F(GoalFlightTest, TheFlightFollowsAnEasedParabolaThatDipsFirst) {
    Board* board = boardWithCentre(CandyColor + 2);
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyColor + 2, 9, {120, 1290}}});
    CandySprite* piece = board->mCells[1][1].mCandy;
    const engine::Vec2 from = piece->getPosition();
    // `from` was read in the candy layer and `to` is in the front layer's space; they can share
    // one path because the two layers line up on this untouched board.
    const engine::Vec2 to = board->mFrontLayer->convertToNodeSpace({120, 1290});
    // The vertex of the path lies one cell width below the start.
    engine::RefPtr<ParabolicSpline1To> path(
        ParabolicSpline1To::create(1.0f, from, to, from.y - board->mCellSize.width));
    piece->explode(ReasonSpecial);

    // The frame the flight starts in does not count, so 31 frames are half its time;
    // eased sine-in, half the time is 1 - cos(45 degrees) of the way.
    for (int frame = 0; frame < 31; ++frame) {
        step();
    }
    // This is about 0.29 of the way, where motion without easing would already be at 0.5.
    engine::Vec2 expected = path->positionAt(1.0f - std::cos(Math::PI / 4));
    EXPECT_TRUE(piece->getPosition().fuzzyEquals(expected, 0.5f))
        << piece->getPositionX() << ", " << piece->getPositionY() << " instead of " << expected.x
        << ", " << expected.y;
    EXPECT_LT(piece->getPositionY(), from.y);
    // Some 36 more frames make about 67, past the 61 the flight needs.
    run(0.6f);
    EXPECT_EQ(goals.arrivals.size(), 1u);
}

TEST_F(GoalFlightTest, SeveralPiecesFlyingToOneGoalEachCountOnce) {
    Board* board = makeBoard3x3({{3, 3, 3}, {1, 1, 1}, {1, 1, 1}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyColor + 3, 2, {100, 1300}}});
    int exploding = board->mExplodingCount;
    for (int col = 0; col < 3; ++col) {
        // No frame runs between these calls, so each piece picks its goal before an arrival can
        // lower the count.
        board->mCells[0][col].mCandy->explode(ReasonSpecial);
    }
    // Goals count on arrival, so all three set off while the goal still needs two; the
    // panel keeps its count from going below 0.
    EXPECT_EQ(board->mExplodingCount, exploding + 3);
    run(1.1f);
    EXPECT_EQ(goals.arrivals, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(goals.getGoalRemaining(0), 0);
    EXPECT_EQ(board->mExplodingCount, exploding);
}

TEST_F(GoalFlightTest, WithoutAGoalPanelEveryPieceLeavesAtOnce) {
    Board* board = boardWithCentre(CandyColor + 2);
    ASSERT_NE(board, nullptr);
    GoalTracker::setCurrent(nullptr);
    CandySprite* piece = board->mCells[1][1].mCandy;
    int exploding = board->mExplodingCount;
    // The raw pointer stays usable afterwards because the board holds a departed piece for
    // kReleaseDelay.
    piece->explode(ReasonSpecial);
    EXPECT_EQ(piece->getParent(), nullptr);
    EXPECT_EQ(board->mExplodingCount, exploding);
}

TEST_F(GoalFlightTest, APanelThatGoesAwayStopsBeingCurrent) {
    {
        // Scoped so that the destructor runs before the last check; a tracker left current would
        // be a dangling pointer for the next piece that explodes.
        FakeGoalTracker goals(std::vector<FakeGoalTracker::Goal>{});
        EXPECT_EQ(GoalTracker::getCurrent(), &goals);
    }
    EXPECT_EQ(GoalTracker::getCurrent(), nullptr);
}

}  // namespace
