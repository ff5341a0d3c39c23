/*
 * Checks the board's grid arithmetic: the scale and cell size chosen for a level's size, the
 * centre of a cell, and the way back from a touch point to a cell. The tests build a board of
 * known size and compare its fields and answers with numbers worked out by hand. Cells are
 * addressed row first but points x first; x grows with the column, while y falls as the row grows.
 */
#include <cmath>
#include <limits>

#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

using BoardGeometryTest = BoardTest;

struct ScaleCase {
    int height;
    int width;
    float scale;
};

TEST_F(BoardGeometryTest, CellSizeFollowsTheSmallerOfTheRowAndColumnScales) {
    // 6 x 2 and 2 x 6 both give 1.2: six cells in one direction hold the scale down, however few
    // there are in the other. For 5 x 5 a cell is 81 * 1.3 = 105.3 points and a small cell 0.9 of
    // that, 94.77.
    const ScaleCase cases[] = {
        {10, 9, 1.0f}, {5, 5, 1.3f}, {1, 1, 1.5f}, {3, 7, 1.0f},
        {6, 2, 1.2f},  {2, 6, 1.2f}, {7, 3, 1.0f}, {4, 4, 1.3f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " x " + std::to_string(c.width));
        auto level = makeLevel(c.height, c.width);
        Board* board = build(*level);
        ASSERT_NE(board, nullptr);
        EXPECT_FLOAT_EQ(board->mScale, c.scale);
        EXPECT_FLOAT_EQ(board->mCellSize.width, 81 * c.scale);
        EXPECT_FLOAT_EQ(board->mCellSize.height, 81 * c.scale);
        EXPECT_FLOAT_EQ(board->mCellSizeCopy.width, board->mCellSize.width);
        EXPECT_FLOAT_EQ(board->mSmallScale, 0.9f * c.scale);
        EXPECT_FLOAT_EQ(board->mSmallCellSize.height, 0.9f * 81 * c.scale);
        EXPECT_EQ(board->mRows, c.height);
        EXPECT_EQ(board->mCols, c.width);
    }
}

TEST_F(BoardGeometryTest, NineByTenBoardHasEightyOnePointCellsCentredOnTheBoardNode) {
    auto level = makeLevel(10, 9);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->mCellSize.width, 81);
    // The origin is the centre of cell (0, 0). Nine columns centred on 0 put it at -(9 - 1) / 2 *
    // 81 = -324, and ten rows at (10 - 1) / 2 * 81 = 364.5.
    EXPECT_FLOAT_EQ(board->mOrigin.x, -324);
    EXPECT_FLOAT_EQ(board->mOrigin.y, 364.5f);
    EXPECT_FLOAT_EQ(board->getPositionX(), 384);
    EXPECT_FLOAT_EQ(board->getPositionY(), 728);
    // The middle cell of the middle row sits on the node; row 9 is the bottom.
    EXPECT_FLOAT_EQ(board->getCellPos(4.5f, 4).x, 0);
    // Ten rows have no middle one, so row 4.5 stands for the line between rows 4 and 5: 364.5 -
    // 4.5 * 81 = 0.
    EXPECT_FLOAT_EQ(board->getCellPos(4.5f, 4).y, 0);
    EXPECT_FLOAT_EQ(board->getCellPos(9, 8).x, 324);
    EXPECT_FLOAT_EQ(board->getCellPos(9, 8).y, -364.5f);
    // Out of range and fractional places extend the same grid.
    EXPECT_FLOAT_EQ(board->getCellPos(-1, -1).x, -405);
    EXPECT_FLOAT_EQ(board->getCellPos(-1, -1).y, 445.5f);
}

TEST_F(BoardGeometryTest, FiveByFiveBoardHas105PointCells) {
    auto level = makeLevel(5, 5);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    // 1.3 has no exact float value, hence the margins. The origin is two cells from the middle, 2
    // * 105.3 = 210.6, and row 4 lies just as far below it.
    EXPECT_NEAR(board->mCellSize.width, 105.3f, 1e-4);
    EXPECT_NEAR(board->mOrigin.x, -210.6f, 1e-3);
    EXPECT_NEAR(board->mOrigin.y, 210.6f, 1e-3);
    EXPECT_NEAR(board->mCells[4][2].mPosition.y, -210.6f, 1e-3);
}

