#include <functional>
#include <vector>

#include "game/board/PieceKeeper.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

using PieceKeeperTest = BoardTest;

// A piece the test holds as well, so that it can ask the keeper about it after the
// keeper let it go.
engine::RefPtr<CandySprite> newPiece(PieceKeeper& keeper) {
    engine::RefPtr<CandySprite> piece(SpawnManager::getInstance()->createCandySprite(0));
    keeper.keepNew(piece.get());
    return piece;
}

void ticks(PieceKeeper& keeper, int n, float dt,
           const std::function<bool(const CandySprite*)>& pointedAt = nullptr) {
    for (int i = 0; i < n; ++i) {
        keeper.tick(dt, pointedAt);
    }
}

TEST_F(PieceKeeperTest, ARetiredPieceGoesOnTheTickItsTwoSecondsEnd) {
    PieceKeeper keeper;
    auto piece = newPiece(keeper);
    ASSERT_NE(piece.get(), nullptr);
    keeper.retire(piece.get());
    ticks(keeper, 3, 0.5f);
    EXPECT_TRUE(keeper.isRetired(piece.get()));
    keeper.tick(0.5f);
    EXPECT_FALSE(keeper.holds(piece.get()));
    EXPECT_EQ(keeper.getHeldCount(), 0);
}

// Pieces retired on different ticks each count their own time, also when many retire
// between two ticks and when one is retired again.
TEST_F(PieceKeeperTest, EachRetiredPieceCountsFromItsOwnRetire) {
    PieceKeeper keeper;
    auto first = newPiece(keeper);
    auto second = newPiece(keeper);
    auto third = newPiece(keeper);
    auto again = newPiece(keeper);
    auto held = newPiece(keeper);
    keeper.retire(first.get());
    keeper.retire(again.get());
    keeper.tick(0.5f);
    keeper.retire(second.get());
    keeper.retire(third.get());
    keeper.tick(0.5f);
    keeper.retire(again.get());  // starts over: 2 s from now
    ticks(keeper, 2, 0.5f);
    // 2 s since the first retire.
    EXPECT_FALSE(keeper.holds(first.get()));
    EXPECT_TRUE(keeper.isRetired(second.get()));
    EXPECT_TRUE(keeper.isRetired(third.get()));
    EXPECT_TRUE(keeper.isRetired(again.get()));
    keeper.tick(0.5f);
    EXPECT_FALSE(keeper.holds(second.get()));
    EXPECT_FALSE(keeper.holds(third.get()));
    EXPECT_TRUE(keeper.isRetired(again.get()));
    keeper.tick(0.5f);
    EXPECT_FALSE(keeper.holds(again.get()));
    EXPECT_TRUE(keeper.holds(held.get()));
    EXPECT_FALSE(keeper.isRetired(held.get()));
    EXPECT_EQ(keeper.getHeldCount(), 1);
}

TEST_F(PieceKeeperTest, APiecePointedAtWaitsPastItsTimeUntilNothingPointsAtIt) {
    PieceKeeper keeper;
    auto pointed = newPiece(keeper);
    auto other = newPiece(keeper);
    keeper.retire(pointed.get());
    keeper.retire(other.get());
    bool pointing = true;
    auto pointedAt = [&](const CandySprite* piece) { return pointing && piece == pointed.get(); };
    ticks(keeper, 10, 0.5f, pointedAt);
    EXPECT_TRUE(keeper.isRetired(pointed.get()));
    EXPECT_FALSE(keeper.holds(other.get()));
    pointing = false;
    keeper.tick(0.0f, pointedAt);
    EXPECT_FALSE(keeper.holds(pointed.get()));
    EXPECT_EQ(keeper.getHeldCount(), 0);
}

// Sixty frames of 1/60 s do not always add up to one second in float: a piece goes on the
// frame its own countdown reaches zero, the same for pieces retired together.
TEST_F(PieceKeeperTest, PiecesRetiredTogetherGoTogetherAtFrameSteps) {
    PieceKeeper keeper;
    std::vector<engine::RefPtr<CandySprite>> pieces;
    for (int i = 0; i < 4; ++i) {
        pieces.push_back(newPiece(keeper));
        keeper.retire(pieces.back().get());
    }
    float left = PieceKeeper::kReleaseDelay;
    int frames = 0;
    while (left > 0) {
        left -= 1.0f / 60;
        ++frames;
    }
    ticks(keeper, frames - 1, 1.0f / 60);
    EXPECT_EQ(keeper.getRetiredCount(), 4);
    keeper.tick(1.0f / 60);
    EXPECT_EQ(keeper.getRetiredCount(), 0);
}

// A piece that notes its number when it is freed.
class NotedPiece : public CandySprite {
public:
    NotedPiece(std::vector<int>& freed, int number) : mFreed(freed), mNumber(number) {}
    ~NotedPiece() override { mFreed.push_back(mNumber); }

private:
    std::vector<int>& mFreed;
    int mNumber;
};

TEST_F(PieceKeeperTest, PiecesRetiredOutOfTheirKeptOrderAreFreedInIt) {
    std::vector<int> freed;
    PieceKeeper keeper;
    std::vector<CandySprite*> pieces;
    for (int i = 0; i < 5; ++i) {
        pieces.push_back(new NotedPiece(freed, i));
        keeper.keepNew(pieces.back());
        // The keeper's reference is the only one left.
        pieces.back()->release();
    }
    // From the middle, the end and the front of the held list, in one frame.
    keeper.retire(pieces[2]);
    keeper.retire(pieces[4]);
    keeper.retire(pieces[0]);
    ticks(keeper, 1, PieceKeeper::kReleaseDelay);
    EXPECT_EQ(freed, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(keeper.getHeldCount(), 2);
    EXPECT_FALSE(keeper.isRetired(pieces[1]));
    EXPECT_TRUE(keeper.holds(pieces[1]));
    EXPECT_TRUE(keeper.holds(pieces[3]));
    // The two still held are freed in their order too.
    keeper.retire(pieces[3]);
    keeper.retire(pieces[1]);
    ticks(keeper, 1, PieceKeeper::kReleaseDelay);
    EXPECT_EQ(freed, (std::vector<int>{0, 2, 4, 1, 3}));
    EXPECT_EQ(keeper.getHeldCount(), 0);
}

}  // namespace
}  // namespace boardtest
