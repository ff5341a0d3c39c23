/*
 * Builds small boards from level grids and inspects the node tree that results: layers, tiles,
 * markers, covers and pieces. Each test makes a level, has the fixture build the board, and then
 * compares nodes with the board's cells, which supply the expected positions and links. The first
 * grid passed to makeLevel holds cell values and the second piece values. Tests that alter the
 * layout file must do so before the build, since the build reads it. Null checks use ASSERT so
 * that a failed build ends the test before a pointer is followed.
 */
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/TimebombCandySprite.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

using BoardDrawTest = BoardTest;

// The sprites among the children of `layer` (outline nodes are not sprites).
std::vector<engine::Sprite*> spritesOf(engine::Node* layer) {
    std::vector<engine::Sprite*> out;
    for (engine::Node* child : layer->getChildren()) {
        // Objects of classes derived from Sprite pass this cast too. The children keep their
        // order, which the drop marker test depends on when it picks markers by index.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            out.push_back(sprite);
        }
    }
    return out;
}

bool shows(engine::Sprite* sprite, const char* frame) {
    engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    // A frame that is missing from the cache gives false, so a misspelt or unloaded name fails the
    // check instead of reaching isFrameDisplayed as null.
    return f != nullptr && sprite->isFrameDisplayed(f);
}

TEST_F(BoardDrawTest, LayersHangUnderTheLayoutRootWithTheirZOrders) {
    auto level = makeLevel(3, 3);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->mRootNode, nullptr);
    EXPECT_EQ(board->mRootNode->getName(), "root");
    EXPECT_EQ(board->mRootNode->getParent(), board);
    // The glow node of the layout file came along with its root.
    EXPECT_NE(board->mRootNode->getChildByName("glow"), nullptr);

    struct LayerCase {
        const char* name;
        engine::Node* layer;
        int z;
    };
    // Higher values are drawn later: tiles (2) lie under the pieces (4), and paper (5) and locks
    // (6) cover the pieces. The rows are not sorted by z, so read the numbers and not the position
    // in the table.
    const LayerCase layers[] = {
        {"tiles", board->mTileLayer, 2},       {"pieces", board->mCandyLayer, 4},
        {"front", board->mFrontLayer, 9},      {"effects", board->mEffectLayer, 10},
        {"paper", board->mPaperLayer, 5},      {"locks", board->mLockLayer, 6},
        {"markers", board->mMarkLayer, 8},     {"top effects", board->mTopEffectLayer, 11},
        {"overlay", board->mOverlayLayer, 12},
    };
    for (const LayerCase& c : layers) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.layer, nullptr);
        EXPECT_EQ(c.layer->getParent(), board->mRootNode);
        EXPECT_EQ(c.layer->getLocalZOrder(), c.z);
    }
}

TEST_F(BoardDrawTest, BoardRunsTheNormalAnimationOnce) {
    auto level = makeLevel(3, 3);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    engine::Node* glow = board->mRootNode->getChildByName("glow");
    ASSERT_NE(glow, nullptr);
    // "normal" covers frames 0..30 of a 0..60 fade: it ends half way and stays there.
    frames(90);
    // Frame 30 of 60 is half of the opacity range, 255 / 2 = 127.5, and the tolerance of 2 leaves
    // room for rounding. Running on to frame 60 would end at one end of the range and fail.
    EXPECT_NEAR(glow->getOpacity(), 128, 2);
}

TEST_F(BoardDrawTest, WithoutTheLayoutFileTheBoardStillHasItsLayers) {
    auto& files = engine::FileUtils::getInstance();
    files.removeMemoryFile(Board::kLayoutFile);
    files.setSearchPaths({""});
    // The reader caches layouts, so one loaded earlier would hide the removal of the file. The
    // purge has to come before the build.
    engine::LayoutReader::purgeCache();
    auto level = makeLevel(3, 3);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    // The log must name the file, but the build goes on: a root node still exists, the layers hang
    // under it and the cells get their pieces.
    EXPECT_TRUE(logged(Board::kLayoutFile));
    ASSERT_NE(board->mRootNode, nullptr);
    EXPECT_EQ(board->mCandyLayer->getParent(), board->mRootNode);
    EXPECT_NE(board->mCells[1][1].mCandy, nullptr);
}

