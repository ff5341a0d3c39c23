// The neighbour queries decide which pieces a blast takes and in which order they go.
#include <gtest/gtest.h>

#include <vector>

#include "game/pieces/CandySprite.h"
#include "tests/game/board/explode/ExplodeFixture.h"

namespace explodetest {
namespace {

class ExplosionQueriesTest : public ExplodeTest {
protected:
    // Reads the position through mCell, so a listed piece must still sit on a cell. The order of
    // the list is kept, which lets the tests compare visiting order and not just membership.
    std::vector<Place> places(const List<CandySprite*>& list) const {
        std::vector<Place> out;
        for (CandySprite* piece : list) {
            out.emplace_back(piece->mCell->mRow, piece->mCell->mCol);
        }
        return out;
    }
};

TEST_F(ExplosionQueriesTest, RowAndColumnSweepOutwardLowerIndexFirst) {
    build(5, 6, {});
    List<CandySprite*> row;
    // From (1, 1) the sweep takes column 0, then 2. The left side is then used up, so the right
    // side goes on alone through 3, 4 and 5. The return value is the number added, here the full
    // six with the centre.
    EXPECT_EQ(mBoard->getAliveCandiesAtRow(1, 1, row, true, 0, false), 6);
    EXPECT_EQ(places(row), (std::vector<Place>{{1, 1}, {1, 0}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}));

    List<CandySprite*> col;
    // The fourth argument is false, so the centre (3, 2) is left out and five rows give four
    // pieces. Row 4 is the only one below, and rows 1 and 0 follow it.
    EXPECT_EQ(mBoard->getAliveCandiesAtCol(3, 2, col, false, 0, false), 4);
    EXPECT_EQ(places(col), (std::vector<Place>{{2, 2}, {4, 2}, {1, 2}, {0, 2}}));
}

TEST_F(ExplosionQueriesTest, CrossVisitsSidesThenCornersAndStaysInsideTheBoard) {
    build(4, 4, {});
    List<CandySprite*> cross;
    // The centre itself is not listed, so an inner cell has eight neighbours. In the corner five
    // of them fall off the board and three remain, still sides before the diagonal.
    EXPECT_EQ(mBoard->getAliveCandiesAtCross(1, 1, cross), 8);
    EXPECT_EQ(places(cross),
              (std::vector<Place>{{1, 0}, {1, 2}, {0, 1}, {2, 1}, {0, 0}, {0, 2}, {2, 0}, {2, 2}}));
    List<CandySprite*> corner;
    EXPECT_EQ(mBoard->getAliveCandiesAtCross(0, 0, corner), 3);
    EXPECT_EQ(places(corner), (std::vector<Place>{{0, 1}, {1, 0}, {1, 1}}));
}

TEST_F(ExplosionQueriesTest, BigCrossIsTheFiveByFiveSquareClippedAtTheEdge) {
    build(6, 6, {});
    List<CandySprite*> square;
    // Two cells either way from (3, 3) is rows 1 to 5 by columns 1 to 5, and here the centre
    // counts, giving 25.
    EXPECT_EQ(mBoard->getAliveCandiesAtBigCross(3, 3, square), 25);
    EXPECT_EQ(places(square).front(), Place(1, 1));
    EXPECT_EQ(places(square).back(), Place(5, 5));
    List<CandySprite*> corner;
    // Clipped at the top right, the square keeps rows 0 to 2 and columns 3 to 5: nine pieces, the
    // first at (0, 3).
    EXPECT_EQ(mBoard->getAliveCandiesAtBigCross(0, 5, corner), 9);
    EXPECT_EQ(places(corner).front(), Place(0, 3));
}

TEST_F(ExplosionQueriesTest, QueriesSkipPiecesThatAreNotFreeToBlast) {
    // A void cell at (0, 1).
    build(3, 5, {}, {{0, 1}});
    // Each remaining cell of row 0 gets its own reason to be skipped, so dropping any one of those
    // checks would raise the count of 1 below.
    at(0, 2)->mDead = true;
    at(0, 3)->mExploding = true;
    at(0, 4)->mMoving = true;
    cell(1, 0).mReserved = true;
    List<CandySprite*> list;
    EXPECT_EQ(mBoard->getAliveCandiesAtRow(0, 0, list, true, 0, false), 1);
    // The reserved centre is left out; the sweep does not check what is listed already.
    EXPECT_EQ(mBoard->getAliveCandiesAtCol(1, 0, list, true, 0, false), 2);
    EXPECT_EQ(places(list), (std::vector<Place>{{0, 0}, {0, 0}, {2, 0}}));

    // The flag after the list asks for a duplicate check: with true the listed piece is refused
    // and 0 comes back, with false it is added once more.
    EXPECT_EQ(mBoard->addAliveCandyAt(0, 0, list, true, 0, false), 0);
    EXPECT_EQ(mBoard->addAliveCandyAt(0, 0, list, false, 0, false), 1);
    // Outside the board nothing is visited.
    EXPECT_EQ(mBoard->getAliveCandiesAtRow(3, 0, list, true, 0, false), 0);
    EXPECT_EQ(mBoard->getAliveCandiesAtCol(0, -1, list, true, 0, false), 0);
    EXPECT_EQ(mBoard->addAliveCandyAt(-1, 0, list, false, 0, false), 0);
    // One from the row, two from the column and the one repeat make four; the three calls off the
    // board added nothing.
    EXPECT_EQ(list.count(), 4);
}

TEST_F(ExplosionQueriesTest, WholeBoardScansGoRowByRowWithTheirOwnExclusions) {
    build(2, 3, {{1, CandyDrop1, 2}, {3, 4, CandyRocketH}});
    at(1, 0)->mExploding = true;
    cell(1, 1).mReserved = true;

    List<CandySprite*> all;
    mBoard->getAliveCandies(nullptr, all);
    // The first scan only leaves out the dead.
    EXPECT_EQ(places(all), (std::vector<Place>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));

    List<CandySprite*> specials;
    // The filter is handed the kind of a piece and keeps it on true; a null filter, as in the
    // other scans, keeps every kind.
    mBoard->getAliveCandies([](int kind) { return kind == CandyRocketH; }, specials);
    EXPECT_EQ(places(specials), (std::vector<Place>{{1, 2}}));

    List<CandySprite*> second;
    mBoard->getAliveCandies2(nullptr, second);
    // The second scan drops the exploding piece, the reserved cell and also the drop item at (0,
    // 1).
    EXPECT_EQ(places(second), (std::vector<Place>{{0, 0}, {0, 2}, {1, 2}}));

    List<CandySprite*> third;
    mBoard->getAliveCandies3(nullptr, third);
    // The third differs from the second only in keeping the drop item.
    EXPECT_EQ(places(third), (std::vector<Place>{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
}

}  // namespace
}  // namespace explodetest
