// The idle board asks for every cell whether a tap would blast something; the quick answer
// must be the one the full group search gives.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/board/Board.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/CandyKind.h"
#include "game/pieces/CandySprite.h"
#include "tests/game/board/groups/GroupFixture.h"

namespace {

using groupstest::Grid;
using groupstest::kLocked;
using groupstest::Place;

class TapWouldBlastTest : public groupstest::GroupTest {};

// Compares two routes to one answer: the full search through groupFrom and canBeExplode, and the
// shortcut tapWouldBlast. The board-wide canExplodeCandies must then equal the OR of the full
// answers over the cells.
TEST_F(TapWouldBlastTest, AgreesWithTheFullGroupSearchOnRandomBoards) {
    // Colours, marks, specials, spiders, blockers, mushrooms and their "any" piece.
    const std::vector<int> kinds = {1,
                                    2,
                                    3,
                                    CandyColorRocketH + 1,
                                    CandyColorBombMark + 2,
                                    CandyRocketH,
                                    CandyBomb,
                                    CandySpider1,
                                    CandySpider2,
                                    CandyMushroom,
                                    TargetAnyMushroom,
                                    CandyMetalChoco,
                                    CandyWire};
    // The fixed seed makes runs repeatable with one standard library; another library may map the
    // same random numbers to different boards.
    std::mt19937 rng(5);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    int blasts = 0;
    int quiet = 0;
    // Even boards draw from the first four kinds only, odd boards from all thirteen.
    for (int board = 0; board < 60; ++board) {
        const int rows = 1 + pick(5);
        const int cols = 1 + pick(5);
        Grid pieces(rows, std::vector<int>(cols));
        std::vector<Place> voids;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // Few kinds per board, so that groups form.
                pieces[r][c] = kinds[pick(board % 2 == 0 ? 4 : static_cast<int>(kinds.size()))];
                if (pick(8) == 0) {
                    // A locked 1 is written as 10001.
                    pieces[r][c] += kLocked;
                }
                if (pick(12) == 0) {
                    voids.push_back({r, c});
                }
            }
        }
        // Replaces the previous board, so b is valid for this round only.
        Board* b = build(pieces, voids);
        ASSERT_NE(b, nullptr);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (pick(10) == 0) {
                    // Cells are emptied on the finished board because the grid names a piece for
                    // each cell.
                    empty(r, c);
                }
            }
        }
        bool any = false;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // Stays false for a cell without a piece, so the shortcut must refuse void and
                // emptied cells as well.
                bool full = false;
                if (b->mCells[r][c].mCandy != nullptr) {
                    List<CandySprite*> group = groupFrom(r, c);
                    full = b->canBeExplode(group);
                }
                // groupFrom leaves its marks in CheckPath, so the shortcut is asked with marks of
                // an earlier search still set and must not be misled by them.
                EXPECT_EQ(b->tapWouldBlast(r, c), full)
                    << "board " << board << ", row " << r << ", column " << c;
                any = any || full;
                (full ? blasts : quiet) += 1;
            }
        }
        EXPECT_EQ(b->canExplodeCandies(), any) << "board " << board;
    }
    // The boards must exercise both answers.
    EXPECT_GT(blasts, 100);
    // With at most 60 * 25 = 1500 cells asked, these floors catch a generator that yields nearly
    // one answer only.
    EXPECT_GT(quiet, 100);
}

}  // namespace
