// Falls, portal passages and refills, watched frame by frame at 1/60 s.
#include <string>
#include <utility>
#include <vector>

#include "game/board/CandyList.h"
#include "game/pieces/CandySprite.h"
#include "tests/game/board/turn/TurnFixture.h"

namespace turntest {
namespace {

const char* const kLandingSound = "music/sound_die_tile_paper.mp3";

// A board with one blastable pair in the top right corner and no other group.
Grid withPair(int height, int width) {
    Grid grid = noMoves(height, width);
    grid[0][width - 1] = grid[1][width - 1];
    return grid;
}

class GravityTest : public TurnTest {
protected:
    // Starts the settle that follows a blast: the next frame runs the drop pass.
    void dropNow() {
        mBoard->setState(Board::StateSettle);
        frames(1);
    }
    float cellHeight() const { return mBoard->mCellSize.height; }
};

TEST_F(GravityTest, OneEmptyBottomCellDropsTheColumnOneRowAndOneNewPieceEnters) {
    LevelPlan plan;
    plan.candies = withPair(5, 5);
    ASSERT_NE(start(plan), nullptr);
    std::vector<CandySprite*> column;
    for (int row = 0; row < 4; ++row) {
        column.push_back(piece(row, 2));
    }
    clearCell(4, 2);
    takeSounds();

    dropNow();
    // Destinations hold their pieces at once, and the pieces are bound to them.
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(piece(row + 1, 2), column[row]) << "row " << row;
        EXPECT_TRUE(column[row]->mMoving);
        EXPECT_EQ(column[row]->mCell, &cell(row + 1, 2));
    }
    CandySprite* fresh = piece(0, 2);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->mType, 6);  // the only colour the level allows
    EXPECT_EQ(fresh->mCell, &cell(0, 2));
    EXPECT_FLOAT_EQ(fresh->getPositionX(), centre(0, 2).x);
    EXPECT_FLOAT_EQ(fresh->getPositionY(), centre(0, 2).y + cellHeight());
    EXPECT_EQ(mBoard->mMovingCount, 5);

    // 0.13 s to fall one row and 0.1 s of bounce: 13.8 frames, so arrival on the 14th.
    frames(13);
    EXPECT_TRUE(column[3]->mMoving);
    EXPECT_TRUE(fresh->mMoving);
    frames(1);
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(column[row]->mMoving);
        EXPECT_EQ(column[row]->mCell, &cell(row + 1, 2));
        EXPECT_FLOAT_EQ(column[row]->getPositionY(), centre(row + 1, 2).y);
    }
    EXPECT_EQ(fresh->mCell, &cell(0, 2));
    EXPECT_FLOAT_EQ(fresh->getPositionY(), centre(0, 2).y);
    EXPECT_EQ(mBoard->mMovingCount, 0);
    // One landing sound per pass: the first falling piece takes it.
    EXPECT_EQ(countSound(kLandingSound), 1);
}

TEST_F(GravityTest, ThreeNewPiecesEnterStackedAndArriveTogetherInOrder) {
    LevelPlan plan;
    plan.candies = withPair(5, 5);
    ASSERT_NE(start(plan), nullptr);
    CandySprite* bottom = piece(4, 1);
    for (int row = 0; row < 3; ++row) {
        clearCell(row, 1);
    }
    takeSounds();

    dropNow();
    EXPECT_EQ(piece(4, 1), bottom);
    EXPECT_FALSE(bottom->mMoving);
    std::vector<CandySprite*> fresh;
    for (int row = 0; row < 3; ++row) {
        fresh.push_back(piece(row, 1));
        ASSERT_NE(fresh.back(), nullptr);
        // The lowest new piece starts one cell above the top, the highest three.
        EXPECT_FLOAT_EQ(fresh[row]->getPositionY(), centre(0, 1).y + (3 - row) * cellHeight());
    }
    // Each falls three rows in 0.13 * sqrt(3) s; with the bounce 0.325 s, 19.5 frames.
    const int arrival = framesUntil([&] { return !fresh[0]->mMoving; });
    EXPECT_EQ(arrival, 20);
    for (int row = 0; row < 3; ++row) {
        EXPECT_FALSE(fresh[row]->mMoving) << "row " << row;
        EXPECT_EQ(fresh[row]->mCell, &cell(row, 1));
        EXPECT_FLOAT_EQ(fresh[row]->getPositionY(), centre(row, 1).y);
    }
    // No piece fell, so the first new piece of the path took the landing sound.
    EXPECT_EQ(countSound(kLandingSound), 1);
}

