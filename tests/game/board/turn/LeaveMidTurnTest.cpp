// Leaving a play in the middle of a turn: pieces flying to a goal, chair flyers, spider
// gifts, pieces being converted and maker products in the air all go with the board.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "tests/game/board/turn/TurnFixture.h"

namespace turntest {
namespace {

class LeaveMidTurnTest : public TurnTest {};

TEST_F(LeaveMidTurnTest, EveryPieceGoesWithTheBoardWhenThePlayIsLeftMidTurn) {
    LevelManager levels;
    ASSERT_TRUE(levels.loadFromString(shippedLevelText()));
    ASSERT_GT(levels.getLevelCount(), 0);
    int checked = 0;
    for (int number = 1; number <= levels.getLevelCount(); ++number) {
        for (unsigned seed : {6u, 249u, 265u}) {
            SCOPED_TRACE("level " + std::to_string(number) + " seed " + std::to_string(seed));
            Math::seed(seed);
            ASSERT_NE(startLevel(levels.getLevel(number - 1)), nullptr);
            std::mt19937 draw(seed);
            // Some taps, then a moment inside the next turn.
            const int taps = 1 + static_cast<int>(draw() % 4);
            playRandomTaps(seed, taps);
            for (int tries = 0; tries < 40 && mPlay->isWaitingForTap(); ++tries) {
                mPlay->tap(static_cast<int>(draw() % static_cast<unsigned>(mBoard->mRows)),
                           static_cast<int>(draw() % static_cast<unsigned>(mBoard->mCols)));
            }
            frames(1 + static_cast<int>(draw() % 50));
            std::vector<engine::RefPtr<CandySprite>> pieces = piecesInTree();
            leavePlayNow();
            for (const auto& piece : pieces) {
                // Ours is the last reference.
                EXPECT_EQ(piece->getReferenceCount(), 1u) << "a piece of kind " << piece->mType;
            }
            checked += static_cast<int>(pieces.size());
            pieces.clear();
            TearDown();
            SetUp();
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace turntest
