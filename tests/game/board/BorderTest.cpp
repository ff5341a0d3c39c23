/*
 * Checks the outline the board draws around its playable area. A BorderCell is given a value for
 * each of its eight neighbours, nonzero for outside, and adds edge and corner sprites to match.
 * The tests read these sprites back as Piece records, first from single BorderCells with chosen
 * values, then from whole boards, some with a hole or a void cell. Pieces stand at the cell's
 * corners, 20 units from its centre, with y pointing up. The digit in a borders frame matches a
 * number pad: 8 is the top edge, 7 the top-left corner.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/board/BorderCell.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

using BoardBorderTest = BoardTest;

const char* const kBorderFrames[] = {
    "borders_1",          "borders_2",          "borders_3",          "borders_4",
    "borders_6",          "borders_7",          "borders_8",          "borders_9",
    "interior_borders_1", "interior_borders_3", "interior_borders_7", "interior_borders_9",
    "cross_border_1",     "cross_border_2",
};

// One sprite of an outline: its anchor as fractions of its size, its position inside the
// BorderCell, and its scale.
struct Piece {
    std::string frame;  // short name, "" for the empty sprite
    float ax, ay;
    float x, y;
    float sx, sy;
};

// Finds a sprite's short name by trying the known frames one after the other. Without a match, a
// sprite that has a width gives "?", so an unexpected picture isn't mistaken for the empty sprite.
std::string frameOf(engine::Sprite* sprite) {
    for (const char* name : kBorderFrames) {
        std::string full = std::string("images/plist/borders/") + name + ".png";
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(full);
        if (frame != nullptr && sprite->isFrameDisplayed(frame)) {
            return name;
        }
    }
    return sprite->getContentSize().width > 0 ? "?" : "";
}

std::vector<Piece> piecesOf(const BorderCell* cell) {
    std::vector<Piece> out;
    for (engine::Node* child : cell->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite == nullptr) {
            continue;
        }
        out.push_back({frameOf(sprite), sprite->getAnchorPoint().x, sprite->getAnchorPoint().y,
                       sprite->getPositionX(), sprite->getPositionY(), sprite->getScaleX(),
                       sprite->getScaleY()});
    }
    return out;
}

// The names are sorted and duplicates kept, so two pieces with the same frame show up as two
// entries. The empty sprite is left out.
std::vector<std::string> framesOf(const BorderCell* cell) {
    std::vector<std::string> out;
    for (const Piece& piece : piecesOf(cell)) {
        if (!piece.frame.empty()) {
            out.push_back(piece.frame);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Exact float comparison works because the places looked for are whole numbers, -20 and 20. The
// result points into the given vector and is good only while that vector lives unchanged.
const Piece* findPiece(const std::vector<Piece>& pieces, const std::string& frame, float x,
                       float y) {
    for (const Piece& piece : pieces) {
        if (piece.frame == frame && piece.x == x && piece.y == y) {
            return &piece;
        }
    }
    return nullptr;
}

// The outline node drawn for board cell (row, col), or null.
BorderCell* borderAt(Board& board, int row, int col) {
    // The node is found by position alone, so it must stand exactly where getCellPos puts the
    // cell's centre.
    engine::Vec2 centre = board.getCellPos(static_cast<float>(row), static_cast<float>(col));
    for (engine::Node* child : board.mTileLayer->getChildren()) {
        auto* border = dynamic_cast<BorderCell*>(child);
        if (border != nullptr && border->getPositionX() == centre.x &&
            border->getPositionY() == centre.y) {
            return border;
        }
    }
    return nullptr;
}

int borderCount(Board& board) {
    int n = 0;
    for (engine::Node* child : board.mTileLayer->getChildren()) {
        n += dynamic_cast<BorderCell*>(child) != nullptr;
    }
    return n;
}

TEST_F(BoardBorderTest, NeighbourValuesAreReadByDirection) {
    // The values run clockwise from the up-left neighbour: up-left, up, up-right, right,
    // down-right, down, down-left, left. A different number for each makes a swapped pair visible.
    BorderCell* cell = BorderCell::create(1, 2, 3, 4, 5, 6, 7, 8);
    ASSERT_NE(cell, nullptr);
    struct Case {
        int dx, dy, value;
    };
    // dx grows to the right and dy upwards. The cell itself, (0, 0), and a place two cells off,
    // (2, 0), give 0.
    const Case cases[] = {{-1, 1, 1}, {0, 1, 2},   {1, 1, 3},  {1, 0, 4}, {1, -1, 5},
                          {0, -1, 6}, {-1, -1, 7}, {-1, 0, 8}, {0, 0, 0}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_EQ(cell->getNeiborValue(c.dx, c.dy), c.value);
    }
}

TEST_F(BoardBorderTest, CellWithNothingOutsideHasOnlyItsEmptySprite) {
    BorderCell* cell = BorderCell::create(0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(cell, nullptr);
    auto pieces = piecesOf(cell);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].frame, "");
    EXPECT_EQ(pieces[0].x, 0);
    EXPECT_EQ(pieces[0].y, 0);
}

TEST_F(BoardBorderTest, EdgesFaceTheOutsideSides) {
    struct Case {
        const char* side;
        int values[8];
        const char* frame;
        float ax, ay, x, y;
    };
    // Each edge is placed at the corner where a clockwise walk around the cell starts that side.
    // The anchor makes it run along the side and lie outside the cell: the top edge, anchored by
    // its lower left at (-20, 20), reaches right and up.
    const Case cases[] = {
        {"up", {0, 1, 0, 0, 0, 0, 0, 0}, "borders_8", 0, 0, -20, 20},
        {"right", {0, 0, 0, 1, 0, 0, 0, 0}, "borders_6", 0, 1, 20, 20},
        {"down", {0, 0, 0, 0, 0, 1, 0, 0}, "borders_2", 1, 1, 20, -20},
        {"left", {0, 0, 0, 0, 0, 0, 0, 1}, "borders_4", 1, 0, -20, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const int* v = c.values;
        BorderCell* cell = BorderCell::create(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        ASSERT_NE(cell, nullptr);
        auto pieces = piecesOf(cell);
        // The empty sprite and the edge, and no corner: no diagonal is outside.
        ASSERT_EQ(pieces.size(), 2u);
        const Piece* edge = findPiece(pieces, c.frame, c.x, c.y);
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->ax, c.ax);
        EXPECT_EQ(edge->ay, c.ay);
        EXPECT_EQ(edge->sx, 1);
        EXPECT_EQ(edge->sy, 1);
    }
}

TEST_F(BoardBorderTest, CornerPieceDependsOnTheDiagonalAndTheTwoSides) {
    // The up-left corner: diagonal (-1, 1), side (-1, 0), vertical (0, 1); anchor (1, 0) at
    // (-20, 20). The lower-left corner checks that lower corners get no cross piece.
    struct Case {
        const char* what;
        int upLeft, up, left;
        int downLeft, down;
        std::vector<std::string> frames;
    };
    // With side and diagonal outside, the second borders_4 is the corner's own piece, next to the
    // left edge. With just the diagonal outside, neither side has an edge, and the corner draws
    // two stubs and an inner corner.
    const Case cases[] = {
        {"outer corner", 1, 1, 1, 0, 0, {"borders_4", "borders_7", "borders_8"}},
        {"side and diagonal", 1, 0, 1, 0, 0, {"borders_4", "borders_4"}},
        {"vertical and diagonal", 1, 1, 0, 0, 0, {"borders_8", "borders_8"}},
        {"diagonal only", 1, 0, 0, 0, 0, {"borders_4", "borders_8", "interior_borders_7"}},
        {"both sides, diagonal inside",
         0,
         1,
         1,
         0,
         0,
         {"borders_4", "borders_8", "cross_border_1"}},
        {"lower corner, both sides, diagonal inside", 0, 0, 1, 0, 1, {"borders_2", "borders_4"}},
        {"nothing", 0, 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The up-right, right and down-right neighbours stay inside, so they add no pieces to the
        // lists above.
        BorderCell* cell = BorderCell::create(c.upLeft, c.up, 0, 0, 0, c.down, c.downLeft, c.left);
        ASSERT_NE(cell, nullptr);
        std::vector<std::string> expected = c.frames;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(framesOf(cell), expected);
    }
}

TEST_F(BoardBorderTest, CornerPiecesAreAnchoredAndScaledPerRule) {
    // Up-left corner, side and diagonal outside: the horizontal edge squeezed to 0.75.
    auto pieces = piecesOf(BorderCell::create(1, 0, 0, 0, 0, 0, 0, 1));
    const Piece* squeezed = nullptr;
    // The normal left edge stands at (-20, -20), so a borders_4 at (-20, 20) is the corner's
    // piece.
    for (const Piece& p : pieces) {
        if (p.frame == "borders_4" && p.x == -20 && p.y == 20) {
            squeezed = &p;
        }
    }
    ASSERT_NE(squeezed, nullptr);
    EXPECT_FLOAT_EQ(squeezed->ax, 1);
    EXPECT_FLOAT_EQ(squeezed->ay, 0);
    EXPECT_FLOAT_EQ(squeezed->sy, 0.75f);

    // Down-right corner with only the diagonal outside: the inner corner and two stubs.
    pieces = piecesOf(BorderCell::create(0, 0, 0, 0, 1, 0, 0, 0));
    const Piece* inner = findPiece(pieces, "interior_borders_3", 20, -20);
    const Piece* across = findPiece(pieces, "borders_6", 20, -20);
    const Piece* along = findPiece(pieces, "borders_2", 20, -20);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(across, nullptr);
    ASSERT_NE(along, nullptr);
    EXPECT_FLOAT_EQ(inner->ax, 0);
    EXPECT_FLOAT_EQ(inner->ay, 1);
    EXPECT_FLOAT_EQ(across->ax, 0);
    // An anchor outside the sprite pushes the stub away from the corner. At half height its top
    // lies (3 - 1) * 0.5 = 1 unscaled height below y = -20, so the stub starts where one full edge
    // would end.
    EXPECT_FLOAT_EQ(across->ay, 3);
    EXPECT_FLOAT_EQ(across->sy, 0.5f);
    // The same shift sideways: (1 - 43 / 3) / 2 is about -6.667, and 6.667 * 0.15 = 1, so the stub
    // starts one unscaled width to the right of x = 20.
    EXPECT_FLOAT_EQ(along->ax, (1 - 43.0f / 3) / 2);
    EXPECT_FLOAT_EQ(along->ay, 1);
    EXPECT_FLOAT_EQ(along->sx, 0.15f);

    // Up-right corner, vertical and diagonal outside: the vertical edge narrowed to 0.575.
    pieces = piecesOf(BorderCell::create(0, 1, 1, 0, 0, 0, 0, 0));
    const Piece* narrowed = nullptr;
    // The normal top edge stands at (-20, 20), so a borders_8 at x = 20 belongs to the corner.
    for (const Piece& p : pieces) {
        if (p.frame == "borders_8" && p.x == 20 && p.y == 20) {
            narrowed = &p;
        }
    }
    ASSERT_NE(narrowed, nullptr);
    EXPECT_FLOAT_EQ(narrowed->ax, 0);
    EXPECT_FLOAT_EQ(narrowed->ay, 0);
    EXPECT_FLOAT_EQ(narrowed->sx, 0.575f);
}

TEST_F(BoardBorderTest, FullRectangleIsOutlinedOnlyAlongItsBoundary) {
    auto level = makeLevel(3, 4);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    // 3 * 4 cells: the two inner ones get a node as well, though it draws nothing.
    EXPECT_EQ(borderCount(*board), 12);
    int outerCorners = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            BorderCell* border = borderAt(*board, row, col);
            ASSERT_NE(border, nullptr);
            // A cell here is 81 * 1.3 = 105.3 points wide and high, but the node is scaled
            // differently in x and y, by about 1.224 and 1.053.
            EXPECT_FLOAT_EQ(border->getScaleX(), 81 * 1.3f / 86);
            EXPECT_FLOAT_EQ(border->getScaleY(), 81 * 1.3f / 100);
            EXPECT_EQ(border->getParent(), board->mTileLayer);
            auto pieces = piecesOf(border);
            bool top = row == 0, bottom = row == 2, left = col == 0, right = col == 3;
            // An edge is expected exactly when the cell lies on that side, so a missing edge and a
            // stray one both fail.
            EXPECT_EQ(findPiece(pieces, "borders_8", -20, 20) != nullptr, top);
            EXPECT_EQ(findPiece(pieces, "borders_6", 20, 20) != nullptr, right);
            EXPECT_EQ(findPiece(pieces, "borders_2", 20, -20) != nullptr, bottom);
            EXPECT_EQ(findPiece(pieces, "borders_4", -20, -20) != nullptr, left);
            if (!top && !bottom && !left && !right) {
                EXPECT_EQ(pieces.size(), 1u);
            }
            // Counted wherever they stand, so the total of 4 at the end also catches a corner
            // piece in a wrong place, which the position checks below could miss.
            for (const char* corner : {"borders_7", "borders_9", "borders_3", "borders_1"}) {
                for (const Piece& p : pieces) {
                    outerCorners += p.frame == corner;
                }
            }
            EXPECT_EQ(findPiece(pieces, "borders_7", -20, 20) != nullptr, top && left);
            EXPECT_EQ(findPiece(pieces, "borders_9", 20, 20) != nullptr, top && right);
            EXPECT_EQ(findPiece(pieces, "borders_3", 20, -20) != nullptr, bottom && right);
            EXPECT_EQ(findPiece(pieces, "borders_1", -20, -20) != nullptr, bottom && left);
            // A rectangle without holes has no inward corner, so inner and cross pieces must not
            // turn up.
            for (const Piece& p : pieces) {
                EXPECT_EQ(p.frame.find("interior"), std::string::npos);
                EXPECT_EQ(p.frame.find("cross"), std::string::npos);
            }
        }
    }
    EXPECT_EQ(outerCorners, 4);
}

TEST_F(BoardBorderTest, SingleHoleIsFramedByItsEightNeighbours) {
    Grid cells(5, std::vector<int>(5, 0));
    // The hole lies two cells from the boundary, so the board's outer outline doesn't reach its
    // eight neighbours.
    cells[2][2] = 1;
    auto level = makeLevel(5, 5, cells);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    // 25 cells less the hole itself, which gets no outline node.
    EXPECT_EQ(borderCount(*board), 24);
    EXPECT_EQ(borderAt(*board, 2, 2), nullptr);

    // Orthogonal neighbours: one edge toward the hole and nothing else.
    EXPECT_EQ(framesOf(borderAt(*board, 1, 2)), std::vector<std::string>{"borders_2"});
    EXPECT_EQ(framesOf(borderAt(*board, 3, 2)), std::vector<std::string>{"borders_8"});
    EXPECT_EQ(framesOf(borderAt(*board, 2, 1)), std::vector<std::string>{"borders_6"});
    EXPECT_EQ(framesOf(borderAt(*board, 2, 3)), std::vector<std::string>{"borders_4"});
    // Diagonal neighbours: the inner corner at the corner that touches the hole.
    struct Diagonal {
        int row, col;
        const char* inner;
        float x, y;
    };
    // Seen from (1, 1) the hole lies down-right, so the inner corner is interior_borders_3 at (20,
    // -20); the other three follow in the same way.
    const Diagonal diagonals[] = {{1, 1, "interior_borders_3", 20, -20},
                                  {1, 3, "interior_borders_1", -20, -20},
                                  {3, 1, "interior_borders_9", 20, 20},
                                  {3, 3, "interior_borders_7", -20, 20}};
    for (const Diagonal& d : diagonals) {
        SCOPED_TRACE(std::to_string(d.row) + "," + std::to_string(d.col));
        auto pieces = piecesOf(borderAt(*board, d.row, d.col));
        EXPECT_NE(findPiece(pieces, d.inner, d.x, d.y), nullptr);
        // The empty sprite, the inner corner and its two stubs.
        EXPECT_EQ(pieces.size(), 4u);
    }
    // No tile and no piece in the hole.
    EXPECT_EQ(board->mCells[2][2].mCandy, nullptr);
}

TEST_F(BoardBorderTest, VoidCellIsNotOutsideForTheOutline) {
    auto level = makeLevel(3, 3, {{0, 0, 0}, {0, 11, 0}, {0, 0, 0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(borderCount(*board), 9);
    // Unlike a hole, the void cell has a node of its own, but with its eight neighbours inside it
    // draws nothing.
    EXPECT_EQ(framesOf(borderAt(*board, 1, 1)), std::vector<std::string>{});
    // The top cell above it is framed only at the top: its edge and the two corner stubs.
    EXPECT_EQ(framesOf(borderAt(*board, 0, 1)),
              (std::vector<std::string>{"borders_8", "borders_8", "borders_8"}));
}

}  // namespace
}  // namespace boardtest
