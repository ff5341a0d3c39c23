// The headless stand-in for the play scene: the play flags, the end of a level, taps.
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/hud/TargetBar.h"
#include "game/shell/GameState.h"
#include "game/shell/PlaySceneHost.h"
#include "tests/game/board/turn/TurnFixture.h"

namespace turntest {
namespace {

class PlayHarnessTest : public TurnTest {};

// A 5 x 5 board built from noMoves, with the piece at (1, 4) copied to the cell above it. That
// pair is what the taps at (1, 4) rely on.
LevelPlan pairLevel() {
    LevelPlan plan;
    plan.candies = noMoves(5, 5);
    plan.candies[0][4] = plan.candies[1][4];
    return plan;
}

TEST_F(PlayHarnessTest, NothingMovesUntilTheSceneHasEnteredThenPlayStarts) {
    // Both flags are set as if left over from an earlier play, so the checks after the first frame
    // show that the start clears them.
    GameState::_isEnded = true;
    GameState::_isBonusTime = true;
    ASSERT_NE(start(pairLevel(), false), nullptr);
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_EQ(PlaySceneHost::getCurrent(), mPlay);
    EXPECT_EQ(mBoard->getState(), Board::StateSettle);
    EXPECT_EQ(mBoard->getParent(), mPlay);
    EXPECT_EQ(mPlay->getTargetBar()->getParent(), mPlay);

    // The scene enters during this frame, and only then is the pause lifted.
    frames(1);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_FALSE(GameState::_isEnded);
    EXPECT_FALSE(GameState::_isBonusTime);
    settle();
    EXPECT_TRUE(mPlay->isWaitingForTap());
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Playing);
}

TEST_F(PlayHarnessTest, TheBackgroundCoversTheDesignAreaBehindTheBoard) {
    // The fixture's search paths are put back after the test.
    engine::FileUtils::getInstance().addSearchPath(JM_ASSET_DIR);
    ASSERT_TRUE(engine::FileUtils::getInstance().isFileExist(PlayHarness::kBackgroundImage))
        << "the generated assets are not on the search paths";
    ASSERT_NE(start(pairLevel(), false), nullptr);
    auto* background = dynamic_cast<engine::Sprite*>(mPlay->getChildren().front());
    ASSERT_NE(background, nullptr);
    EXPECT_LT(background->getLocalZOrder(), mBoard->getLocalZOrder());
    const engine::Rect box = background->getBoundingBox();
    // Half a point of slack is allowed at each edge of the 768 x 1356 design area.
    EXPECT_LE(box.getMinX(), 0.5f);
    EXPECT_GE(box.getMaxX(), 767.5f);
    EXPECT_LE(box.getMinY(), 0.5f);
    EXPECT_GE(box.getMaxY(), 1355.5f);
}

TEST_F(PlayHarnessTest, APlayRestartsTheLevelRecord) {
    LevelPlan plan = pairLevel();
    plan.targets = {{1, 4}};
    ASSERT_NE(start(plan, false), nullptr);
    // The plan names no number of moves, so this is the default of 20.
    EXPECT_EQ(mLevel->mMovesLeft, 20);
    EXPECT_EQ(mLevel->mTargetsLeft[0].count, 4);
    EXPECT_FALSE(mLevel->mFailed);
}

TEST_F(PlayHarnessTest, WhilePausedTheBoardNeitherStepsNorTakesTaps) {
    ASSERT_NE(start(pairLevel()), nullptr);
    mPlay->pauseGame();
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_FALSE(mPlay->isWaitingForTap());
    EXPECT_FALSE(mPlay->tap(1, 4));
    // The idle time would grow if the board were stepped, so an equal value after ten frames shows
    // that it stood still.
    const float idle = mBoard->mIdleTime;
    frames(10);
    EXPECT_FLOAT_EQ(mBoard->mIdleTime, idle);

    mPlay->resumeGame();
    frames(1);
    EXPECT_TRUE(mPlay->isWaitingForTap());
    EXPECT_TRUE(mPlay->tap(1, 4));
}

TEST_F(PlayHarnessTest, ALevelWithItsGoalsMetPlaysBonusTimeThenEndsAsWon) {
    LevelPlan plan = pairLevel();
    plan.moves = 3;
    // The goal is two pieces of the pair's own kind, so the single tap below meets it and leaves
    // two of the three moves for bonus time.
    plan.targets = {{plan.candies[1][4], 2}};
    ASSERT_NE(start(plan), nullptr);
    ASSERT_TRUE(mPlay->tap(1, 4));
    // The larger limit leaves room for the whole of bonus time as well as the move.
    settle(6000);
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Won);
    // The two moves left became specials.
    EXPECT_EQ(mLevel->mMovesLeft, 0);
    EXPECT_TRUE(mLevel->isSuccess());
    EXPECT_TRUE(GameState::_isPaused) << "the result stops the play";
    EXPECT_FALSE(mPlay->isWaitingForTap());
}

}  // namespace
}  // namespace turntest
