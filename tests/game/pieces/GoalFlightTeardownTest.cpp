// A piece flying to its goal icon when the play is left: the board and its layers go with
// the scene, the flight is cleaned up before it lands, and the reference the board held on
// the piece must still be dropped, exactly once.
#include <functional>

#include "tests/game/pieces/FakeGoalTracker.h"
#include "tests/game/pieces/PieceFixture.h"

namespace {

using GoalFlightTeardownTest = PieceFixture;

TEST_F(GoalFlightTeardownTest, AFlightCutShortLetsGoOfThePieceOnce) {
    struct Case {
        const char* what;
        std::function<void(CandySprite&)> cutShort;
    };
    auto leaveBoard = [this](CandySprite&) {
        mScene->removeChild(mBoard.get());
        mBoard.reset();
    };
    const Case cases[] = {
        {"the board leaves the scene", leaveBoard},
        {"the play scene is replaced",
         [this](CandySprite&) {
             engine::Director::getInstance()->replaceScene(engine::Scene::create());
             mBoard.reset();
             mScene.reset();
             step();
         }},
        {"the flight is stopped and the board goes later",
         [this, leaveBoard](CandySprite& piece) {
             piece.stopAllActions();
             // Still shown on the front layer and still the board's (and ours): it never
             // left the board, so the board keeps it until the board goes.
             EXPECT_EQ(piece.getReferenceCount(), 3u);
             run(CandySprite::kReleaseDelay + 0.5f);
             EXPECT_EQ(piece.getReferenceCount(), 3u);
             leaveBoard(piece);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!mScene) {
            mScene = engine::Scene::create();
            engine::Director::getInstance()->replaceScene(mScene.get());
            step();
        }
        Board* board = makeBoard3x3({{1, 1, 1}, {1, CandyColor + 2, 1}, {1, 1, 1}});
        ASSERT_NE(board, nullptr);
        FakeGoalTracker goals({{CandyColor + 2, 9, {120, 1290}}});
        engine::RefPtr<CandySprite> piece(board->mCells[1][1].mCandy);
        ASSERT_TRUE(piece);
        ASSERT_TRUE(piece->explode(ReasonSpecial));
        run(CandySprite::kFlightDuration / 2);
        ASSERT_EQ(piece->getParent(), board->mFrontLayer);
        ASSERT_TRUE(goals.arrivals.empty());

        c.cutShort(*piece);
        step();
        EXPECT_EQ(piece->getParent(), nullptr);
        // Ours is the last reference; nothing waits to drop another one later.
        EXPECT_EQ(piece->getReferenceCount(), 1u);
        run(CandySprite::kReleaseDelay + 0.5f);
        EXPECT_EQ(piece->getReferenceCount(), 1u);
        EXPECT_TRUE(goals.arrivals.empty());
        GoalTracker::setCurrent(nullptr);
    }
}

TEST_F(GoalFlightTeardownTest, PiecesLandedBeforeTheBoardWentAreLetGoWithIt) {
    // One piece lands, then the board goes while the other is still in the air.
    Board* board = makeBoard3x3({{1, 1, 1}, {1, CandyColor + 2, CandyColor + 2}, {1, 1, 1}});
    ASSERT_NE(board, nullptr);
    FakeGoalTracker goals({{CandyColor + 2, 9, {120, 1290}}});
    engine::RefPtr<CandySprite> landed(board->mCells[1][1].mCandy);
    engine::RefPtr<CandySprite> flying(board->mCells[1][2].mCandy);
    ASSERT_TRUE(landed && flying);
    landed->explode(ReasonSpecial);
    run(CandySprite::kFlightDuration / 2);
    flying->explode(ReasonSpecial);
    run(CandySprite::kFlightDuration / 2 + 0.1f);
    ASSERT_EQ(goals.arrivals.size(), 1u);
    EXPECT_EQ(landed->getReferenceCount(), 2u);

    mScene->removeChild(board);
    mBoard.reset();
    step();
    // The board drops what it still holds when it goes, landed or flying.
    EXPECT_EQ(flying->getReferenceCount(), 1u);
    EXPECT_EQ(landed->getReferenceCount(), 1u);
    run(CandySprite::kReleaseDelay);
    EXPECT_EQ(landed->getReferenceCount(), 1u);
    EXPECT_EQ(flying->getReferenceCount(), 1u);
    EXPECT_EQ(goals.arrivals.size(), 1u);
}

}  // namespace
