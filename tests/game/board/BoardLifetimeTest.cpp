/*
 * Follows who holds what around a board and when it is let go: the current-board pointer, replaced
 * pieces and layer stacks. The ownership tests keep their own RefPtr to a piece, drive the board
 * and then read the exact reference count, where 1 means that only the test still holds it. Frames
 * are run or the autorelease pool is cleared before such a count, because a temporary reference
 * would add to it. Other tests cover refused levels and small state changes on a board without a
 * level.
 */
#include "engine/base/AutoreleasePool.h"
#include "game/board/BoosterButton.h"
#include "game/pieces/CandySprite.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

using BoardLifetimeTest = BoardTest;

TEST_F(BoardLifetimeTest, TheLatestBoardIsCurrentUntilItGoes) {
    engine::RefPtr<Board> first(Board::create());
    EXPECT_EQ(Board::getInstance(), first.get());
    engine::RefPtr<Board> second(Board::create());
    EXPECT_EQ(Board::getInstance(), second.get());
    // Dropping the test's reference and clearing the pool lets the older board go. That must not
    // disturb the current-board pointer, which belongs to the newer one by now.
    first.reset();
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Board::getInstance(), second.get());
    second.reset();
    engine::AutoreleasePool::getInstance().clear();
    // With no board left, asking makes one.
    Board* made = Board::getInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Board::getInstance(), made);
}

TEST_F(BoardLifetimeTest, ReplacedPieceLeavesAtOnceAndIsLetGoTwoSecondsLater) {
    auto level = makeLevel(3, 3);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    // Lets temporary references from the set-up go, so that the count below is exact.
    frames(1);
    engine::RefPtr<CandySprite> old(board->mCells[1][1].mCandy);
    ASSERT_TRUE(old);
    // Ours, the layer's and the board's.
    EXPECT_EQ(old->getReferenceCount(), 3u);

    CandySprite* fresh = board->addNewCandy(1, 1, CandyBomb, 0, 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(board->mCells[1][1].mCandy, fresh);
    EXPECT_EQ(board->mCells[1][1].mCandyType, CandyBomb);
    // The layer's reference went when the piece left its parent; the board's own stays for now.
    EXPECT_EQ(old->getReferenceCount(), 2u);

    // 114 / 60 = 1.9 s is just short of the two seconds; the 12 frames after it make 126 / 60 =
    // 2.1 s.
    frames(114);  // 1.9 s
    EXPECT_EQ(old->getReferenceCount(), 2u);
    frames(12);
    EXPECT_EQ(old->getReferenceCount(), 1u);
}

TEST_F(BoardLifetimeTest, APendingSpecialThatLeftIsKeptUntilTheListLetsGoOfIt) {
    auto level = makeLevel(3, 3);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    frames(1);
    engine::RefPtr<CandySprite> special(board->addNewCandy(1, 1, CandyBomb, 0, 1));
    ASSERT_TRUE(special);
    board->mPendingList.add(special.get());
    // Blown away before its turn: it leaves the board, its entry stays for the settle.
    board->addNewCandy(1, 1, static_cast<CandyAndTargetID>(CandyColor + 2), 0, 1);
    EXPECT_EQ(special->getParent(), nullptr);
    // The keeper has taken over the replaced piece and goes on holding it while mPendingList has
    // an entry for it. A plain replaced piece would be gone after the 3 s below.
    EXPECT_TRUE(board->getPieceKeeper().isRetired(special.get()));
    frames(180);  // 3 s
    // Ours and the board's: the list still points at it.
    EXPECT_EQ(special->getReferenceCount(), 2u);
    EXPECT_EQ(board->mPendingList.count(), 1);
    // The two seconds are long over, so one frame after the list is emptied is enough.
    board->mPendingList.clear();
    frames(1);
    EXPECT_EQ(special->getReferenceCount(), 1u);
}

TEST_F(BoardLifetimeTest, BoardLetsGoOfItsPiecesWhenItGoes) {
    // A paper-covered piece, a lock, a portal exit and its entrance.
    auto level = makeLevel(2, 2, {{1000, 0}, {0, 10}}, {{3001, 10002}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    frames(1);
    // These references keep the sprites alive past the board, so their counts can still be read.
    std::vector<engine::RefPtr<CandySprite>> kept;
    kept.emplace_back(board->mCells[0][0].mCandy);
    kept.emplace_back(board->mCells[0][0].mLayers->front());
    kept.emplace_back(board->mCells[0][1].mLayers->front());
    // The portal exit and entrance are found on the mark layer; the cast passes over children of
    // other types.
    for (engine::Node* child : board->mMarkLayer->getChildren()) {
        if (auto* marker = dynamic_cast<CandySprite*>(child)) {
            kept.emplace_back(marker);
        }
    }
    // The piece, its paper, the lock and two portal markers.
    ASSERT_EQ(kept.size(), 5u);
    // A piece replaced just before the end is let go with the board too.
    kept.emplace_back(board->mCells[1][1].mCandy);
    board->addNewCandy(1, 1, static_cast<CandyAndTargetID>(CandyColor + 3), 0, 1);

    destroyBoard();
    for (const auto& piece : kept) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->getReferenceCount(), 1u) << "kind " << piece->mType;
    }
}

TEST_F(BoardLifetimeTest, ASecondBoardOfTheSameRecordStartsFreshLayerStacks) {
    auto level = makeLevel(2, 2, {}, {{3001}});
    engine::RefPtr<Board> first(Board::create());
    ASSERT_TRUE(first->initWithLevel(level.get()));
    // Keeps hold of the first board's stack, to compare it once the second board has been set up
    // from the same record.
    auto firstStack = first->mCells[0][0].mLayers;
    ASSERT_EQ(firstStack->size(), 1u);
    CandySprite* firstPaper = firstStack->front();

    engine::RefPtr<Board> second(Board::create());
    ASSERT_TRUE(second->initWithLevel(level.get()));
    auto secondStack = second->mCells[0][0].mLayers;
    EXPECT_NE(secondStack, firstStack);
    // The record points at the stack of the board set up last.
    EXPECT_EQ(level->mCells[0][0].mLayers, secondStack);
    ASSERT_EQ(secondStack->size(), 1u);
    EXPECT_NE(secondStack->front(), firstPaper);
    EXPECT_EQ(secondStack->front()->mBoard, second.get());
    // The first board's stack still holds its own paper.
    ASSERT_EQ(firstStack->size(), 1u);
    EXPECT_EQ(firstStack->front(), firstPaper);
}

TEST_F(BoardLifetimeTest, LevelThatDoesNotFitTheGridIsRefusedWithAMessage) {
    struct SizeCase {
        int height;
        int width;
    };
    // The largest board accepted is 10 rows by 9 columns. Each pair breaks a limit: a zero or
    // negative size, 11 rows, 10 columns, or far too many columns beside a valid height.
    const SizeCase cases[] = {{0, 5}, {11, 5}, {5, 10}, {5, 0}, {-2, 3}, {10, 9000}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " x " + std::to_string(c.width));
        mLog.clear();
        auto level = makeLevel(c.height, c.width);
        // makeLevel takes these sizes without a failure, so the refusal comes from the board.
        EXPECT_EQ(build(*level), nullptr);
        EXPECT_TRUE(logged("level/levels.json: level 1: a board of Height " +
                           std::to_string(c.height) + " and Width " + std::to_string(c.width)));
    }
    engine::RefPtr<Board> board(Board::create());
    EXPECT_FALSE(board->initWithLevel(nullptr));
}

