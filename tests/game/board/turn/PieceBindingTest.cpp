// Boards that once left a cell pointing at a piece that had gone: a piece blasted while it
// falls, fall paths that share cells, layer kinds dealt as pieces. Played with random taps
// and checked at every rest; the sanitizer build also catches any read of a freed piece.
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

}  // namespace
}  // namespace turntest
