// Which class serves each kind, and the constant answers the board's rules ask of it.
#include <typeindex>
#include <typeinfo>

#include "game/pieces/BubbleCandySprite.h"
#include "game/pieces/BubbleMakerCandySprite.h"
#include "game/pieces/CandleCandySprite.h"
#include "game/pieces/ChairCandySprite.h"
#include "game/pieces/ChocoCandySprite.h"
#include "game/pieces/ColorCandySprite.h"
#include "game/pieces/ColorChairCandySprite.h"
#include "game/pieces/ColorChocoCandySprite.h"
#include "game/pieces/DropCandySprite.h"
#include "game/pieces/FrozenCandySprite.h"
#include "game/pieces/FrozenMakerCandySprite.h"
#include "game/pieces/GiftBoxCandySprite.h"
#include "game/pieces/GiftCandySprite.h"
#include "game/pieces/HatCandySprite.h"
#include "game/pieces/JewelCandySprite.h"
#include "game/pieces/MarkTopLevelCandySprite.h"
#include "game/pieces/MetalChocoCandySprite.h"
#include "game/pieces/MushRoomCandySprite.h"
#include "game/pieces/NelumboLikeCandySprite.h"
#include "game/pieces/NelumboMakerCandySprite.h"
#include "game/pieces/OctopusCandySprite.h"
#include "game/pieces/PiggyCandySprite.h"
#include "game/pieces/RotorBombCandySprite.h"
#include "game/pieces/RubicCandySprite.h"
#include "game/pieces/SpiderCandySprite.h"
#include "game/pieces/SwapPiggyCandySprite.h"
#include "game/pieces/TimebombCandySprite.h"
#include "game/pieces/TreeBoxCandySprite.h"
#include "game/pieces/TreeBoxMakerCandySprite.h"
#include "game/pieces/WiredCandySprite.h"
#include "tests/game/pieces/PieceFixture.h"

