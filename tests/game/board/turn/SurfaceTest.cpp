// The surface pass at every settle: colour groups carry the mark of the special a tap
// would make.
#include "game/pieces/CandySprite.h"
#include "tests/game/board/turn/TurnFixture.h"

namespace turntest {
namespace {

class SurfaceTest : public TurnTest {
protected:
    // Three rows of nine: the first `n` cells in reading order red, the rest in colours
    // 2-6 with no two neighbours alike, so the red group is exactly n pieces.
    static LevelPlan redGroup(int n) {
        LevelPlan plan;
        plan.height = 3;
        plan.width = 9;
        plan.candies.assign(3, std::vector<int>(9));
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 9; ++c) {
                plan.candies[r][c] = r * 9 + c < n ? 1 : (2 * r + c) % 5 + 2;
            }
        }
        return plan;
    }
};

struct MarkCase {
    int size;
    int kind;
};

class SurfaceMarkTest : public SurfaceTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SurfaceMarkTest, AColourGroupIsMarkedWithTheSpecialItsTapWouldMake) {
    const MarkCase mark = GetParam();
    ASSERT_NE(start(redGroup(mark.size)), nullptr);
    for (int i = 0; i < mark.size; ++i) {
        EXPECT_EQ(cell(i / 9, i % 9).mCandyType, mark.kind) << "cell " << i;
        EXPECT_EQ(piece(i / 9, i % 9)->mType, mark.kind);
    }
    EXPECT_EQ(cell(2, 8).mCandyType, (2 * 2 + 8) % 5 + 2) << "other pieces keep their kind";
}

// Up to 4 plain, 5 row rocket, 6 column rocket, 7-9 bomb, 10 and more rubic.
INSTANTIATE_TEST_SUITE_P(GroupSizes, SurfaceMarkTest,
                         ::testing::Values(MarkCase{2, 1}, MarkCase{4, 1}, MarkCase{5, 11},
                                           MarkCase{6, 21}, MarkCase{7, 31}, MarkCase{9, 31},
                                           MarkCase{10, 41}, MarkCase{12, 41}));

TEST_F(SurfaceTest, TimeBombsAndJewelsInAMarkedGroupKeepTheirOwnLook) {
    LevelPlan plan = redGroup(6);
    plan.candies[0][1] = CandyTimebomb + 1;
    plan.candies[0][4] = CandyJewel + 1;
    ASSERT_NE(start(plan), nullptr);
    EXPECT_EQ(cell(0, 0).mCandyType, CandyColorRocketV + 1);
    EXPECT_EQ(cell(0, 1).mCandyType, CandyTimebomb + 1);
    EXPECT_EQ(cell(0, 2).mCandyType, CandyColorRocketV + 1);
    EXPECT_EQ(cell(0, 4).mCandyType, CandyJewel + 1);
    EXPECT_EQ(cell(0, 5).mCandyType, CandyColorRocketV + 1);
}

TEST_F(SurfaceTest, MarkingChangesThePiecesInPlace) {
    ASSERT_NE(start(redGroup(7)), nullptr);
    CandySprite* before[7];
    for (int i = 0; i < 7; ++i) {
        before[i] = piece(i / 9, i % 9);
    }
    const int held = mBoard->getPieceKeeper().getHeldCount();
    const int retired = mBoard->getPieceKeeper().getRetiredCount();
    // Two pieces leave the group (blue now), and the five left become row-rocket marks.
    mBoard->addNewCandy(0, 5, static_cast<CandyAndTargetID>(3), 0, 1);
    mBoard->addNewCandy(0, 6, static_cast<CandyAndTargetID>(4), 0, 1);
    mBoard->changeBoardSurface();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(piece(0, i), before[i]) << "column " << i << " keeps its piece";
        EXPECT_EQ(piece(0, i)->mType, CandyColorRocketH + 1);
        EXPECT_EQ(cell(0, i).mCandyType, CandyColorRocketH + 1);
        EXPECT_EQ(piece(0, i)->mCell, &cell(0, i));
        EXPECT_EQ(piece(0, i)->getPosition(), mBoard->getCellPos(0, static_cast<float>(i)));
    }
    // Only the two replaced by hand were made and retired.
    EXPECT_EQ(mBoard->getPieceKeeper().getHeldCount(), held + 2);
    EXPECT_EQ(mBoard->getPieceKeeper().getRetiredCount(), retired + 2);
}

TEST_F(SurfaceTest, AGroupThatShrankLosesItsMark) {
    ASSERT_NE(start(redGroup(5)), nullptr);
    ASSERT_EQ(cell(0, 0).mCandyType, CandyColorRocketH + 1);
    // A blue piece in the middle splits the row: 2 and 2 pieces are left.
    mBoard->addNewCandy(0, 2, static_cast<CandyAndTargetID>(3), 0, 1);
    mBoard->changeBoardSurface();
    for (int c : {0, 1, 3, 4}) {
        EXPECT_EQ(cell(0, c).mCandyType, 1) << "column " << c;
    }
    EXPECT_EQ(mBoard->getState(), Board::StateIdle);
}

}  // namespace
}  // namespace turntest
