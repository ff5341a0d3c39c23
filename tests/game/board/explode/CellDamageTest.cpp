// What destroying a piece does to its cell and its neighbours, by reason.
#include <gtest/gtest.h>

#include "game/pieces/CandySprite.h"
#include "tests/game/board/explode/ExplodeFixture.h"

namespace explodetest {
namespace {

using CellDamageTest = ExplodeTest;

// Piece value 3000 + kind puts one paper layer under the piece.
constexpr int kPaper = 3000;

// One row of the table: `kind` is the piece lying on the paper, and `paperHit` says whether the
// blast must take the paper too. The piece itself dies in every case.
struct LayerCase {
    ExplosionReason reason;
    int kind;
    bool paperHit;
};

TEST_F(CellDamageTest, OnlyTapsSweepsAndSpecialsOverColourPiecesHitTheCellsLayers) {
    const LayerCase cases[] = {
        {ReasonBlast, 3, true},
        {ReasonRubicSweep, 3, true},
        {ReasonSpecial, 3, true},
        {ReasonSpecial, 43, true},
        {ReasonSpecial, CandyChoco1, false},
        {ReasonNeighbor, 3, false},
        {ReasonBoosterSingle, 3, false},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reason " << c.reason << ", kind " << c.kind);
        // The sum sets paper and piece together: 3000 + 43 = 3043 is a kind 43 piece over one
        // layer.
        build(1, 2, {{kPaper + c.kind, 1}});
        ASSERT_EQ(cell(0, 0).mLayers->size(), 1u);
        // Both pointers are taken before the blast, since a hit empties the layer list and the
        // paper could not be looked up afterwards.
        CandySprite* paper = cell(0, 0).mLayers->back();
        CandySprite* piece = at(0, 0);
        mBoard->explodeCandy(piece, c.reason, ConvertNone, nullptr);
        EXPECT_EQ(paper->mExploding, c.paperHit);
        EXPECT_EQ(cell(0, 0).mLayers->empty(), c.paperHit);
        EXPECT_TRUE(piece->mDead);
        restart();
    }
}

TEST_F(CellDamageTest, OnlyATappedPieceDamagesItsNeighbours) {
    for (ExplosionReason reason : {ReasonBlast, ReasonSpecial, ReasonRubicSweep}) {
        SCOPED_TRACE(static_cast<int>(reason));
        // The three CandyChoco1 pieces are the left, right and lower neighbours of (0, 1); row 0
        // has nothing above it. A neighbour that was hit shows it by leaving its cell empty.
        build(2, 3, {{CandyChoco1, 2, CandyChoco1}, {4, CandyChoco1, 4}});
        mBoard->explodeCandy(at(0, 1), reason, ConvertNone, nullptr);
        const bool hit = reason == ReasonBlast;
        for (Place p : {Place(0, 0), Place(0, 2), Place(1, 1)}) {
            EXPECT_EQ(at(p.first, p.second) == nullptr, hit);
        }
        restart();
    }
}

TEST_F(CellDamageTest, DeadOrExplodingPiecesAreNotHitAgain) {
    build(1, 2, {{kPaper + 3, 1}});
    CandySprite* piece = at(0, 0);
    // Set by hand, as if an explosion had already begun: the call must then leave both the piece
    // and its paper alone.
    piece->mExploding = true;
    mBoard->explodeCandy(piece, ReasonBlast, ConvertNone, nullptr);
    EXPECT_FALSE(piece->mDead);
    EXPECT_EQ(cell(0, 0).mLayers->size(), 1u);
    EXPECT_FALSE(mBoard->explodeCandyByFunction(nullptr, ReasonBlast, ConvertNone, nullptr, 0));
    piece->mDead = true;
    EXPECT_FALSE(mBoard->explodeCandyByFunction(piece, ReasonSpecial, ConvertNone, nullptr, 0));
    // There is no result to check here; the call only has to return.
    mBoard->explodeCandy(nullptr, ReasonBlast, ConvertNone, nullptr);
}

TEST_F(CellDamageTest, PieceWithoutACellIsExplodedWithoutOne) {
    build(1, 2, {{CandyRocketH, 1}});
    CandySprite* rocket = at(0, 0);
    // The link is cut from both sides, cell to piece and piece to cell.
    cell(0, 0).mCandy = nullptr;
    cell(0, 0).mCandyType = CandyNone;
    rocket->mCell = nullptr;
    EXPECT_TRUE(mBoard->explodeCandyByFunction(rocket, ReasonSpecial, ConvertNone, nullptr, 0));
    EXPECT_TRUE(rocket->mDead);
    // Without a cell there is no row to blast.
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    EXPECT_NE(at(0, 1), nullptr);
}

}  // namespace
}  // namespace explodetest
