// The groups the surface pass marks: the same as a tap's group search finds, in the same
// order, with locks, void and empty cells in the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/board/Board.h"
#include "game/level/CandyAndTargetID.h"
#include "game/pieces/CandySprite.h"
#include "tests/game/board/groups/GroupFixture.h"

namespace {

using groupstest::Grid;
using groupstest::kLocked;
using groupstest::Place;

constexpr int R = 1;  // red
constexpr int B = 2;  // blue
constexpr int G = 3;  // green
constexpr int Y = 4;  // yellow
// Red marked as the row rocket a tap on five would make.
constexpr int R5 = CandyColorRocketH + 1;

class SurfaceGroupsTest : public groupstest::GroupTest {
protected:
    // The kind on every cell after a surface pass; -1 for an empty or void cell.
    Grid kindsAfterPass() {
        mBoard->changeBoardSurface();
        Grid kinds(static_cast<size_t>(mBoard->mRows), std::vector<int>(mBoard->mCols));
        for (int r = 0; r < mBoard->mRows; ++r) {
            for (int c = 0; c < mBoard->mCols; ++c) {
                const Cell& cell = mBoard->mCells[r][c];
                kinds[r][c] = cell.mIsVoid || cell.mCandy == nullptr ? -1 : cell.mCandyType;
            }
        }
        return kinds;
    }
};

struct SurfaceCase {
    const char* name;
    Grid pieces;
    std::vector<Place> voids;
    std::vector<Place> emptied;
    // Kinds after the pass; a locked piece keeps its own.
    Grid expected;
};

class SurfaceGroupsCaseTest : public SurfaceGroupsTest,
                              public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(SurfaceGroupsCaseTest, MarksEachColourGroupByItsSize) {
    const SurfaceCase& test = GetParam();
    ASSERT_NE(build(test.pieces, test.voids), nullptr);
    for (const Place& at : test.emptied) {
        empty(at.first, at.second);
    }
    EXPECT_EQ(kindsAfterPass(), test.expected) << test.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceGroupsCaseTest,
    ::testing::Values(
        // Five in a row, reached round a corner: one group.
        SurfaceCase{"snake",
                    {{R, R, B}, {G, R, B}, {R, R, G}},
                    {},
                    {},
                    {{R5, R5, B}, {G, R5, B}, {R5, R5, G}}},
        // The same five with the middle one locked: the lock holds its piece out and splits
        // the rest into two pairs.
        SurfaceCase{"locked middle",
                    {{R, R, B}, {G, R + kLocked, B}, {R, R, G}},
                    {},
                    {},
                    {{R, R, B}, {G, R, B}, {R, R, G}}},
        // A void cell cuts the row of five.
        SurfaceCase{"void",
                    {{R, R, R, R, R, R}, {B, G, B, G, B, G}},
                    {{0, 2}},
                    {},
                    {{R, R, -1, R, R, R}, {B, G, B, G, B, G}}},
        // An empty cell does too; five on its right stay five.
        SurfaceCase{"empty",
                    {{R, R, R, R, R, R, R}, {B, G, B, G, B, G, B}},
                    {},
                    {{0, 1}},
                    {{R, -1, R5, R5, R5, R5, R5}, {B, G, B, G, B, G, B}}},
        // The edge of the board: a group along the last column and the last row.
        SurfaceCase{"edges",
                    {{B, G, R}, {G, B, R}, {Y, G, R}, {B, R, R}},
                    {},
                    {},
                    {{B, G, R5}, {G, B, R5}, {Y, G, R5}, {B, R5, R5}}}),
    [](const ::testing::TestParamInfo<SurfaceCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(SurfaceGroupsTest, RestyledPiecesGoLastInTheOrderOfTheGroupSearch) {
    ASSERT_NE(build({{R, R, B, G},  //
                     {B, R, G, B},
                     {R, R, R, R},
                     {B, R, B, G}}),
              nullptr);
    // The red group from (0, 0), depth first up, down, left, right: (0, 0), (0, 1), (1, 1),
    // (2, 1), (3, 1), (2, 0), (2, 2), (2, 3); breadth first, or left before down, would list
    // them otherwise. The pass restyles a group from its last piece back and moves the
    // pieces behind the others in that order.
    const std::vector<Place> restyleOrder = {{2, 3}, {2, 2}, {2, 0}, {3, 1},
                                             {2, 1}, {1, 1}, {0, 1}, {0, 0}};
    std::vector<CandySprite*> red;
    for (const Place& at : restyleOrder) {
        red.push_back(mBoard->mCells[at.first][at.second].mCandy);
    }
    mBoard->changeBoardSurface();
    ASSERT_NE(mBoard->mCandyLayer, nullptr);
    std::vector<CandySprite*> seen;
    for (engine::Node* child : mBoard->mCandyLayer->getChildren()) {
        if (std::find(red.begin(), red.end(), child) != red.end()) {
            seen.push_back(static_cast<CandySprite*>(child));
        }
    }
    EXPECT_EQ(seen, red);
    for (const Place& at : restyleOrder) {
        EXPECT_EQ(mBoard->mCells[at.first][at.second].mCandyType, CandyColorBombMark + 1);
    }
}

}  // namespace