TEST_F(GravityTest, AFallAcrossAVoidCellIsOneMoveOverBothRows) {
    LevelPlan plan;
    plan.height = 5;
    plan.width = 3;
    plan.cells = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    plan.candies = withPair(5, 3);
    ASSERT_NE(start(plan), nullptr);
    ASSERT_EQ(piece(2, 0), nullptr);
    CandySprite* above = piece(1, 0);
    CandySprite* top = piece(0, 0);
    clearCell(3, 0);

    dropNow();
    EXPECT_EQ(piece(3, 0), above);
    EXPECT_EQ(piece(1, 0), top);
    EXPECT_EQ(piece(2, 0), nullptr);
    // One row: 0.23 s with the bounce, 14 frames; two rows over the void:
    // 0.13 * sqrt(2) + 0.1 = 0.284 s, 18 frames.
    EXPECT_EQ(framesUntil([&] { return !top->mMoving; }), 14);
    EXPECT_TRUE(above->mMoving);
    EXPECT_EQ(framesUntil([&] { return !above->mMoving; }), 4);
    EXPECT_FLOAT_EQ(above->getPositionY(), centre(3, 0).y);
}

// Column 0 has rows 2-4 with an exit at row 2; column 1 has rows 0-1 with the entrance at
// row 1. The one fall path climbs column 0 and goes on in column 1.
LevelPlan portalLevel() {
    LevelPlan plan;
    plan.height = 5;
    plan.width = 2;
    plan.cells = {{1, 0}, {1, 1000}, {10, 1}, {0, 1}, {0, 1}};
    // The pair in column 1 keeps a move on the board.
    plan.candies = {{0, 2}, {0, 2}, {3, 0}, {4, 0}, {5, 0}};
    return plan;
}

TEST_F(GravityTest, APieceAboveAPortalFallsInReappearsAboveTheExitAndFallsIntoIt) {
    LevelPlan plan = portalLevel();
    plan.colorMask = 32;
    ASSERT_NE(start(plan), nullptr);
    ASSERT_EQ(mBoard->mPathCount, 1);
    ASSERT_EQ(mBoard->mPathLengths[0], 5);
    CandySprite* exitPiece = piece(2, 0);
    CandySprite* entrancePiece = piece(1, 1);
    CandySprite* abovePiece = piece(0, 1);
    clearCell(4, 0);
    clearCell(3, 0);

    dropNow();
    EXPECT_EQ(piece(4, 0), exitPiece);
    EXPECT_EQ(piece(3, 0), entrancePiece);
    EXPECT_EQ(piece(2, 0), abovePiece);
    // The piece standing in the entrance is through at once: one row above the exit.
    frames(1);
    EXPECT_FLOAT_EQ(entrancePiece->getPositionX(), centre(2, 0).x);
    EXPECT_GT(entrancePiece->getPositionY(), centre(2, 0).y);
    EXPECT_LE(entrancePiece->getPositionY(), centre(1, 0).y);

    // The piece above falls one row into the entrance (0.13 s, done in frame 8) in its own
    // column, then comes out above the exit in the same frame.
    EXPECT_FLOAT_EQ(abovePiece->getPositionX(), centre(0, 1).x);
    frames(6);
    EXPECT_FLOAT_EQ(abovePiece->getPositionX(), centre(0, 1).x);
    EXPECT_GT(abovePiece->getPositionY(), centre(1, 1).y);
    frames(1);
    EXPECT_FLOAT_EQ(abovePiece->getPositionX(), centre(2, 0).x);
    EXPECT_LE(abovePiece->getPositionY(), centre(1, 0).y);
    EXPECT_GT(abovePiece->getPositionY(), centre(2, 0).y);

    framesUntil([&] { return !abovePiece->mMoving; });
    EXPECT_EQ(abovePiece->mCell, &cell(2, 0));
    EXPECT_FLOAT_EQ(abovePiece->getPositionX(), centre(2, 0).x);
    EXPECT_FLOAT_EQ(abovePiece->getPositionY(), centre(2, 0).y);
    EXPECT_EQ(entrancePiece->mCell, &cell(3, 0));
    // Two new pieces entered the top of the path, in column 1.
    ASSERT_NE(piece(1, 1), nullptr);
    ASSERT_NE(piece(0, 1), nullptr);
    EXPECT_EQ(piece(1, 1)->mType, 6);
    EXPECT_EQ(piece(0, 1)->mType, 6);
}

