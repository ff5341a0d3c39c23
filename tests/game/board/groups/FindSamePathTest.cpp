#include <gtest/gtest.h>

#include <vector>

#include "game/board/Board.h"
#include "game/level/CandyKind.h"
#include "game/pieces/CandySprite.h"
#include "tests/game/board/groups/GroupFixture.h"

namespace {

using groupstest::kLocked;
using groupstest::Place;

constexpr int R = 1;  // red
constexpr int B = 2;  // another colour
constexpr int G = 3;  // a third one

class FindSamePathTest : public groupstest::GroupTest {};

TEST_F(FindSamePathTest, DiscoversTheGroupDepthFirstUpDownLeftRight) {
    build({{R, R, B, B},  //
           {B, R, B, B},
           {R, R, R, R},
           {B, R, B, B}});
    // Each neighbour's whole branch comes before the next neighbour: a breadth-first search
    // or another neighbour order would list the same cells differently.
    const std::vector<Place> expected = {{2, 1}, {1, 1}, {0, 1}, {0, 0},
                                         {3, 1}, {2, 0}, {2, 2}, {2, 3}};
    EXPECT_EQ(places(groupFrom(2, 1)), expected);
    for (const Place& p : expected) {
        EXPECT_EQ(mBoard->CheckPath[p.first * Board::kCols + p.second], 1);
    }
    EXPECT_EQ(mBoard->CheckPath[0 * Board::kCols + 2], 0);
}

TEST_F(FindSamePathTest, ColourMatchingKindsOfOneColourGroupTogether) {
    // A plain red piece, a red time bomb above, a red jewel to the left, a red rocket mark
    // to the right, and a piece of another colour below.
    build({{G, 81, G},  //
           {101, R, 11},
           {G, B, G}});
    const std::vector<Place> expected = {{1, 1}, {0, 1}, {1, 0}, {1, 2}};
    List<CandySprite*> group = groupFrom(1, 1);
    EXPECT_EQ(places(group), expected);
    EXPECT_TRUE(mBoard->canBeExplode(group));
}

// Two cells side by side: whether the right piece joins a search expanding from the left.
struct JoinCase {
    int from;
    int next;
    bool joins;
};

class JoinRuleTest : public groupstest::GroupTest,
                     public ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoinRuleTest, NeighbourJoinsOnlyUnderTheRule) {
    const JoinCase c = GetParam();
    build({{c.from, c.next}});
    // A cell has the kind of its piece: a level candle of any stage stands whole (177).
    for (int col = 0; col < 2; ++col) {
        const Cell& cell = mBoard->mCells[0][col];
        ASSERT_NE(cell.mCandy, nullptr);
        ASSERT_EQ(cell.mCandyType, cell.mCandy->mType);
        const int asked = col == 0 ? c.from : c.next;
        if (!CandyKind::isCandle(asked)) {
            ASSERT_EQ(cell.mCandyType, asked);
        }
    }
    EXPECT_EQ(groupFrom(0, 0).count(), c.joins ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, JoinRuleTest,
    ::testing::Values(
        // colour-matching kinds of one colour, across families
        JoinCase{1, 81, true}, JoinCase{1, 101, true}, JoinCase{11, 21, true},
        JoinCase{44, 104, true}, JoinCase{86, 36, true}, JoinCase{1, 2, false},
        JoinCase{13, 104, false},
        // colour alone is not enough outside the colour-matching kinds
        JoinCase{1, 61, false}, JoinCase{61, 62, false}, JoinCase{1, 51, false},
        // the same kind
        JoinCase{122, 122, true}, JoinCase{139, 139, true}, JoinCase{122, 123, false},
        // a family and its "any" piece, only from the family's side
        JoinCase{61, 151, true}, JoinCase{66, 151, true}, JoinCase{151, 61, false},
        JoinCase{71, 148, true}, JoinCase{148, 76, false}, JoinCase{135, 158, true},
        JoinCase{93, 158, true}, JoinCase{158, 135, false}, JoinCase{117, 154, true},
        JoinCase{118, 154, true}, JoinCase{119, 154, false}, JoinCase{154, 117, false},
        JoinCase{111, 153, true}, JoinCase{116, 153, true}, JoinCase{153, 111, false},
        JoinCase{61, 148, false},
        // specials with specials, candles with candles
        JoinCase{117, 119, true}, JoinCase{51, 118, true}, JoinCase{56, 52, true},
        JoinCase{119, 1, false}, JoinCase{145, 176, true}, JoinCase{177, 145, true},
        JoinCase{145, 1, false}));

TEST_F(FindSamePathTest, MushroomPullsInTheAnyMushroomPieceButNotTheOtherWay) {
    build({{61, 151, 61}});
    // From the mushroom: the 151 joins, but expanding from it adds no mushroom.
    EXPECT_EQ(places(groupFrom(0, 0)), (std::vector<Place>{{0, 0}, {0, 1}}));
    // From the 151 itself nothing joins.
    EXPECT_EQ(groupFrom(0, 1).count(), 1);
}

TEST_F(FindSamePathTest, TappedRocketGathersTheSpecialsTouchingIt) {
    build({{117, 119, 54, R}});
    List<CandySprite*> group = groupFrom(0, 0);
    EXPECT_EQ(places(group), (std::vector<Place>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_TRUE(mBoard->canBeExplode(group));
}

TEST_F(FindSamePathTest, LockedCellsNeitherJoinNorSpreadTheGroup) {
    build({{R, R + kLocked, R},  //
           {B, B, B}});
    ASSERT_TRUE(mBoard->mCells[0][1].mIsLocked);
    ASSERT_NE(mBoard->mCells[0][1].mCandy, nullptr);
    // The lock keeps its red piece out, and the red piece beyond it is not reached.
    EXPECT_EQ(groupFrom(0, 0).count(), 1);
    // A tapped piece under a lock forms a group of its own.
    EXPECT_EQ(groupFrom(0, 1).count(), 1);
    // The blue row under it is untouched by the lock.
    EXPECT_EQ(groupFrom(1, 0).count(), 3);
}

TEST_F(FindSamePathTest, ALockDoesNotHideCellsReachableAnotherWay) {
    build({{R, R + kLocked, R},  //
           {R, R, R}});
    EXPECT_EQ(places(groupFrom(0, 0)),
              (std::vector<Place>{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}}));
}

TEST_F(FindSamePathTest, GroupsNeverCrossVoidCells) {
    build({{R, R, R},  //
           {R, B, R}},
          {{0, 1}});
    ASSERT_TRUE(mBoard->mCells[0][1].mIsVoid);
    EXPECT_EQ(places(groupFrom(0, 0)), (std::vector<Place>{{0, 0}, {1, 0}}));
}

TEST_F(FindSamePathTest, GroupsNeverCrossEmptyCells) {
    build({{R, R, R}});
    empty(0, 1);
    EXPECT_EQ(groupFrom(0, 0).count(), 1);
    EXPECT_EQ(groupFrom(0, 2).count(), 1);
}

TEST_F(FindSamePathTest, StaysInsideTheLevelsPartOfTheGrid) {
    // The record's cells beyond the board's 2 x 2 hold red pieces nobody placed.
    build({{R, R}, {R, R}});
    mBoard->mCells[0][2].mCandyType = R;
    mBoard->mCells[0][2].mCandy = mBoard->mCells[0][1].mCandy;
    mBoard->mCells[2][0].mCandyType = R;
    mBoard->mCells[2][0].mCandy = mBoard->mCells[1][0].mCandy;
    EXPECT_EQ(groupFrom(1, 1).count(), 4);
    // A start outside the board adds nothing.
    List<CandySprite*> none;
    mBoard->findSamePath(-1, 0, none);
    mBoard->findSamePath(0, Board::kCols, none);
    EXPECT_EQ(none.count(), 0);
}

class CanBeExplodeTest : public groupstest::GroupTest {};

TEST_F(CanBeExplodeTest, SizeRulesByTheFirstPiecesKind) {
    struct Case {
        std::vector<int> kinds;  // a row of pieces; the group is all of them, first first
        bool blasts;
    };
    const Case cases[] = {
        {{R}, false},        {{R, R}, true},     {{101, 1}, true},    {{81}, false},
        {{117}, true},       {{118}, true},      {{119}, true},       {{51}, true},
        {{56}, true},        {{139}, false},     {{139, 139}, true},  {{140, 140}, true},
        {{122, 122}, false}, {{61, 151}, false}, {{177, 176}, false}, {{151, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.kinds));
        build({c.kinds});
        List<CandySprite*> group;
        for (size_t col = 0; col < c.kinds.size(); ++col) {
            group.add(mBoard->mCells[0][col].mCandy);
        }
        ASSERT_EQ(group.first()->mType, c.kinds[0]);
        EXPECT_EQ(mBoard->canBeExplode(group), c.blasts);
    }
}

TEST_F(CanBeExplodeTest, AnEmptyGroupCannotBeBlasted) {
    build({{R}});
    List<CandySprite*> group;
    EXPECT_FALSE(mBoard->canBeExplode(group));
}

}  // namespace
