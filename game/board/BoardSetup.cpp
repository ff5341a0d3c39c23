// Building the board from a level record: geometry, layers, cells and their links,
// portals, column ranks, fall paths, the drawing of the cells, and the first fill.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Sprite.h"
#include "game/board/Board.h"
#include "game/board/BoosterButton.h"
#include "game/level/CandyKind.h"
#include "game/level/FallPaths.h"
#include "game/level/LevelManager.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"

using engine::Vec2;

namespace {

// Cell scale by the number of rows and by the number of columns; index 0 and the sizes
// the grid cannot hold are 0.
const float kScaleByRows[] = {0, 1.5f, 1.4f, 1.4f, 1.3f, 1.3f, 1.2f, 1.0f, 1.0f, 1.0f, 1.0f, 0};
const float kScaleByCols[] = {0, 1.5f, 1.4f, 1.4f, 1.3f, 1.3f, 1.2f, 1.0f, 1.0f, 1.0f, 0, 0};

constexpr float kSmallFactor = 0.9f;
constexpr uint8_t kTileOpacity = 160;
constexpr float kDropExitScaleX = 0.9f;

// Higher values are drawn over lower ones. The order in which createLayers makes the layers
// therefore does not matter, and paper lies over the pieces with locks over the paper.
enum LayerZ {
    kZTiles = 2,
    kZCandies = 4,
    kZPaper = 5,
    kZLocks = 6,
    kZMarks = 8,
    kZFront = 9,
    kZEffects = 10,
    kZTopEffects = 11,
    kZOverlay = 12,
};

}  // namespace

// Returns false before anything on the board has changed. After that the board keeps the level
// pointer and also writes new layer stacks into the level's cells, so the record must outlive the
// board and cannot be treated as read-only.
bool Board::initWithLevel(Level* level) {
    if (level == nullptr) {
        engine::log("board: no level record to build from");
        return false;
    }
    // Everything below indexes the fixed 10 x 9 grid, so a size outside it must not pass.
    if (level->mHeight < 1 || level->mHeight > kRows || level->mWidth < 1 ||
        level->mWidth > kCols) {
        engine::log(
            "%s: level %d: a board of Height %d and Width %d does not fit the %d x %d grid;"
            " the level cannot be played",
            LevelManager::kLevelFile, level->mLevelNumber, level->mHeight, level->mWidth, kRows,
            kCols);
        return false;
    }

    mLevel = level;
    mRows = level->mHeight;
    mCols = level->mWidth;
    mTargetCount = std::min(level->mTargetCount, Level::kMaxTargets);
    // Slots past the level's own targets are set to 0, so no kind from an earlier level is left in
    // them.
    for (int i = 0; i < Level::kMaxTargets; ++i) {
        mTargetKinds[i] = i < mTargetCount ? level->mTargets[i].kind : 0;
    }

    // The order matters: the layers need the cell size and the root node, the links and ranks need
    // the copied cells, drawing needs the layers and the cell positions from rankColumns, and the
    // fill needs all of these.
    computeGeometry();
    setPosition(kPositionX, kPositionY);
    loadLayout();
    createLayers();
    copyCells();
    pairPortals();
    rankColumns();
    buildFallPaths();
    drawCells();
    initFill();
    return true;
}

void Board::computeGeometry() {
    // The tighter direction wins so that the grid fits both ways: 6 rows and 4 columns give 1.2
    // and 1.3, so the scale is 1.2.
    mScale = std::min(kScaleByRows[mRows], kScaleByCols[mCols]);
    float side = kBaseCellSize * mScale;
    mCellSize = engine::Size(side, side);
    mCellSizeCopy = mCellSize;
    mSmallScale = kSmallFactor * mScale;
    mSmallCellSize = engine::Size(kSmallFactor * side, kSmallFactor * side);
    // The centre of the top left cell, chosen so that the whole grid is centred on (0, 0). With
    // cells of 80, 3 rows and 5 columns give (-160, 80), and the columns run from -160 to 160.
    mOrigin = Vec2(-(mCols - 1) * mCellSize.width / 2, (mRows - 1) * mCellSize.height / 2);
}