// One path through two portals: up column 0 to the exit at (2,0), on from the entrance
// at (4,1) to the exit above it at (3,1), on from the entrance at (4,2) up column 2.
LevelPlan chainedPortalLevel() {
    LevelPlan plan;
    plan.height = 5;
    plan.width = 3;
    plan.cells = {{1, 1, 0}, {1, 1, 0}, {10, 1, 0}, {0, 20, 0}, {0, 1000, 2000}};
    plan.candies = {{0, 0, 2}, {0, 0, 2}, {3, 0, 1}, {4, 5, 3}, {5, 3, 4}};
    return plan;
}

TEST_F(GravityTest, AFallThroughTwoPortalsPassesBothAndIsDrawnOnItsCell) {
    ASSERT_NE(start(chainedPortalLevel()), nullptr);
    ASSERT_EQ(mBoard->mPathCount, 1);
    ASSERT_EQ(mBoard->mPathLengths[0], 10);
    CandySprite* fromEntrance = piece(4, 2);
    CandySprite* fromAbove = piece(3, 2);
    for (const auto& at : {std::make_pair(4, 0), std::make_pair(3, 0), std::make_pair(2, 0),
                           std::make_pair(4, 1), std::make_pair(3, 1)}) {
        clearCell(at.first, at.second);
    }
    dropNow();
    EXPECT_EQ(piece(4, 0), fromEntrance);
    EXPECT_EQ(piece(3, 0), fromAbove);
    settle();
    const std::vector<std::string> faults = idleFaults();
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_FLOAT_EQ(fromEntrance->getPositionX(), centre(4, 0).x);
    EXPECT_FLOAT_EQ(fromEntrance->getPositionY(), centre(4, 0).y);
    EXPECT_FLOAT_EQ(fromAbove->getPositionX(), centre(3, 0).x);
    EXPECT_FLOAT_EQ(fromAbove->getPositionY(), centre(3, 0).y);
}

