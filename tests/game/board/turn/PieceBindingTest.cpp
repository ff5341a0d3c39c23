// Boards that once left a cell pointing at a piece that had gone: a piece blasted while it
// falls, fall paths that share cells, layer kinds dealt as pieces. Played with random taps
// and checked at every rest; the sanitizer build also catches any read of a freed piece.
#include <algorithm>
#include <string>

#include "game/pieces/CandySprite.h"
#include "tests/game/board/turn/TurnFixture.h"

namespace turntest {
namespace {

class PieceBindingTest : public TurnTest {
protected:
    void expectCleanPlay(const LevelPlan& plan, unsigned seed, int taps,
                         const std::vector<std::pair<int, int>>& firstTaps = {}) {
        ASSERT_NE(start(plan), nullptr);
        for (const auto& at : firstTaps) {
            settle();
            ASSERT_TRUE(mPlay->isWaitingForTap());
            mPlay->tap(at.first, at.second);
        }
        const std::vector<std::string> faults = playRandomTaps(seed, taps);
        ASSERT_TRUE(faults.empty()) << "seed " << seed << ": " << faults.front();
        // The play went on past the first taps.
        EXPECT_LT(mLevel->mMovesLeft, plan.moves - static_cast<int>(firstTaps.size()));
    }
};

// A rubic under a lock outlives its first blast; with 22 pieces of its colour the colour
// group goes first, gravity moves the rubic and its second blast catches it falling.
LevelPlan lockedRubic() {
    LevelPlan plan;
    plan.height = 7;
    plan.width = 7;
    plan.colorMask = 0x3e;  // colours 2..6: no new red pieces
    plan.candies = noMoves(7, 7);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            if (plan.candies[r][c] == 1) {
                plan.candies[r][c] = 2 + (r + c) % 5;
            }
        }
    }
    int reds = 0;
    for (int r = 6; r >= 3 && reds < 22; --r) {
        for (int c = 0; c < 7 && reds < 22; ++c) {
            plan.candies[r][c] = 1;
            ++reds;
        }
    }
    plan.candies[0][0] = 10000 + CandyRubic + 1;
    return plan;
}

TEST_F(PieceBindingTest, ALockedRubicBlastedWhileFallingLeavesNoCellPointingAtIt) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        expectCleanPlay(lockedRubic(), seed, 8, {{0, 0}});
        TearDown();
        SetUp();
    }
}

// Every cell of row 5 is an exit of portal 3, and (0,0) its only entrance: nine fall paths
// share the entrance cell, and one pass can reach it from several of them.
LevelPlan sharedEntrance() {
    LevelPlan plan;
    plan.height = 10;
    plan.width = 9;
    plan.colorMask = 0x0f;
    plan.cells = Grid(10, std::vector<int>(9, 0));
    plan.cells[5] = std::vector<int>(9, 30);
    plan.cells[0][0] = 3000;
    plan.moves = 40;
    return plan;
}

TEST_F(PieceBindingTest, FallPathsSharingAPortalEntranceNeverSendTwoPiecesToOneCell) {
    for (unsigned seed : {4u, 5u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        expectCleanPlay(sharedEntrance(), seed, 30);
        TearDown();
        SetUp();
    }
}

// Lock (155) and paper (156) cover a cell from its layer stack; as a level's piece or a
// drop source they must never stand on a cell.
TEST_F(PieceBindingTest, LayerKindsAreDealtAsPlainPiecesWithALogLine) {
    for (int kind : {CandyWire, CandyBubble}) {
        SCOPED_TRACE(kind);
        mLog.clear();
        LevelPlan plan;
        // One colour: every tap blasts, and many new pieces come in.
        plan.candies = Grid(5, std::vector<int>(5, 6));
        plan.candies[2][2] = kind;
        plan.source = kind;
        ASSERT_NE(start(plan), nullptr);
        const int kindOnCell = cell(2, 2).mCandyType;
        // A plain piece of the one colour, marked by the surface pass as part of a big group.
        EXPECT_EQ(kindOnCell % 10, 6) << kindOnCell;
        EXPECT_TRUE(kindOnCell < 50) << kindOnCell;
        ASSERT_NE(piece(2, 2), nullptr);
        EXPECT_EQ(piece(2, 2)->mType, kindOnCell);
        auto said = [this](const char* what) {
            return std::count_if(mLog.begin(), mLog.end(), [what](const std::string& line) {
                return line.find(what) != std::string::npos;
            });
        };
        EXPECT_EQ(said("row 2, column 2: a lock or paper piece"), 1);
        // New pieces from the source come in as plain pieces too, said once.
        const std::vector<std::string> faults = playRandomTaps(9, 15);
        EXPECT_EQ(said("the drop source"), 1);
        EXPECT_TRUE(faults.empty()) << faults.front();
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                EXPECT_NE(cell(r, c).mCandyType, kind) << r << "," << c;
            }
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace turntest