// The result tells only whether the layout file could be read. Setup goes on either way, because
// mRootNode is set in every case.
bool Board::loadLayout() {
    engine::Node* file = engine::LayoutReader::createNode(kLayoutFile);
    engine::Node* root = file != nullptr ? file->getChildByName("root") : nullptr;
    if (file != nullptr && root == nullptr) {
        engine::log("%s: no child named \"root\"; the board is drawn without it", kLayoutFile);
    }
    // The layers need a parent whatever the layout gave; an empty one shows nothing extra.
    if (root == nullptr) {
        root = engine::Node::create();
        root->setName("root");
    } else {
        // Leaving its parent would drop the reference that keeps the node alive. The extra one
        // carries it over until addChild below takes its own, and autorelease gives the extra one
        // back later.
        root->retain();
        root->removeFromParentAndCleanup(false);
        root->autorelease();
    }
    mRootNode = root;
    addChild(mRootNode);

    mTimeline = engine::LayoutReader::createTimeline(kLayoutFile);
    // A board without a timeline still works: playSelfAnimation tests mTimeline and then does
    // nothing.
    if (mTimeline == nullptr) {
        return file != nullptr;
    }
    runAction(mTimeline);
    mTimeline->play("normal", false);
    return file != nullptr;
}

void Board::createLayers() {
    auto make = [this](int z) {
        engine::Node* layer = engine::Node::create();
        mRootNode->addChild(layer, z);
        return layer;
    };
    mTileLayer = make(kZTiles);
    // Pieces entering from above slide in under the frame and the panel, not over them:
    // they are drawn only inside the grid.
    const engine::Rect grid(mOrigin.x - mCellSize.width / 2,
                            mOrigin.y + mCellSize.height / 2 - mRows * mCellSize.height,
                            mCols * mCellSize.width, mRows * mCellSize.height);
    // The clip rectangle is given by its lower left corner, half a cell outside the centres of the
    // outer cells. With 3 rows of 80 the origin lies at y = 80, so the rectangle runs from 80 + 40
    // - 240 = -120 up to 120.
    mCandyLayer = engine::ClippingRectangleNode::create(grid);
    mRootNode->addChild(mCandyLayer, kZCandies);
    mFrontLayer = make(kZFront);
    mEffectLayer = make(kZEffects);
    mPaperLayer = make(kZPaper);
    mLockLayer = make(kZLocks);
    mMarkLayer = make(kZMarks);
    mTopEffectLayer = make(kZTopEffects);
    mOverlayLayer = engine::Layer::create();
    mRootNode->addChild(mOverlayLayer, kZOverlay);
}

// Takes over the whole fixed grid, not only the part the level uses, so no cell keeps anything
// from an earlier board.
void Board::copyCells() {
    for (auto& step : mPaths) {
        std::fill(std::begin(step), std::end(step), nullptr);
    }
    std::fill(std::begin(mPathLengths), std::end(mPathLengths), 0);
    mPathCount = 0;

    // The board's cell and the level's cell share one layer stack. A record played before
    // still holds the stacks of the earlier board; this board starts fresh ones so neither
    // board sees the other's pieces. The stacks of all cells are made in one piece; each
    // cell's pointer keeps that piece alive.
    struct Stacks {
        Cell::LayerList lists[kRows][kCols];
    };
    const auto stacks = std::make_shared<Stacks>();
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            Cell& cell = mCells[row][col];
            Cell& source = mLevel->mCells[row][col];
            // This copies the pointers of the level's cell too, so those that belong to another
            // board have to be replaced or cleared right after it.
            cell = source;
            // This shared_ptr points at one list but shares ownership of the whole block, so a
            // single cell that still holds its pointer keeps the lists of all cells alive.
            std::shared_ptr<Cell::LayerList> layers(stacks, &stacks->lists[row][col]);
            layers->reserve(Cell::kLayerCapacity);
            cell.mLayers = layers;
            // The level's cell gets the same list, not a copy: a piece that addLayerPiece pushes
            // onto the board's cell shows up in the level's cell as well.
            source.mLayers = std::move(layers);
            cell.mCandy = nullptr;
            cell.mCandyBeforeMove = nullptr;
            cell.mPortalPartner = nullptr;
        }
    }
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            Cell& cell = mCells[row][col];
            cell.mUp = row >= 1 ? &mCells[row - 1][col] : nullptr;
            cell.mLeft = col >= 1 ? &mCells[row][col - 1] : nullptr;
            // Right and down end at the level's size, not at the grid's: on a board 5 columns
            // wide, column 4 has no right neighbour. Void cells are linked like others, so whoever
            // follows a link has to test mIsVoid.
            cell.mRight = col < mCols - 1 ? &mCells[row][col + 1] : nullptr;
            cell.mDown = row < mRows - 1 ? &mCells[row + 1][col] : nullptr;
        }
    }
}