TEST_F(BoardDrawTest, LayoutWithoutARootNodeIsReported) {
    auto& files = engine::FileUtils::getInstance();
    // The JSON is well formed, but its node is called "x". This tests a file that loads and lacks
    // the expected child, as opposed to a file that is absent.
    files.addMemoryFile(Board::kLayoutFile,
                        std::string(R"({"version": 1, "root": {"type": "Node", "name": "x"}})"));
    engine::LayoutReader::purgeCache();
    auto level = makeLevel(3, 3);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(logged("effect/board_effect.csb: no child named \"root\""));
    EXPECT_EQ(board->mTileLayer->getParent(), board->mRootNode);
}

TEST_F(BoardDrawTest, PlayableCellsGetACheckeredTile) {
    auto level = makeLevel(2, 3, {{0, 11, 0}, {0, 0, 0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    int tiles = 0;
    for (engine::Sprite* tile : spritesOf(board->mTileLayer)) {
        ++tiles;
        // Which cell is it on?
        Cell* cell = board->getTouchCell(tile->getPositionX(), tile->getPositionY());
        ASSERT_NE(cell, nullptr);
        // The tile is matched to a cell by its position, so the test does not depend on the order
        // in which tiles were added. Cells (0,0), (0,2) and (1,1) have an even sum and show the
        // first image; (1,0) and (1,2) show the second.
        bool even = (cell->mRow + cell->mCol) % 2 == 0;
        EXPECT_TRUE(shows(tile, even ? "images/plist/borders/map_cell_1.png"
                                     : "images/plist/borders/map_cell_2.png"));
        EXPECT_EQ(tile->getOpacity(), 160);
        // Scale times content size is the drawn size, here 81 * 1.4 = 113.4 on both axes whatever
        // the size of the image.
        EXPECT_FLOAT_EQ(tile->getScaleX() * tile->getContentSize().width, 81 * 1.4f);
        EXPECT_FLOAT_EQ(tile->getScaleY() * tile->getContentSize().height, 81 * 1.4f);
    }
    // Six cells less the void one in the middle of the top row. The count also catches a tile
    // layer with no sprites, for which the loop would check nothing.
    EXPECT_EQ(tiles, 5);
}

TEST_F(BoardDrawTest, DropMarkersStandBesideTheirCells) {
    // Value 3: pieces enter here from above; value 4: drop items leave here downwards.
    auto level = makeLevel(3, 3, {{0, 3, 0}, {0, 0, 0}, {4, 0, 0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    auto markers = spritesOf(board->mMarkLayer);
    ASSERT_EQ(markers.size(), 2u);
    // The entry cell is in row 0 and the exit cell in row 2, and the markers are expected in that
    // order. The size check above must stop the test before these indexes are used.
    engine::Sprite* enter = markers[0];
    engine::Sprite* exit = markers[1];
    EXPECT_TRUE(shows(enter, "images/plist/tile/tile_map_drop_enter.png"));
    // Row -1 is one row above the board and row 3 one below its last row, so getCellPos is used
    // here with rows that have no cell in the level.
    EXPECT_FLOAT_EQ(enter->getPositionX(), board->getCellPos(-1, 1).x);
    EXPECT_FLOAT_EQ(enter->getPositionY(), board->getCellPos(-1, 1).y);
    EXPECT_TRUE(shows(exit, "images/plist/tile/tile_map_dropbox.png"));
    EXPECT_FLOAT_EQ(exit->getPositionX(), board->getCellPos(3, 0).x);
    EXPECT_FLOAT_EQ(exit->getPositionY(), board->getCellPos(3, 0).y);
    EXPECT_FLOAT_EQ(exit->getScaleX(), 0.9f);
}

TEST_F(BoardDrawTest, PortalMarkersArePlainPiecesOnTheCellEdges) {
    auto level = makeLevel(3, 2, {{1000, 0}, {0, 0}, {0, 10}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    std::vector<CandySprite*> markers;
    for (engine::Node* child : board->mMarkLayer->getChildren()) {
        if (auto* candy = dynamic_cast<CandySprite*>(child)) {
            markers.push_back(candy);
        }
    }
    ASSERT_EQ(markers.size(), 2u);
    // Markers sit half a cell height from the centre: the entrance at (0,0) towards smaller y, the
    // exit at (2,1) towards larger y.
    const float half = board->mCellSize.height / 2;
    EXPECT_EQ(markers[0]->mType, CandyPortalA);
    EXPECT_FLOAT_EQ(markers[0]->getPositionY(), board->getCellPos(0, 0).y - half);
    EXPECT_FLOAT_EQ(markers[0]->getPositionX(), board->getCellPos(0, 0).x);
    EXPECT_EQ(markers[1]->mType, CandyPortalB);
    EXPECT_FLOAT_EQ(markers[1]->getPositionY(), board->getCellPos(2, 1).y + half);
    for (CandySprite* marker : markers) {
        // Markers are of the same class as real pieces. What sets them apart is that no link
        // exists in either direction: the marker has no cell, and neither portal cell holds it as
        // its piece.
        EXPECT_EQ(marker->mCell, nullptr);
        EXPECT_EQ(board->mCells[0][0].mCandy == marker || board->mCells[2][1].mCandy == marker,
                  false);
    }
}

TEST_F(BoardDrawTest, PaperAndLockPiecesCoverTheirCellsPaperFirst) {
    // 13002: locked, one paper layer, a yellow piece; 3001 paper only; 10003 lock only.
    auto level = makeLevel(2, 2, {}, {{13002, 3001}, {10003, 0}});
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    struct CoverCase {
        int row;
        int col;
        std::vector<int> layers;
        int piece;
    };
    const CoverCase cases[] = {
        {0, 0, {CandyBubble, CandyWire}, 2},
        {0, 1, {CandyBubble}, 1},
        {1, 0, {CandyWire}, 3},
        {1, 1, {}, 1},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        Cell& cell = board->mCells[c.row][c.col];
        // The sizes must agree before the loop indexes the stack by the expected list. For 13002
        // the stack is paper at index 0, then wire; for the last cell it is empty and the loop is
        // skipped.
        ASSERT_EQ(cell.mLayers->size(), c.layers.size());
        for (size_t i = 0; i < c.layers.size(); ++i) {
            CandySprite* cover = (*cell.mLayers)[i];
            EXPECT_EQ(cover->mType, c.layers[i]);
            EXPECT_EQ(cover->mCell, &cell);
            // Paper and locks go to separate layers, so their drawing order comes from the layers
            // and not from the order in which the covers were created.
            EXPECT_EQ(cover->getParent(),
                      c.layers[i] == CandyBubble ? board->mPaperLayer : board->mLockLayer);
            EXPECT_FLOAT_EQ(cover->getPositionX(), cell.mPosition.x);
            EXPECT_FLOAT_EQ(cover->getPositionY(), cell.mPosition.y);
            // A cover without an image has width 0, and no scale could bring the product up to the
            // cell width, so its scale is not checked.
            if (cover->getContentSize().width > 0) {
                EXPECT_FLOAT_EQ(cover->getScaleX() * cover->getContentSize().width,
                                board->mCellSize.width);
            }
            // A cover belongs to the cell's layer stack and must not take the place of the piece,
            // which is checked separately after the loop.
            EXPECT_NE(cell.mCandy, cover);
        }
        ASSERT_NE(cell.mCandy, nullptr);
        EXPECT_EQ(cell.mCandy->mType, c.piece);
    }
}

TEST_F(BoardDrawTest, FillPutsTheFilesPiecesAndAllowedColoursOnEveryPlayableCell) {
    // Colour mask 2 allows only yellow (2) for the cells the file leaves at 0.
    auto level = makeLevel(3, 3, {{0, 0, 0}, {0, 11, 0}, {0, 0, 0}},
                           {{5, 0, 171}, {0, 0, 0}, {0, 119, 0}}, 2);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    // 0 marks the void cell in the middle, which must stay empty. 5, 171 and 119 come from the
    // file unchanged, even though the colour mask allows just 2; the mask applies to the five
    // cells filled by the board.
    const int expected[3][3] = {{5, 2, 171}, {2, 0, 2}, {2, 119, 2}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            Cell& cell = board->mCells[row][col];
            if (expected[row][col] == 0) {
                EXPECT_EQ(cell.mCandy, nullptr);
                continue;
            }
            ASSERT_NE(cell.mCandy, nullptr);
            CandySprite* candy = cell.mCandy;
            EXPECT_EQ(candy->mType, expected[row][col]);
            // The type is kept twice, in the piece and in its cell, and the link between them runs
            // both ways. Code that moves or replaces a piece has to keep all of these in step.
            EXPECT_EQ(cell.mCandyType, expected[row][col]);
            EXPECT_EQ(candy->mCell, &cell);
            EXPECT_EQ(candy->mBoard, board);
            EXPECT_FALSE(candy->getPropagating());
            EXPECT_EQ(candy->getParent(), board->mCandyLayer);
            EXPECT_FLOAT_EQ(candy->getPositionX(), cell.mPosition.x);
            EXPECT_FLOAT_EQ(candy->getPositionY(), cell.mPosition.y);
        }
    }
    // The single entry is the 171 piece at (0,2). The count is asserted first because the next
    // line reads index 0.
    ASSERT_EQ(board->mFrozenMakers.count(), 1);
    EXPECT_EQ(board->mFrozenMakers[0], board->mCells[0][2].mCandy);
    EXPECT_EQ(board->getState(), Board::StateSettle);
}

TEST_F(BoardDrawTest, NewPieceIsScaledToFillItsCell) {
    auto level = makeLevel(5, 5);
    Board* board = build(*level);
    ASSERT_NE(board, nullptr);
    // The build has already filled (2,3), so this call puts a new piece on an occupied cell;
    // afterwards the cell's pointer and type must both describe the new one.
    CandySprite* candy = board->addNewCandy(2, 3, CandyBomb, 0, 1);
    ASSERT_NE(candy, nullptr);
    ASSERT_GT(candy->getContentSize().width, 0);
    EXPECT_NEAR(candy->getScaleX() * candy->getContentSize().width, 105.3f, 1e-3);
    EXPECT_NEAR(candy->getScaleY() * candy->getContentSize().height, 105.3f, 1e-3);
    EXPECT_EQ(board->mCells[2][3].mCandy, candy);
    EXPECT_EQ(board->mCells[2][3].mCandyType, CandyBomb);
    EXPECT_EQ(candy->mCell, &board->mCells[2][3]);
    // Row 10 and column -1 are outside the board. The call answers with null, so callers have to
    // check the result before using it.
    EXPECT_EQ(board->addNewCandy(10, 0, CandyBomb, 0, 1), nullptr);
    EXPECT_EQ(board->addNewCandy(0, -1, CandyBomb, 0, 1), nullptr);
}

TEST_F(BoardDrawTest, TimeBombsFromTheLevelFileStartWithTheirCounter) {
    // Piece value 1500083: a time bomb of colour 3 with 15 turns on its counter.
    auto level = boardtest::makeLevel(2, 2, {}, {{1500083, 0}, {81, 0}});
    ASSERT_NE(build(*level), nullptr);
    // The cast gives null when the piece was made as another class, so the ASSERTs below also
    // prove that types 83 and 81 create TimebombCandySprite objects.
    auto* counted = dynamic_cast<TimebombCandySprite*>(mBoard->mCells[0][0].mCandy);
    auto* uncounted = dynamic_cast<TimebombCandySprite*>(mBoard->mCells[1][0].mCandy);
    ASSERT_NE(counted, nullptr);
    ASSERT_NE(uncounted, nullptr);
    EXPECT_EQ(counted->mType, 83);
    // 1500083 is 15 * 100000 + 83, giving type 83 and counter 15. The plain value 81 has nothing
    // above its type, so its counter starts at 0.
    EXPECT_EQ(counted->getTime(), 15);
    EXPECT_EQ(uncounted->getTime(), 0);
}

}  // namespace
}  // namespace boardtest