TEST_F(GravityTest, NewPiecesBoundThroughTwoPortalsAreDrawnOnTheirCells) {
    ASSERT_NE(start(chainedPortalLevel()), nullptr);
    for (int step = 0; step < mBoard->mPathLengths[0]; ++step) {
        const Cell* at = mBoard->mPaths[step][0];
        clearCell(at->mRow, at->mCol);
    }
    dropNow();
    CandySprite* deepest = piece(4, 0);
    ASSERT_NE(deepest, nullptr);
    framesUntil([&] { return !deepest->mMoving; });
    EXPECT_FLOAT_EQ(deepest->getPositionX(), centre(4, 0).x);
    EXPECT_FLOAT_EQ(deepest->getPositionY(), centre(4, 0).y);
    settle();
    const std::vector<std::string> faults = idleFaults();
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(GravityTest, ALockedPieceHoldsThePiecesAboveAndNothingRefillsBelowIt) {
    LevelPlan plan;
    plan.height = 5;
    plan.width = 3;
    plan.candies = withPair(5, 3);
    plan.candies[2][1] = 10000 + plan.candies[2][1];
    ASSERT_NE(start(plan), nullptr);
    CandySprite* locked = piece(2, 1);
    CandySprite* below = piece(3, 1);
    CandySprite* top = piece(0, 1);
    ASSERT_EQ(cell(2, 1).mBlockCount, 1);
    clearCell(4, 1);
    clearCell(1, 1);

    dropNow();
    EXPECT_EQ(piece(2, 1), locked);
    EXPECT_FALSE(locked->mMoving);
    EXPECT_EQ(piece(4, 1), below);
    EXPECT_EQ(piece(3, 1), nullptr);
    EXPECT_EQ(piece(1, 1), top);
    ASSERT_NE(piece(0, 1), nullptr);
    EXPECT_NE(piece(0, 1), top);

    settle();
    EXPECT_EQ(piece(3, 1), nullptr) << "nothing gets past the lock";
    EXPECT_EQ(cell(2, 1).mCandyType, plan.candies[2][1] % 1000);
}

TEST_F(GravityTest, DropItemsAreCollectedAtTheBottomButNotUnderALock) {
    LevelPlan plan;
    plan.height = 4;
    plan.width = 3;
    plan.candies = withPair(4, 3);
    plan.candies[3][0] = CandyDrop1;
    plan.candies[3][1] = 10000 + CandyDrop1;
    plan.targets = {{CandyDrop1, 3}};
    // start() plays the first settle: the free item is collected and flies to its goal.
    ASSERT_NE(start(plan), nullptr);
    // The goal counts the item when its flight of 1 s ends.
    frames(61);
    EXPECT_NE(cell(3, 0).mCandyType, CandyDrop1);
    ASSERT_NE(piece(3, 0), nullptr);
    EXPECT_EQ(cell(3, 1).mCandyType, CandyDrop1);
    EXPECT_EQ(mLevel->mTargetsLeft[0].count, 2);
}

TEST_F(GravityTest, APassWhilePiecesMoveChangesNothing) {
    LevelPlan plan;
    plan.candies = withPair(5, 5);
    ASSERT_NE(start(plan), nullptr);
    clearCell(4, 3);
    dropNow();
    frames(2);
    ASSERT_GT(mBoard->mMovingCount, 0);
    CandySprite* cells[5][5];
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            cells[r][c] = piece(r, c);
        }
    }
    const size_t children = mBoard->mCandyLayer->getChildrenCount();
    EXPECT_TRUE(mBoard->dropCandies());
    EXPECT_EQ(mBoard->mCandyLayer->getChildrenCount(), children);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(piece(r, c), cells[r][c]);
        }
    }
}

TEST_F(GravityTest, PendingSpecialsFireAloneOnePerSettleInListOrder) {
    LevelPlan plan;
    plan.candies = withPair(5, 5);
    plan.candies[4][0] = CandyRocketH;
    plan.candies[2][2] = CandyRocketV;
    ASSERT_NE(start(plan), nullptr);
    CandySprite* first = piece(2, 2);
    CandySprite* second = piece(4, 0);
    mBoard->mPendingList.add(nullptr);
    mBoard->mPendingList.add(first);
    mBoard->mPendingList.add(second);

    dropNow();
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    CandyList* group = mBoard->mExplodeQueue.first();
    ASSERT_EQ(group->mCandies.count(), 1);
    EXPECT_EQ(group->mCandies.first(), first);
    EXPECT_EQ(group->mReason, ReasonSpecial);
    EXPECT_FLOAT_EQ(group->mDelay, 0);
    EXPECT_EQ(mBoard->getState(), Board::StateExplode);
    ASSERT_EQ(mBoard->mPendingList.count(), 1);
    EXPECT_EQ(mBoard->mPendingList.first(), second);

    // The second one waits for the board to settle after the first.
    const int fired = framesUntil([&] { return mBoard->mPendingList.empty(); });
    EXPECT_GT(fired, 1);
}

}  // namespace
}  // namespace turntest