// Works on the board's own cells and must come after copyCells, which sets every mPortalPartner to
// null.
void Board::pairPortals() {
    FallPaths::linkPortals(mCells);
}

// Gives each usable cell its place in its column, counted from the bottom, and lists the cells of
// a column in that order. Entries past the column's count stay null.
void Board::rankColumns() {
    for (int col = 0; col < kCols; ++col) {
        mColumnCounts[col] = 0;
        std::fill(std::begin(mColumnCells[col]), std::end(mColumnCells[col]), nullptr);
    }
    for (int col = 0; col < mCols; ++col) {
        for (int row = mRows - 1; row >= 0; --row) {
            Cell& cell = mCells[row][col];
            // Set before the void test, so void cells inside the level's size have a position too.
            cell.mPosition = getCellPos(static_cast<float>(row), static_cast<float>(col));
            if (cell.mIsVoid) {
                continue;
            }
            // Void cells take no rank. In a column of 5 rows with row 3 void, row 4 gets rank 0,
            // row 2 gets 1, row 1 gets 2 and row 0 gets 3, and the count ends at 4.
            int rank = mColumnCounts[col]++;
            cell.mColumnIndex = col;
            cell.mColumnRank = rank;
            cell.mRankFromBottom = rank;
            mColumnCells[col][rank] = &cell;
        }
    }
}

// Copies the paths out of a local walker, because the board needs them after it is gone. Lengths
// past mPathCount keep the 0 that copyCells gave them.
void Board::buildFallPaths() {
    static_assert(FallPaths::kMaxPaths == kMaxPaths && FallPaths::kMaxLength == kMaxPathLength,
                  "the board stores every path the walk keeps");
    FallPaths paths;
    paths.build(mCells, mRows, mCols);
    mPathCount = paths.count();
    for (int path = 0; path < mPathCount; ++path) {
        mPathLengths[path] = paths.length(path);
        for (int step = 0; step < mPathLengths[path]; ++step) {
            // The step comes first and the path second, in mPaths as in at(), while mPathLengths
            // is indexed by path alone.
            mPaths[step][path] = paths.at(step, path);
        }
    }
    // The level checker reports these too; a level that gets here anyway still plays,
    // with the cells of the lost paths never refilled.
    if (const Cell* dropped = paths.firstDropped()) {
        engine::log(
            "%s: level %d: more than %d fall paths; from row %d of column %d on,"
            " the cells get no new pieces",
            LevelManager::kLevelFile, mLevel->mLevelNumber, kMaxPaths, dropped->mRow,
            dropped->mCol);
    }
    for (const FallPaths::Cut& cut : paths.cuts()) {
        engine::log(
            "%s: level %d: a fall path is longer than %d cells (does a portal lead"
            " back into itself?); it is cut after row %d, column %d",
            LevelManager::kLevelFile, mLevel->mLevelNumber, kMaxPathLength, cut.last->mRow,
            cut.last->mCol);
    }
}

void Board::drawCells() {
    for (int row = 0; row < mRows; ++row) {
        for (int col = 0; col < mCols; ++col) {
            if (!mCells[row][col].mIsVoid) {
                drawCell(mCells[row][col]);
            }
        }
    }
}