namespace {

// Checks the catalogue of pieces against a table that ties each range of kinds to a class number,
// a C++ class and five fixed answers. The table is walked twice, once from the kind through a
// spawned piece and once from the class number through createCandySprite, so both ways of making a
// piece have to agree. Types are compared by typeid, which demands the exact class and not just a
// descendant. The remaining tests cover what a row cannot say: kinds outside the table, portal
// markers, reference counts, facing, scale, hits on dead pieces and the backed picture. The order
// of props must match the order in which expectProps reads them.
struct ClassRow {
    int firstKind;
    int lastKind;
    int classNumber;
    std::type_index type;
    // By neighbour, fixed, explodable, movable, effective to neighbours.
    bool props[5];
};

// Turns a class name into its type_index, so that a row can be written on one line. The five flags
// are constants 0 or 1, which a braced bool array accepts without a narrowing error.
#define ROW(first, last, number, Class, a, b, c, d, e) \
    ClassRow {                                         \
        first, last, number, typeid(Class), {          \
            a, b, c, d, e                              \
        }                                              \
    }

// To read a row, take kinds 122 to 126: class 5, hit by neighbours and fixed, but not explodable,
// not movable and without effect on neighbours. Class 26 needs two rows because its kinds, 145 and
// 176 to 177, are not adjacent. A new kind or class needs a row here to be covered by the table
// tests.
const ClassRow kCatalogue[] = {
    ROW(1, 46, 0, ColorCandySprite, 0, 0, 1, 1, 1),
    ROW(117, 119, 1, RotorBombCandySprite, 0, 0, 1, 1, 1),
    ROW(51, 56, 2, RubicCandySprite, 0, 0, 1, 1, 1),
    ROW(127, 134, 3, DropCandySprite, 0, 0, 0, 1, 0),
    ROW(150, 150, 4, NelumboLikeCandySprite, 1, 0, 1, 1, 0),
    ROW(122, 126, 5, ChocoCandySprite, 1, 1, 0, 0, 0),
    ROW(156, 156, 6, BubbleCandySprite, 0, 1, 1, 0, 0),
    ROW(155, 155, 7, WiredCandySprite, 0, 1, 1, 0, 0),
    ROW(120, 121, 8, TreeBoxCandySprite, 1, 1, 0, 1, 0),
    ROW(61, 66, 9, MushRoomCandySprite, 1, 0, 0, 1, 0),
    ROW(71, 76, 10, ColorChocoCandySprite, 1, 1, 0, 0, 0),
    ROW(81, 86, 11, TimebombCandySprite, 0, 0, 1, 1, 1),
    ROW(149, 149, 12, MetalChocoCandySprite, 0, 1, 0, 0, 0),
    ROW(101, 106, 13, JewelCandySprite, 0, 0, 1, 1, 1),
    ROW(111, 116, 14, HatCandySprite, 1, 0, 0, 1, 0),
    ROW(91, 96, 15, ColorChairCandySprite, 1, 1, 0, 0, 0),
    ROW(143, 143, 16, BubbleMakerCandySprite, 1, 1, 0, 0, 0),
    ROW(146, 146, 17, TreeBoxMakerCandySprite, 1, 1, 0, 0, 0),
    ROW(172, 172, 18, FrozenCandySprite, 1, 1, 0, 0, 0),
    ROW(171, 171, 19, FrozenMakerCandySprite, 0, 1, 0, 0, 0),
    ROW(139, 140, 20, SpiderCandySprite, 0, 0, 1, 1, 0),
    ROW(136, 138, 21, PiggyCandySprite, 0, 0, 0, 1, 0),
    ROW(157, 157, 22, SwapPiggyCandySprite, 0, 0, 0, 1, 0),
    ROW(152, 152, 23, GiftCandySprite, 0, 1, 0, 0, 0),
    ROW(135, 135, 24, ChairCandySprite, 1, 1, 0, 0, 0),
    ROW(142, 142, 25, NelumboMakerCandySprite, 1, 1, 0, 0, 0),
    ROW(176, 177, 26, CandleCandySprite, 1, 1, 1, 1, 0),
    ROW(145, 145, 26, CandleCandySprite, 1, 1, 1, 1, 0),
    ROW(144, 144, 27, OctopusCandySprite, 0, 1, 0, 1, 0),
    ROW(203, 203, 28, GiftBoxCandySprite, 0, 0, 1, 1, 0),
    ROW(204, 204, 29, MarkTopLevelCandySprite, 0, 0, 1, 1, 0),
};

#undef ROW

// Taking the array by reference keeps its length in the type, so passing anything but five answers
// fails to compile. EXPECT lets all five be reported for one kind instead of stopping at the first
// mismatch.
void expectProps(CandySprite* piece, const bool (&props)[5], int kind) {
    EXPECT_EQ(piece->isExplodableByNeighbor(), props[0]) << "kind " << kind;
    EXPECT_EQ(piece->isFixed(), props[1]) << "kind " << kind;
    EXPECT_EQ(piece->isExplodable(), props[2]) << "kind " << kind;
    EXPECT_EQ(piece->isMovable(), props[3]) << "kind " << kind;
    EXPECT_EQ(piece->isEffectiveToNeighbors(), props[4]) << "kind " << kind;
}

class CatalogueTest : public PieceFixture {};

TEST_F(CatalogueTest, EveryKindGetsItsClassAndItsAnswers) {
    for (const ClassRow& row : kCatalogue) {
        for (int kind = row.firstKind; kind <= row.lastKind; ++kind) {
            // Only the colour row spans gaps. Of 1 to 46 it keeps the kinds ending in 1 to 6, so
            // 11 to 16 are tested and 17 to 20 skipped. The class number is part of the test
            // because other rows hold real kinds with such endings, for example 149 and 120.
            if (row.classNumber == 0 && (kind % 10 == 0 || kind % 10 > 6)) {
                continue;  // the gaps between the colour families; checked below
            }
            EXPECT_EQ(SpawnManager::getCandyClassNumber(kind), row.classNumber) << kind;
            CandySprite* piece = spawnLoose(kind);
            ASSERT_NE(piece, nullptr) << kind;
            // Dereferencing inside typeid gives the type of the actual object, not of the pointer.
            // On a null pointer it would throw, hence the assertion before it.
            EXPECT_EQ(std::type_index(typeid(*piece)), row.type) << "kind " << kind;
            expectProps(piece, row.props, kind);
        }
    }
}

TEST_F(CatalogueTest, ClassNumbersBuildTheirClasses) {
    for (const ClassRow& row : kCatalogue) {
        // Class 26 appears in two rows and is simply built twice. The RefPtr adds one reference of
        // its own, which is one of the two counted below.
        engine::RefPtr<CandySprite> piece(
            SpawnManager::getInstance()->createCandySprite(row.classNumber));
        ASSERT_TRUE(piece) << row.classNumber;
        EXPECT_EQ(std::type_index(typeid(*piece)), row.type) << row.classNumber;
        // Only the engine's deferred release: the caller owns nothing yet.
        EXPECT_EQ(piece->getReferenceCount(), 2u);
        // Building by class number picks only the class. The piece has no kind until a spawn gives
        // it one, so code that calls createCandySprite directly has to set it.
        EXPECT_EQ(piece->mType, CandyNone);
    }
    // The valid numbers run from 0 to kClassCount - 1. These two calls sit just outside each end
    // and must give null, not a default piece.
    EXPECT_EQ(SpawnManager::getInstance()->createCandySprite(-1), nullptr);
    EXPECT_EQ(SpawnManager::getInstance()->createCandySprite(SpawnManager::kClassCount), nullptr);
}

TEST_F(CatalogueTest, KindsWithoutAClassArePlainColourPieces) {
    for (int kind :
         {0, 7, 10, 47, 141, 147, 148, 151, 153, 154, 158, 159, 173, 174, 199, 250, -3}) {
        // Class 0 is also the fallback, so a result of 0 does not prove that the kind is a known
        // colour. Even -3 and 250 end up here.
        EXPECT_EQ(SpawnManager::getCandyClassNumber(kind), 0) << kind;
        CandySprite* piece = spawnLoose(kind);
        ASSERT_NE(piece, nullptr) << kind;
        EXPECT_NE(dynamic_cast<ColorCandySprite*>(piece), nullptr) << kind;
        // The unknown kind is stored as it came and is not replaced by a valid colour.
        EXPECT_EQ(piece->mType, kind);
        const bool colourAnswers[5] = {false, false, true, true, true};
        expectProps(piece, colourAnswers, kind);
    }
}

TEST_F(CatalogueTest, PortalMarkersArePlainPiecesWhateverTheKind) {
    // Kinds 1 and 172 have classes of their own in the table. They are included to show that a
    // marker ignores the table.
    for (int kind : {201, 202, 1, 172}) {
        CandySprite* marker = SpawnManager::getInstance()->candySpriteSafeRetain(
            static_cast<CandyAndTargetID>(kind), nullptr);
        ASSERT_NE(marker, nullptr);
        // The marker arrives with a reference the caller has to give back. mLoose takes hold of it
        // first, so the release that follows cannot be the one that destroys it.
        mLoose.emplace_back(marker);
        marker->release();
        EXPECT_EQ(std::type_index(typeid(*marker)), std::type_index(typeid(CandySprite)));
        EXPECT_EQ(marker->mType, kind);
        // A marker differs from a colour piece only in the last answer: it has no effect on its
        // neighbours.
        const bool plainAnswers[5] = {false, false, true, true, false};
        expectProps(marker, plainAnswers, kind);
    }
}

TEST_F(CatalogueTest, ASpawnedPieceIsReadyAndCarriesTheBoardsReference) {
    Board* board = makeBoard3x3({});
    ASSERT_NE(board, nullptr);
    CandySprite* piece = spawn(CandyColor + 3, board, 1);
    ASSERT_NE(piece, nullptr);
    // Keeps the piece readable after the board is gone; the last check depends on it.
    engine::RefPtr<CandySprite> hold(piece);
    EXPECT_EQ(piece->mType, CandyColor + 3);
    EXPECT_EQ(piece->mBoard, board);
    EXPECT_EQ(piece->getRotation(), 0);
    EXPECT_TRUE(piece->isVisible());
    EXPECT_EQ(piece->getParent(), nullptr);
    EXPECT_EQ(piece->mCell, nullptr);
    EXPECT_EQ(piece->mAnimType, AnimDie);
    EXPECT_FALSE(piece->mExploding || piece->mDead || piece->mMoving || piece->mPropagating);
    // Runs the deferred releases now, so that the count below shows lasting references only.
    // Without this the pending one would be counted too.
    engine::AutoreleasePool::getInstance().clear();
    // Ours and the board's, which the board drops when it goes.
    EXPECT_EQ(piece->getReferenceCount(), 2u);
    EXPECT_TRUE(board->getPieceKeeper().holds(piece));
    // The scene and the fixture both hold the board, so both have to let go before it can be
    // destroyed. From here on the local board pointer must not be used.
    mScene->removeChild(board);
    mBoard.reset();
    step();
    EXPECT_EQ(piece->getReferenceCount(), 1u);
}

TEST_F(CatalogueTest, OnlyAFrozenPieceTakesTheFacing) {
    EXPECT_EQ(spawnLoose(CandyFrozen, 4)->mFacing, 4);
    // A facing passed for any other kind is dropped and the piece keeps 1. The frozen maker, asked
    // for 3, shows that even the closely related kind does not take it.
    EXPECT_EQ(spawnLoose(CandyColor + 1, 4)->mFacing, 1);
    EXPECT_EQ(spawnLoose(CandyFrozenMaker, 3)->mFacing, 1);
}

// Kinds whose hit is always taken, and the plain pieces whose hit on a dead piece is not.
TEST_F(CatalogueTest, SomeKindsTakeEveryHitEvenWhenDead) {
    struct Case {
        int kind;
        bool takenWhenDead;
    };
    // Having a class of its own does not decide the answer: 101 and 203 have one, yet they refuse
    // a hit when dead just as the colour piece 1 does.
    const Case cases[] = {
        {61, true},  {71, true},  {149, true}, {172, true},  {152, true},
        {144, true}, {171, true}, {1, false},  {101, false}, {203, false},
    };
    for (const Case& c : cases) {
        CandySprite* piece = spawnLoose(c.kind);
        // Set by hand so that each piece meets explode already dead, without a real death changing
        // anything else first.
        piece->mDead = true;
        EXPECT_EQ(piece->explode(ReasonSpecial), c.takenWhenDead) << c.kind;
    }
}

TEST_F(CatalogueTest, TheFrozenMakerIgnoresEveryHit) {
    Board* board = makeBoard3x3({});
    ASSERT_NE(board, nullptr);
    CandySprite* maker = spawnLoose(CandyFrozenMaker);
    // With a board attached, a hit that got through would show in mExplodingCount, so the
    // unchanged count at the end means something.
    maker->mBoard = board;
    int exploding = board->mExplodingCount;
    for (ExplosionReason reason : {ReasonBlast, ReasonSpecial, ReasonNeighbor, ReasonTimeout}) {
        // True here means only that the hit is used up. Callers cannot conclude from it that the
        // piece exploded, as both flags stay false after all four reasons and after explodeSelf.
        EXPECT_TRUE(maker->explode(reason));
    }
    maker->explodeSelf(false, false);
    EXPECT_FALSE(maker->mExploding);
    EXPECT_FALSE(maker->mDead);
    EXPECT_EQ(board->mExplodingCount, exploding);
}

TEST_F(CatalogueTest, HittingAFrozenPieceStopsTheSpreadForTheTurn) {
    Board* board = makeBoard3x3({});
    ASSERT_NE(board, nullptr);
    // Cleared first, so that the true value found below can only come from this hit.
    board->mFrozenHitThisTurn = false;
    CandySprite* frozen = spawn(CandyFrozen, board, 1);
    // A spawned piece has no parent yet, so it is put on the candy layer by hand to die from where
    // a piece in play would stand.
    board->mCandyLayer->addChild(frozen);
    EXPECT_TRUE(frozen->explode(ReasonSpecial));
    EXPECT_TRUE(board->mFrozenHitThisTurn);
    EXPECT_TRUE(frozen->mDead);
}

TEST_F(CatalogueTest, BoxAndPaperAreDrawnAtTheirOwnScale) {
    // The scale is set while the piece is made, so code that animates these kinds has to return to
    // 0.9 or 1.2 and not to 1.
    EXPECT_FLOAT_EQ(spawnLoose(CandyTreeBox2)->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(spawnLoose(CandyTreeBox1)->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(spawnLoose(CandyBubble)->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(spawnLoose(CandyColor + 1)->getScale(), 1.0f);
}

TEST_F(CatalogueTest, OnlySomeKindsShowTheBackedForm) {
    struct Case {
        int kind;
        bool backed;
    };
    // Kinds with a sprite-frame picture, so that the backed form would add a child.
    const Case cases[] = {
        {CandyColor + 2, true},
        {CandyColorRubicMark + 5, true},
        {CandyGift, false},
        {CandyJewel + 1, false},
        {CandyChoco3, false},
        {CandyTreeBox1, false},
        {CandyMetalChoco, false},
        {CandyBubble, false},
        {CandyWire, true},
        {CandySpider2, false},
        {CandyColorChoco + 4, false},
        {CandyDrop6, false},
    };
    for (const Case& c : cases) {
        CandySprite* piece = spawnLoose(c.kind);
        // A frame piece has no children in its plain form, and the backed form adds exactly one.
        // The child count therefore tells the forms apart: 1 for CandyWire, 0 for CandyGift, which
        // stays plain although the backed form was asked for.
        piece->updateImage(true);
        EXPECT_EQ(piece->getChildrenCount(), c.backed ? 1u : 0u) << c.kind;
    }
}

}  // namespace