// Stands in for a real booster button: isSelected and getBoosterType return what the test passed
// to the constructor.
class FakeButton : public BoosterButton {
public:
    FakeButton(bool selected, BoosterType type) : mSelected(selected), mType(type) {}
    bool isSelected() const override { return mSelected; }
    BoosterType getBoosterType() const override { return mType; }
    bool mSelected;
    BoosterType mType;
};

TEST_F(BoardLifetimeTest, CurrentBoosterFollowsTheButtonsSelection) {
    FakeButton selected(true, BoosterRow);
    FakeButton unselected(false, BoosterArea);
    struct Case {
        const char* what;
        BoosterButton* before;
        bool flagBefore;
        BoosterButton* given;
        BoosterButton* after;
        bool flagAfter;
    };
    const Case cases[] = {
        {"a selected button is kept", nullptr, false, &selected, &selected, true},
        {"an unselected button clears", &selected, true, &unselected, nullptr, false},
        {"null is stored, the flag stays set", &selected, true, nullptr, nullptr, true},
        {"null is stored, the flag stays clear", &selected, false, nullptr, nullptr, false},
    };
    engine::RefPtr<Board> board(Board::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is set by hand for each case, so the cases don't depend on their order
        // although they share one board.
        board->mCurrentBooster = c.before;
        board->mBoosterSelected = c.flagBefore;
        // Null goes its own way: it is stored but mBoosterSelected isn't touched, whereas an
        // unselected button clears both.
        board->setCurrentBooster(c.given);
        EXPECT_EQ(board->mCurrentBooster, c.after);
        EXPECT_EQ(board->mBoosterSelected, c.flagAfter);
    }
}

TEST_F(BoardLifetimeTest, ExplodingCountGoesUpAndDownPerPiece) {
    engine::RefPtr<Board> board(Board::create());
    // The count doesn't need the piece, so null will do: two starts and one end leave 1.
    board->notifyExplodingCandyStart(nullptr);
    board->notifyExplodingCandyStart(nullptr);
    board->notifyExplodingCandyEnd(nullptr);
    EXPECT_EQ(board->mExplodingCount, 1);
}

}  // namespace
}  // namespace boardtest