struct TouchCase {
    const char* what;
    float x;
    float y;
    int row;  // -1: no cell
    int col;
};

TEST_F(BoardGeometryTest, TouchMapsToTheCellUnderIt) {
    // 81-point cells; the centre of cell (0, 0) is (-324, 364.5), its left edge x = -364.5
    // and its top edge y = 405.
    auto level = makeLevel(10, 9);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The answers fit the distance from the left or top edge, divided by 81 and cut toward zero.
    // At x = -445 that is -80.5 / 81, about -0.99, so column 0; at -446 it is -81.5 / 81, past -1,
    // so no cell. The right edge has no such margin: 364.5 gives 729 / 81 = 9, one past the last
    // column.
    const TouchCase cases[] = {
        {"centre of (0, 0)", -324, 364.5f, 0, 0},
        {"boundary of columns 0 and 1 goes right", -283.5f, 364.5f, 0, 1},
        {"boundary of rows 0 and 1 goes down", -324, 324, 1, 0},
        {"corner of four cells goes down-right", -283.5f, 324, 1, 1},
        {"just left of the board", -364.6f, 364.5f, 0, 0},
        {"left of column 0 by almost a cell", -445, 364.5f, 0, 0},
        {"left of column 0 by more than a cell", -446, 364.5f, -1, -1},
        {"above row 0 by almost a cell", -324, 485.5f, 0, 0},
        {"above row 0 by more than a cell", -324, 486.5f, -1, -1},
        {"just inside the right edge", 364.4f, 0, 5, 8},
        {"on the right edge", 364.5f, 0, -1, -1},
        {"on the bottom edge", 0, -405, -1, -1},
        {"just above the bottom edge", 0, -404.9f, 9, 4},
        {"far away", 1e30f, -1e30f, -1, -1},
        {"not a number", nan, 0, -1, -1},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        Cell* cell = board->getTouchCell(c.x, c.y);
        if (c.row < 0) {
            EXPECT_EQ(cell, nullptr);
        } else {
            // Compared by address: the answer must be the board's own cell and not a copy.
            EXPECT_EQ(cell, &board->mCells[c.row][c.col]);
        }
    }
}

TEST_F(BoardGeometryTest, TouchOnAVoidCellOrOutsideTheLevelFindsNothing) {
    // A 3 x 3 level: (1, 1) is void; row 3 and column 3 exist in the grid but not in play.
    auto level = makeLevel(3, 3, {{0, 0, 0}, {0, 11, 0}, {0, 0, 0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    // getCellPos also answers for void and unused places, so these touches land on their centres.
    engine::Vec2 centre = board->getCellPos(1, 1);
    EXPECT_EQ(board->getTouchCell(centre.x, centre.y), nullptr);
    // A normal neighbour is found, which shows that the null above comes from the void cell and
    // not from a wrong conversion.
    engine::Vec2 left = board->getCellPos(1, 0);
    EXPECT_EQ(board->getTouchCell(left.x, left.y), &board->mCells[1][0]);
    engine::Vec2 below = board->getCellPos(3, 0);
    EXPECT_EQ(board->getTouchCell(below.x, below.y), nullptr);
    engine::Vec2 right = board->getCellPos(0, 3);
    EXPECT_EQ(board->getTouchCell(right.x, right.y), nullptr);
}

TEST_F(BoardGeometryTest, FixedAnswers) {
    auto level = makeLevel(3, 3);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    // Cell (1, 1) is in play, and still the answer is null.
    EXPECT_EQ(board->getReservedCandy(1, 1), nullptr);
    EXPECT_FLOAT_EQ(board->touchPosToCellPos(100, 100).x, 0);
    EXPECT_FLOAT_EQ(board->touchPosToCellPos(100, 100).y, 0);
}

}  // namespace
}  // namespace boardtest