void Board::drawCell(Cell& cell) {
    const float row = static_cast<float>(cell.mRow);
    const float col = static_cast<float>(cell.mCol);
    const Vec2 centre = getCellPos(row, col);

    // Made once: every cell of every board asks for one of the two.
    static const std::string kTiles[2] = {"images/plist/borders/map_cell_1.png",
                                          "images/plist/borders/map_cell_2.png"};
    // Makes a chequerboard: (0, 0) and (1, 1) get the first picture, (0, 1) and (1, 0) the second.
    const std::string& tile = kTiles[(cell.mRow + cell.mCol) % 2 == 0 ? 0 : 1];
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(tile)) {
        sprite->setPosition(centre);
        sprite->setOpacity(kTileOpacity);
        fitToCell(sprite);
        mTileLayer->addChild(sprite);
    }

    // The marker stands one row outside the cell, above for an entry and below for an exit. For
    // row 0 that is row -1, beyond the grid, which works because the mark layer is not clipped as
    // the piece layer is. A cell with both marks shows the entry only.
    if (cell.mDropEntryMark) {
        addMarker("images/plist/tile/tile_map_drop_enter.png", getCellPos(row - 1, col), 1);
    } else if (cell.mDropExitMark) {
        addMarker("images/plist/tile/tile_map_dropbox.png", getCellPos(row + 1, col),
                  kDropExitScaleX);
    }

    // The entrance sits on the lower edge of its cell and the exit on the upper edge, half a cell
    // from the centre. A cell that is both shows the entrance only.
    if (cell.mPortalIn > 0) {
        addPortalMarker(CandyPortalA, centre - Vec2(0, mCellSize.height / 2));
    } else if (cell.mPortalOut > 0) {
        addPortalMarker(CandyPortalB, centre + Vec2(0, mCellSize.height / 2));
    }

    // Paper is added before the lock, so on a cell with both the lock is the last entry of
    // mLayers.
    if (cell.mPaperLayers > 0) {
        addLayerPiece(cell, CandyBubble, mPaperLayer);
    }
    if (cell.mIsLocked) {
        addLayerPiece(cell, CandyWire, mLockLayer);
    }
}

void Board::addMarker(const char* frame, const Vec2& position, float scaleX) {
    engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName(frame);
    if (marker == nullptr) {
        return;
    }
    marker->setPosition(position);
    marker->setScaleX(scaleX);
    mMarkLayer->addChild(marker);
}

// Unlike the pieces of addLayerPiece, this one is tied to no cell: mCell is not set here and no
// layer stack lists it.
void Board::addPortalMarker(CandyAndTargetID kind, const Vec2& position) {
    if (mSpawnManager == nullptr) {
        return;
    }
    CandySprite* marker = mSpawnManager->candySpriteSafeRetain(kind, this);
    if (marker == nullptr) {
        return;
    }
    marker->setPosition(position);
    mMarkLayer->addChild(marker);
}

// Puts a piece on top of a cell and ties the two together: the piece points to the cell, and the
// cell's stack lists the piece. It reads cell.mPosition, so rankColumns must have run. Returns
// null if there is no spawner or it has no piece to give.
CandySprite* Board::addLayerPiece(Cell& cell, CandyAndTargetID kind, engine::Node* layer) {
    if (mSpawnManager == nullptr) {
        return nullptr;
    }
    CandySprite* piece = mSpawnManager->spawnCandySprite(kind, this, 1);
    if (piece == nullptr) {
        return nullptr;
    }
    piece->setPosition(cell.mPosition);
    fitToCell(piece);
    piece->mCell = &cell;
    layer->addChild(piece);
    cell.mLayers->push_back(piece);
    return piece;
}

void Board::fitToCell(engine::Node* node) const {
    const engine::Size& content = node->getContentSize();
    // A picture that failed to load has no size; leave it unscaled rather than infinite.
    if (content.width > 0 && content.height > 0) {
        // Width and height are fitted separately, so a picture that is not square gets stretched:
        // 100 x 80 on a cell of 80 is scaled by 0.8 and 1.0. shakeCandies reads these scales back
        // to restore a piece after its flight.
        node->setScale(mCellSize.width / content.width, mCellSize.height / content.height);
    }
}

void Board::initFill() {
    setBorders();
    for (int row = 0; row < mRows; ++row) {
        for (int col = 0; col < mCols; ++col) {
            const Cell& cell = mCells[row][col];
            if (cell.mIsVoid) {
                continue;
            }
            int kind = cell.mCandyType;
            // A cell for which the level names no piece gets one drawn by the level's own
            // generator.
            if (kind == CandyNone) {
                kind = mLevel->generateNewColor();
            }
            CandySprite* candy = addNewCandy(row, col, static_cast<CandyAndTargetID>(kind),
                                             mLevel->mCells[row][col].mCandyParam, 1);
            if (candy == nullptr) {
                continue;
            }
            candy->mBoard = this;
            candy->setPropagating(false);
            // Makers placed by the first fill are also kept in a list of their own, so they can be
            // reached without a search of the grid.
            if (kind == CandyFrozenMaker) {
                mFrozenMakers.add(candy);
            }
        }
    }
    // The first fill goes through the same state as the end of a reshuffle, not straight to idle.
    setState(StateSettle);
}

