/*
 * Checks how a cell is decoded from its two level numbers and how it passes blasts on to what it
 * holds. A test usually decodes a cell, hangs recorders on its layer stack or sets one as its
 * candy, fires a blast, then reads which reasons the recorders logged. Direct blasts go to the top
 * of the stack, while neighbour blasts go to the candy and depend on the cell's decoded kind. The
 * recorders are locals, so neither a cell nor its stack may own or delete them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level/CandyAndTargetID.h"
#include "game/level/Cell.h"
#include "game/level/CellPiece.h"

// This suite links only the level data, so it supplies its own piece: a recorder of what
// the cell asks of it. (The game links the real CandySprite instead.)
class CandySprite : public CellPiece {
public:
    explicit CandySprite(bool byNeighbor = true, bool explodeResult = true)
        : mByNeighbor(byNeighbor), mExplodeResult(explodeResult) {}

    // After one call the piece counts as dying, so a later neighbour blast passes it by until a
    // test resets mExploding. The returned value is set separately, because it decides whether a
    // layer leaves the stack.
    bool explode(ExplosionReason reason) override {
        mReasons.push_back(reason);
        mExploding = true;
        return mExplodeResult;
    }
    bool isExplodableByNeighbor() override { return mByNeighbor; }
    bool getPropagating() override { return mPropagating; }
    void setPropagating(bool p) override { mPropagating = p; }
    bool isDying() const override { return mExploding; }
    int getKind() const override { return mKind; }

    // Matters only where a cell copies the kind from its piece. The neighbour tests set the kind
    // through the decoded piece value instead.
    int mKind = CandyColor + 1;
    bool mByNeighbor;
    bool mExplodeResult;
    bool mPropagating = false;
    bool mExploding = false;
    std::vector<ExplosionReason> mReasons;
};

// Stays outside the unnamed namespace so that other units can link to it. Converting to the base
// pointer needs the full class definition, which only this suite's own CandySprite provides here.
CellPiece* asCellPiece(CandySprite* piece) {
    return piece;
}

namespace {

// The place is fixed at row 2, column 3, and tests compare against it. Tests that need other
// coordinates call initWithValue themselves.
Cell decoded(int cellValue, int pieceValue) {
    Cell cell;
    cell.initWithValue(2, 3, cellValue, pieceValue);
    return cell;
}

}  // namespace

TEST(CellTest, InitResetsPlaceAndMakesALayerList) {
    Cell cell;
    // Spoils two fields first, so the checks below prove that init resets them rather than finding
    // untouched defaults.
    cell.mRow = 4;
    cell.mFrozenFacing = 3;
    ASSERT_TRUE(cell.init());
    EXPECT_EQ(cell.mRow, -1);
    EXPECT_EQ(cell.mCol, -1);
    EXPECT_EQ(cell.mFrozenFacing, 1);
    ASSERT_NE(cell.mLayers, nullptr);
    EXPECT_TRUE(cell.mLayers->empty());
    EXPECT_GE(cell.mLayers->capacity(), 5u);
}

struct CellValueCase {
    int value;
    bool isVoid;
    bool entryMark;
    bool exitMark;
    int portalIn;
    int portalOut;
};

// The last digit holds the flags, the two before it the exit portal, and the rest the entrance
// portal. So 4034 splits into 4, 03 and 4: entrance 4, exit 3 and the drop exit mark. In 12345 the
// final 5 sets no flag.
TEST(CellTest, DecodesCellValues) {
    const CellValueCase cases[] = {
        {0, false, false, false, 0, 0},
        {1, true, false, false, 0, 0},
        {3, false, true, false, 0, 0},
        {4, false, false, true, 0, 0},
        {4034, false, false, true, 4, 3},
        {4031, true, false, false, 0, 0},   // void: portal digits ignored
        {20, false, false, false, 0, 2},    // exit 2
        {2000, false, false, false, 2, 0},  // entrance 2
        {12345, false, false, false, 12, 34},
        {991, true, false, false, 0, 0},
    };
    for (const CellValueCase& c : cases) {
        Cell cell = decoded(c.value, 1);
        EXPECT_EQ(cell.mIsVoid, c.isVoid) << c.value;
        EXPECT_EQ(cell.mDropEntryMark, c.entryMark) << c.value;
        EXPECT_EQ(cell.mDropExitMark, c.exitMark) << c.value;
        EXPECT_EQ(cell.mPortalIn, c.portalIn) << c.value;
        EXPECT_EQ(cell.mPortalOut, c.portalOut) << c.value;
        EXPECT_EQ(cell.mCellValue, c.value) << c.value;
        EXPECT_EQ(cell.mRow, 2);
        EXPECT_EQ(cell.mCol, 3);
    }
}

// Both values carry the same portal digits, so a decoder that merely skipped them for a void cell
// would leave 4 and 3 behind from the first call.
TEST(CellTest, RedecodingAVoidCellClearsOldMarkersAndPortals) {
    Cell cell;
    cell.initWithValue(0, 0, 4034, 0);
    cell.initWithValue(0, 0, 4031, 0);
    EXPECT_TRUE(cell.mIsVoid);
    EXPECT_FALSE(cell.mDropExitMark);
    EXPECT_EQ(cell.mPortalIn, 0);
    EXPECT_EQ(cell.mPortalOut, 0);
}

struct PieceValueCase {
    int value;
    int kind;
    int param;
    bool locked;
    int paper;
    int blockCount;
};

// The last three digits are the kind, and the thousands digit divided by three, rounded down, is
// the paper count: 8 gives 2, 9 gives 3. A 1 or a 9 in the ten-thousands place locks the cell, and
// what stands above is the parameter, so 1200083 is kind 83 with 12.
TEST(CellTest, DecodesPieceValues) {
    const PieceValueCase cases[] = {
        {0, 0, 0, false, 0, 0},                                  // random colour at fill time
        {113002, 2, 1, true, 1, 1},                              // digits 1 1 3 0 0 2
        {5, 5, 0, false, 0, 0},      {2001, 1, 0, false, 0, 0},  // thousands digit 2: no paper yet
        {3001, 1, 0, false, 1, 0},   {5001, 1, 0, false, 1, 0},      {6001, 1, 0, false, 2, 0},
        {8001, 1, 0, false, 2, 0},   {9001, 1, 0, false, 3, 0},      {10001, 1, 0, true, 0, 1},
        {90001, 1, 0, true, 0, 1},   {122, 122, 0, false, 0, 1},      // chocolate holds its piece
        {10126, 126, 0, true, 0, 2},                                  // locked chocolate
        {127, 127, 0, false, 0, 0},  {1200083, 83, 12, false, 0, 0},  // time bomb with 12 moves
    };
    for (const PieceValueCase& c : cases) {
        Cell cell = decoded(0, c.value);
        EXPECT_EQ(cell.mCandyType, c.kind) << c.value;
        EXPECT_EQ(cell.mCandyParam, c.param) << c.value;
        EXPECT_EQ(cell.mIsLocked, c.locked) << c.value;
        EXPECT_EQ(cell.mPaperLayers, c.paper) << c.value;
        // Locks and chocolate add up here, as 10126 gives 2, but paper does not count: 9001 has
        // three layers and a block count of 0.
        EXPECT_EQ(cell.mBlockCount, c.blockCount) << c.value;
    }
}

TEST(CellTest, NeighboursAreOrthogonalOnly) {
    Cell center = decoded(0, 0);  // (2, 3)
    auto at = [](int row, int col) {
        Cell c;
        c.initWithValue(row, col, 0, 0);
        return c;
    };
    Cell up = at(1, 3), down = at(3, 3), left = at(2, 2), right = at(2, 4);
    // The last one is a separate object at the centre's own coordinates, so it shows that distance
    // zero is refused by position and not just by comparing pointers.
    Cell diagonal = at(1, 2), far = at(2, 5), same = at(2, 3);
    EXPECT_TRUE(center.isNeighbor(&up));
    EXPECT_TRUE(center.isNeighbor(&down));
    EXPECT_TRUE(center.isNeighbor(&left));
    EXPECT_TRUE(center.isNeighbor(&right));
    EXPECT_FALSE(center.isNeighbor(&diagonal));
    EXPECT_FALSE(center.isNeighbor(&far));
    EXPECT_FALSE(center.isNeighbor(&same));
    EXPECT_FALSE(center.isNeighbor(&center));
    EXPECT_FALSE(center.isNeighbor(nullptr));
}

// Copying a cell copies its handle to the list, not the list, so a layer pushed through one copy
// shows up in the other.
TEST(CellTest, CopiesShareTheLayerStack) {
    Cell levelCell = decoded(0, 3001);
    Cell boardCell = levelCell;
    CandySprite paper;
    boardCell.mLayers->push_back(&paper);
    EXPECT_EQ(levelCell.mLayers->size(), 1u);
}

TEST(CellTest, CandyExplosionHitsTheTopLayerUntilItGivesWay) {
    Cell cell = decoded(0, 6001);  // two paper layers
    CandySprite paper(false, false);
    cell.mLayers->push_back(&paper);

    EXPECT_FALSE(cell.onCandyExplosion(ReasonBlast));
    EXPECT_EQ(cell.mLayers->size(), 1u) << "a layer that reports no hit stays";
    // The same paper is hit again without resetting mExploding, so this path must not skip a layer
    // for being dying.
    paper.mExplodeResult = true;
    EXPECT_TRUE(cell.onCandyExplosion(ReasonSpecial));
    EXPECT_TRUE(cell.mLayers->empty());
    EXPECT_EQ(paper.mReasons, (std::vector<ExplosionReason>{ReasonBlast, ReasonSpecial}));
}

TEST(CellTest, LockIsHitBeforePaper) {
    Cell cell = decoded(0, 13001);  // locked, one paper layer
    CandySprite paper;
    CandySprite lock;
    cell.mLayers->push_back(&paper);
    // Pushed last, so it is the top of the stack. One blast removes one layer, and the paper below
    // only becomes the next target.
    cell.mLayers->push_back(&lock);
    EXPECT_TRUE(cell.onCandyExplosion(ReasonBlast));
    EXPECT_EQ(lock.mReasons.size(), 1u);
    EXPECT_TRUE(paper.mReasons.empty());
    ASSERT_EQ(cell.mLayers->size(), 1u);
    EXPECT_EQ(cell.mLayers->back(), &paper);
}

TEST(CellTest, CandyExplosionWithoutCoverDoesNothing) {
    Cell bare = decoded(0, 1);
    CandySprite stray;
    bare.mLayers->push_back(&stray);  // a stack entry without paper or lock is not hit
    EXPECT_FALSE(bare.onCandyExplosion(ReasonBlast));
    EXPECT_TRUE(stray.mReasons.empty());

    // The cover is decoded but no layer was pushed, so the stack must be tested for empty before
    // its top is read.
    Cell coveredButEmpty = decoded(0, 3001);
    EXPECT_FALSE(coveredButEmpty.onCandyExplosion(ReasonBlast));
}

struct NeighborCase {
    int pieceKind;
    int blastedKind;
    bool reacts;
};

// In the coloured kinds listed, the last digit is the colour: 72 answers to 2 but not 5, and 113
// to 3 but not 6. The blasted kind is reduced to its colour too, so 31 counts as 1.
TEST(CellTest, ColouredObstaclesReactOnlyToTheirColour) {
    const NeighborCase cases[] = {
        {61, 1, true},   // red mushroom, red blast
        {61, 3, false},  // red mushroom, blue blast
        {61, 31, true},  // a marked red piece is red too
        {72, 2, true},  {72, 5, false},  {94, 4, true},  {94, 1, false},
        {113, 3, true}, {113, 6, false}, {136, 3, true},  // a piggy reacts to any blast
        {122, 4, true},                                   // plain chocolate too
        {1, 2, true},                                     // colour does not matter for other kinds
    };
    for (const NeighborCase& c : cases) {
        Cell cell = decoded(0, c.pieceKind);
        CandySprite piece;
        cell.mCandy = &piece;
        cell.onNeighborCandyExplosion(c.blastedKind);
        EXPECT_EQ(piece.mReasons.size(), c.reacts ? 1u : 0u)
            << c.pieceKind << " next to " << c.blastedKind;
        if (c.reacts) {
            EXPECT_EQ(piece.mReasons[0], ReasonNeighbor);
            EXPECT_TRUE(piece.mPropagating);
        }
    }
}

TEST(CellTest, NeighbourBlastSkipsLockedCellsAndUnwillingPieces) {
    // Kind 136 reacts to any blast when unlocked, so the silence here can only come from the lock.
    Cell locked = decoded(0, 10136);
    CandySprite inLock;
    locked.mCandy = &inLock;
    locked.onNeighborCandyExplosion(1);
    EXPECT_TRUE(inLock.mReasons.empty());

    Cell empty = decoded(0, 136);
    empty.onNeighborCandyExplosion(1);  // no piece: nothing to call

    Cell stubborn = decoded(0, 1);
    CandySprite notByNeighbor(false);
    stubborn.mCandy = &notByNeighbor;
    stubborn.onNeighborCandyExplosion(1);
    EXPECT_TRUE(notByNeighbor.mReasons.empty());
    // A refusing piece must not be marked either, since the mark would block later hits in the
    // same turn.
    EXPECT_FALSE(notByNeighbor.mPropagating);

    Cell dying = decoded(0, 136);
    CandySprite alreadyDying;
    alreadyDying.mExploding = true;
    dying.mCandy = &alreadyDying;
    dying.onNeighborCandyExplosion(1);
    EXPECT_TRUE(alreadyDying.mReasons.empty());
}

TEST(CellTest, APieceIsHitOncePerTurnByNeighbours) {
    Cell cell = decoded(0, 136);
    CandySprite piggy;
    cell.mCandy = &piggy;
    cell.onNeighborCandyExplosion(1);
    // Without this reset the dying check would stop the next blast, and the test would no longer
    // show that the propagating mark does.
    piggy.mExploding = false;  // a piggy survives a hit and steps down instead
    cell.onNeighborCandyExplosion(2);
    EXPECT_EQ(piggy.mReasons.size(), 1u);
    piggy.setPropagating(false);  // next turn
    cell.onNeighborCandyExplosion(2);
    EXPECT_EQ(piggy.mReasons.size(), 2u);
}

// All these cells sit at the same coordinates, so the walk has to follow the four links and not
// compute places. The blast carries the centre's decoded kind, and the centre needs no piece of
// its own.
TEST(CellTest, PropagatesUpLeftDownRightWithItsOwnKind) {
    Cell center = decoded(0, 2);
    Cell up = decoded(0, 62), left = decoded(0, 63), down = decoded(0, 136), right = decoded(0, 62);
    center.mUp = &up;
    center.mLeft = &left;
    center.mDown = &down;
    center.mRight = &right;

    std::vector<char> order;
    // Each piece's own log cannot show the order between pieces, so all four write their letter to
    // one shared list.
    struct Recorder : CandySprite {
        Recorder(std::vector<char>& log, char name) : mLog(log), mName(name) {}
        bool explode(ExplosionReason r) override {
            mLog.push_back(mName);
            return CandySprite::explode(r);
        }
        std::vector<char>& mLog;
        char mName;
    };
    Recorder pu(order, 'u'), pl(order, 'l'), pd(order, 'd'), pr(order, 'r');
    up.mCandy = &pu;
    left.mCandy = &pl;
    down.mCandy = &pd;
    right.mCandy = &pr;

    center.propagateToNeighbors();
    // The colour-3 mushroom on the left ignores a colour-2 blast.
    EXPECT_EQ(order, (std::vector<char>{'u', 'd', 'r'}));

    Cell edge = decoded(0, 2);  // no neighbours at all: nothing to visit
    edge.propagateToNeighbors();
}

TEST(CellTest, PlaceAndClearKeepTheCellKindThatOfItsPiece) {
    // A level candle (145) whose piece stands as a whole candle (177).
    Cell cell = decoded(0, CandyCandle);
    ASSERT_EQ(cell.mCandyType, CandyCandle);
    CandySprite candle;
    candle.mKind = CandyCandleStage2;
    cell.place(&candle);
    EXPECT_EQ(cell.mCandy, &candle);
    EXPECT_EQ(cell.mCandyType, CandyCandleStage2);
    // The cell stores its own copy of the kind, so a piece that changes stage leaves it stale
    // until syncKind reads it again.
    candle.mKind = CandyCandleStage1;
    cell.syncKind();
    EXPECT_EQ(cell.mCandyType, CandyCandleStage1);
    cell.clear();
    EXPECT_EQ(cell.mCandy, nullptr);
    EXPECT_EQ(cell.mCandyType, CandyNone);
}
