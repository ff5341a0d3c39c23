#include <vector>

#include "game/pieces/CandySprite.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

using BoardCellsTest = BoardTest;

// Cell values: 1 is a hole, 11 a void cell; k * 1000 a portal entrance k, k * 10 an exit k.
constexpr int kVoid = 11;
int entrance(int k) {
    return k * 1000;
}
int exitOf(int k) {
    return k * 10;
}

// The cells of fall path `path`, from the bottom up, as (row, col) pairs.
std::vector<std::pair<int, int>> pathCells(const Board& board, int path) {
    std::vector<std::pair<int, int>> out;
    for (int step = 0; step < board.mPathLengths[path]; ++step) {
        const Cell* cell = board.mPaths[step][path];
        out.emplace_back(cell ? cell->mRow : -1, cell ? cell->mCol : -1);
    }
    return out;
}

using Path = std::vector<std::pair<int, int>>;

TEST_F(BoardCellsTest, VoidCellKeepsItsNeighbourLinksAndGetsNothingElse) {
    auto level = makeLevel(3, 3, {{0, 0, 0}, {0, kVoid, 0}, {0, 0, 0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    Cell& hole = board->mCells[1][1];
    EXPECT_TRUE(hole.mIsVoid);
    EXPECT_EQ(hole.mUp, &board->mCells[0][1]);
    EXPECT_EQ(hole.mDown, &board->mCells[2][1]);
    EXPECT_EQ(hole.mLeft, &board->mCells[1][0]);
    EXPECT_EQ(hole.mRight, &board->mCells[1][2]);
    EXPECT_EQ(board->mCells[0][1].mDown, &hole);
    EXPECT_EQ(board->mCells[2][1].mUp, &hole);
    EXPECT_EQ(board->mCells[1][0].mRight, &hole);
    EXPECT_EQ(board->mCells[1][2].mLeft, &hole);
    EXPECT_EQ(hole.mCandy, nullptr);
    EXPECT_NE(board->mCells[0][1].mCandy, nullptr);
}

TEST_F(BoardCellsTest, LinksStopAtThePlayAreaEdges) {
    auto level = makeLevel(3, 4);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mCells[0][0].mUp, nullptr);
    EXPECT_EQ(board->mCells[0][0].mLeft, nullptr);
    EXPECT_EQ(board->mCells[0][3].mRight, nullptr);
    EXPECT_EQ(board->mCells[0][2].mRight, &board->mCells[0][3]);
    EXPECT_EQ(board->mCells[2][0].mDown, nullptr);
    EXPECT_EQ(board->mCells[1][0].mDown, &board->mCells[2][0]);
    EXPECT_EQ(board->mCells[2][3].mUp, &board->mCells[1][3]);
}

TEST_F(BoardCellsTest, ColumnRanksCountPlayableCellsFromTheBottom) {
    // One column of four rows with a void cell in row 1.
    auto level = makeLevel(4, 1, {{0}, {kVoid}, {0}, {0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    const int expectedRank[] = {2, -1, 1, 0};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Cell& cell = board->mCells[row][0];
        EXPECT_FLOAT_EQ(cell.mPosition.y, board->getCellPos(static_cast<float>(row), 0).y);
        if (expectedRank[row] < 0) {
            continue;
        }
        EXPECT_EQ(cell.mColumnRank, expectedRank[row]);
        EXPECT_EQ(cell.mRankFromBottom, expectedRank[row]);
        EXPECT_EQ(cell.mColumnIndex, 0);
    }
    // The path passes over the void cell.
    ASSERT_EQ(board->mPathCount, 1);
    EXPECT_EQ(pathCells(*board, 0), (Path{{3, 0}, {2, 0}, {0, 0}}));
}

TEST_F(BoardCellsTest, FullRectangleHasOnePathPerColumn) {
    auto level = makeLevel(3, 2);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->mPathCount, 2);
    EXPECT_EQ(pathCells(*board, 0), (Path{{2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(pathCells(*board, 1), (Path{{2, 1}, {1, 1}, {0, 1}}));
}

TEST_F(BoardCellsTest, ColumnWithAnExitInItsMiddleGetsASeparatePathAboveTheExit) {
    // Column 1 has exit 1 in row 2; entrance 1 is the top cell of column 0.
    auto level = makeLevel(4, 2, {{entrance(1), 0}, {0, 0}, {0, exitOf(1)}, {0, 0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    Cell& in = board->mCells[0][0];
    Cell& out = board->mCells[2][1];
    EXPECT_EQ(in.mPortalPartner, &out);
    EXPECT_EQ(out.mPortalPartner, &in);

    ASSERT_EQ(board->mPathCount, 3);
    // Column 0 stops below its entrance; column 1 goes through the portal (two cells for
    // the jump) and ends, as nothing is above the entrance.
    EXPECT_EQ(pathCells(*board, 0), (Path{{3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(pathCells(*board, 1), (Path{{3, 1}, {2, 1}, {0, 0}}));
    EXPECT_EQ(board->mPathLengths[1], 3);
    EXPECT_EQ(pathCells(*board, 2), (Path{{1, 1}, {0, 1}}));
}

TEST_F(BoardCellsTest, PortalJumpContinuesAboveTheEntrance) {
    // Exit 2 at the bottom of column 1, entrance 2 in row 2 of column 0.
    auto level = makeLevel(4, 2, {{0, 0}, {0, 0}, {entrance(2), 0}, {0, exitOf(2)}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->mPathCount, 3);
    EXPECT_EQ(pathCells(*board, 0), (Path{{3, 0}}));
    EXPECT_EQ(pathCells(*board, 1), (Path{{3, 1}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(pathCells(*board, 2), (Path{{2, 1}, {1, 1}, {0, 1}}));
}

TEST_F(BoardCellsTest, TwoExitsSharingOneEntranceAreBothLinkedToIt) {
    auto level = makeLevel(3, 3, {{0, entrance(2), 0}, {0, 0, 0}, {exitOf(2), 0, exitOf(2)}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    Cell& in = board->mCells[0][1];
    EXPECT_EQ(board->mCells[2][0].mPortalPartner, &in);
    EXPECT_EQ(board->mCells[2][2].mPortalPartner, &in);
    // The entrance keeps the last exit linked, in row-major order.
    EXPECT_EQ(in.mPortalPartner, &board->mCells[2][2]);

    ASSERT_EQ(board->mPathCount, 5);
    EXPECT_EQ(pathCells(*board, 0), (Path{{2, 0}, {0, 1}}));
    EXPECT_EQ(pathCells(*board, 1), (Path{{2, 1}, {1, 1}}));
    EXPECT_EQ(pathCells(*board, 2), (Path{{2, 2}, {0, 1}}));
    EXPECT_EQ(pathCells(*board, 3), (Path{{1, 0}, {0, 0}}));
    EXPECT_EQ(pathCells(*board, 4), (Path{{1, 2}, {0, 2}}));
}

TEST_F(BoardCellsTest, EntranceWithoutAnExitHasNoPartnerAndStopsItsColumn) {
    auto level = makeLevel(3, 2, {{0, 0}, {entrance(3), 0}, {0, 0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mCells[1][0].mPortalPartner, nullptr);
    ASSERT_EQ(board->mPathCount, 2);
    EXPECT_EQ(pathCells(*board, 0), (Path{{2, 0}}));
    EXPECT_EQ(pathCells(*board, 1), (Path{{2, 1}, {1, 1}, {0, 1}}));
}

TEST_F(BoardCellsTest, ExitWithoutAnEntranceEndsItsPathAndTheCellsAboveGetTheirOwn) {
    // Nothing feeds exit 4; falling through it would follow a missing partner.
    auto level = makeLevel(3, 1, {{0}, {0}, {exitOf(4)}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mCells[2][0].mPortalPartner, nullptr);
    ASSERT_EQ(board->mPathCount, 2);
    EXPECT_EQ(pathCells(*board, 0), (Path{{2, 0}}));
    EXPECT_EQ(pathCells(*board, 1), (Path{{1, 0}, {0, 0}}));
}

TEST_F(BoardCellsTest, PortalLoopIsCutAtTenCellsWithAMessage) {
    // Column 0 from the bottom: entrance 2, exit 1, a plain cell, exit 1. Column 1: entrance
    // 1, exit 2, two plain cells. From the plain cell of column 0 the walk goes round
    // exit 1 -> entrance 1 -> exit 2 -> entrance 2 -> exit 1 for ever.
    auto level = makeLevel(
        4, 2, {{exitOf(1), 0}, {0, 0}, {exitOf(1), exitOf(2)}, {entrance(2), entrance(1)}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->mPathCount, 2);
    EXPECT_EQ(board->mPathLengths[0], Board::kMaxPathLength);
    EXPECT_EQ(
        pathCells(*board, 0),
        (Path{{1, 0}, {0, 0}, {3, 1}, {2, 1}, {3, 0}, {2, 0}, {3, 1}, {2, 1}, {3, 0}, {2, 0}}));
    EXPECT_EQ(pathCells(*board, 1), (Path{{1, 1}, {0, 1}}));
    EXPECT_TRUE(logged("level 1: a fall path is longer than 10 cells"));
}

TEST_F(BoardCellsTest, MoreThanEighteenPathsKeepsTheFirstEighteenWithOneMessage) {
    // Every other row is an exit nothing feeds, so each column splits into six paths.
    Grid cells(10, std::vector<int>(9, 0));
    for (int row = 1; row < 10; row += 2) {
        cells[row].assign(9, exitOf(5));
    }
    auto level = makeLevel(10, 9, cells);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mPathCount, Board::kMaxPaths);
    // Main paths first: the bottom exit of each column.
    for (int col = 0; col < 9; ++col) {
        EXPECT_EQ(pathCells(*board, col), (Path{{9, col}}));
    }
    EXPECT_EQ(pathCells(*board, 9), (Path{{8, 0}, {7, 0}}));
    int messages = 0;
    for (const std::string& line : mLog) {
        messages += line.find("more than 18 fall paths") != std::string::npos;
    }
    EXPECT_EQ(messages, 1);
}

TEST_F(BoardCellsTest, CellsCopyTheLevelRecordAndShareItsLayerStack) {
    auto level = makeLevel(3, 3, {{3, 0, 0}, {0, 0, 0}, {0, 0, 4}}, {{3001, 2, 0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Cell& mine = board->mCells[row][col];
            const Cell& record = level->mCells[row][col];
            EXPECT_EQ(mine.mRow, row);
            EXPECT_EQ(mine.mCol, col);
            EXPECT_EQ(mine.mCellValue, record.mCellValue);
            EXPECT_EQ(mine.mLayers, record.mLayers);
        }
    }
    EXPECT_TRUE(board->mCells[0][0].mDropEntryMark);
    EXPECT_TRUE(board->mCells[2][2].mDropExitMark);
    EXPECT_EQ(board->mCells[0][0].mPaperLayers, 1);
    ASSERT_EQ(level->mCells[0][0].mLayers->size(), 1u);
    EXPECT_EQ(level->mCells[0][0].mLayers->front()->mType, CandyBubble);
}

}  // namespace
}  // namespace boardtest