// Puts a new piece on a cell and removes the one that stood there. The range test covers the fixed
// grid, not the level's size, and void cells are not refused, so the caller has to choose a cell
// that is in use. Callers must expect null.
CandySprite* Board::addNewCandy(int row, int col, CandyAndTargetID kind, int param, int facing) {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols || mSpawnManager == nullptr) {
        return nullptr;
    }
    if (CandyKind::isLayer(kind)) {
        engine::log(
            "%s: level %d: row %d, column %d: a lock or paper piece (%d) cannot stand on a cell;"
            " a plain piece is dealt instead",
            LevelManager::kLevelFile, mLevel != nullptr ? mLevel->mLevelNumber : 0, row, col,
            static_cast<int>(kind));
        kind = static_cast<CandyAndTargetID>(mLevel != nullptr ? mLevel->generateNewColor() : 1);
    }
    Cell& cell = mCells[row][col];
    if (cell.mCandy != nullptr) {
        CandySprite* old = cell.mCandy;
        // The cell lets go of the old piece first, then its movement ends and it leaves its layer.
        // It is retired last, when it is no longer shown.
        cell.clear();
        old->stopMoving();
        old->removeFromParentAndCleanup(true);
        retirePiece(old);
    }
    CandySprite* candy = mSpawnManager->spawnCandySprite(kind, this, facing);
    // The old piece has already been removed at this point, so a null result does not mean that
    // the cell is unchanged.
    if (candy == nullptr) {
        return nullptr;
    }
    addChildCandy(candy);
    candy->setPosition(getCellPos(static_cast<float>(row), static_cast<float>(col)));
    fitToCell(candy);
    candy->mCell = &cell;
    // Piece and cell refer to each other, so mCell and the cell's own entry have to be set
    // together.
    cell.place(candy);
    candy->setCounter(param);
    return candy;
}

void Board::addChildCandy(CandySprite* candy) {
    if (candy == nullptr || mCandyLayer == nullptr) {
        return;
    }
    // A piece that arrives during a whole-board animation is blurred like the rest. It must be in
    // mBlurredCandies too, because endBlur makes only listed pieces sharp again.
    if (mBlurMode) {
        setBlur(candy, true);
        mBlurredCandies.add(candy);
    }
    mCandyLayer->addChild(candy);
}

CandySprite* Board::getReservedCandy(int row, int col) {
    (void)row;
    (void)col;
    return nullptr;
}

// Gives the centre of a cell. Rows count downward while y grows upward, hence the minus: with the
// origin at (-160, 80) and cells of 80, row 1, column 2 is (0, 0). Rows outside the grid are
// allowed, and the drop markers and score labels use row -1.
Vec2 Board::getCellPos(float row, float col) const {
    return Vec2(mOrigin.x + mCellSize.width * col, mOrigin.y - mCellSize.height * row);
}

Cell* Board::getTouchCell(float x, float y) {
    // Until computeGeometry has run there may be no cell size to divide by.
    if (mCellSize.width <= 0 || mCellSize.height <= 0) {
        return nullptr;
    }
    // The reverse of getCellPos. That one gives centres, so half a cell is added to make whole
    // numbers fall on cell edges. With the origin at x = -160 and cells of 80, x = -130 gives
    // 0.875, column 0, and x = -110 gives 1.125, column 1.
    float row = (mOrigin.y - y) / mCellSize.height + 0.5f;
    float col = (x - mOrigin.x) / mCellSize.width + 0.5f;
    // Truncation toward zero: anything above -1 becomes row (column) 0. The range test
    // comes first so that no far-off or non-finite value is ever converted.
    if (!(row > -1 && row < mRows && col > -1 && col < mCols)) {
        return nullptr;
    }
    Cell& cell = mCells[static_cast<int>(row)][static_cast<int>(col)];
    return cell.mIsVoid ? nullptr : &cell;
}

Vec2 Board::touchPosToCellPos(float x, float y) {
    (void)x;
    (void)y;
    return Vec2::ZERO;
}

// Follows the button's own state, so the button must have been switched before this call. A null
// button clears the pointer alone and leaves mBoosterSelected as it was.
void Board::setCurrentBooster(BoosterButton* button) {
    if (button == nullptr) {
        mCurrentBooster = nullptr;
        return;
    }
    if (button->isSelected()) {
        mCurrentBooster = button;
        mBoosterSelected = true;
    } else {
        mCurrentBooster = nullptr;
        mBoosterSelected = false;
    }
}

void Board::preloadResources() {}
