// The base piece: explosion and death without a goal, what a death does to the cell, the
// neighbour rule, the picture and the maker's choice of cell.
#include "engine/layout/ActionTimeline.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "game/level/CandyKind.h"
#include "game/level/CandyTables.h"
#include "tests/game/pieces/FakeGoalTracker.h"
#include "tests/game/pieces/PieceFixture.h"

namespace {

// Drives single pieces through hits, deaths, picture changes and maker searches, then reads the
// outcome from the cell, the board's layers, its explosion count and the piece's own flags. Most
// tests build a small board from a grid of kind numbers; others use a loose piece that stands in
// no cell. Pointers into the board are taken before the action, because a death empties the cell
// that led to them. Layouts have to be registered, and a goal tracker constructed, before the
// piece that needs them is built or hit. Game time moves on through run, so whatever is checked
// straight after explode happened within the call itself.
class CandySpriteTest : public PieceFixture {
protected:
    // Gives the cached frame itself, so a test can compare it with what a piece displays. Callers
    // assert that it is not null first, or a missing frame would make the comparison meaningless.
    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
};

// The explosion count and the number of front layer children are noted first and compared
// afterwards, which shows that the hit started neither a second death nor an effect.
TEST_F(CandySpriteTest, ExplodingADeadPieceOnlySetsTheFlag) {
    Board* board = makeBoard3x3({{1, 1, 1}, {1, 2, 1}, {1, 1, 1}});
    ASSERT_NE(board, nullptr);
    Cell& cell = board->mCells[1][1];
    CandySprite* piece = cell.mCandy;
    ASSERT_NE(piece, nullptr);
    // Setting the flag by hand skips the death itself, so the piece still stands in its cell and
    // on the candy layer, and any change seen below comes from explode alone.
    piece->mDead = true;
    int exploding = board->mExplodingCount;
    size_t effects = board->mFrontLayer->getChildrenCount();

    // The return value says whether the hit was taken. It is false here although mExploding still
    // becomes true, so the flag alone does not prove that a death began.
    EXPECT_FALSE(piece->explode(ReasonBlast));
    EXPECT_TRUE(piece->mExploding);
    EXPECT_EQ(board->mExplodingCount, exploding);
    EXPECT_EQ(board->mFrontLayer->getChildrenCount(), effects);
    EXPECT_EQ(cell.mCandy, piece);
    EXPECT_EQ(piece->getParent(), board->mCandyLayer);
}

TEST_F(CandySpriteTest, APieceNoGoalWantsLeavesAtOnceAndIsReleasedTwoSecondsLater) {
    Board* board = makeBoard3x3({{1, 1, 1}, {1, 2, 1}, {1, 1, 1}});
    ASSERT_NE(board, nullptr);
    // The goal wants another colour than the centre piece has, so there is no flight to a goal
    // icon and the piece can leave its parent within the explode call.
    FakeGoalTracker goals({{CandyColor + 3, 10, {0, 0}}});
    Cell& cell = board->mCells[1][1];
    // This reference keeps the piece alive after the board lets go of it. Without it the last
    // checks would read a destroyed object.
    engine::RefPtr<CandySprite> piece(cell.mCandy);
    ASSERT_TRUE(piece);
    int exploding = board->mExplodingCount;

    EXPECT_TRUE(piece->explode(ReasonSpecial));
    EXPECT_TRUE(piece->mDead);
    EXPECT_EQ(cell.mCandy, nullptr);
    EXPECT_EQ(cell.mCandyType, CandyNone);
    EXPECT_EQ(piece->getParent(), nullptr);
    // The count went up for the death and down again when it ended.
    EXPECT_EQ(board->mExplodingCount, exploding);
    EXPECT_TRUE(goals.arrivals.empty());

    // The two runs bracket the delay: after 1.9 seconds both references are still there, and after
    // 2.1 seconds in all the board's is gone.
    run(1.9f);
    EXPECT_EQ(piece->getReferenceCount(), 2u);  // ours and the board's
    run(0.2f);
    EXPECT_EQ(piece->getReferenceCount(), 1u);
    // A second explode finds the piece dead and does nothing.
    EXPECT_FALSE(piece->explode(ReasonSpecial));
}

TEST_F(CandySpriteTest, TheDeathEffectIsShownWhereThePieceStood) {
    // The layout has to be known before the explosion looks for it. The effect node carries the
    // layout's file name, which is how it is found on the front layer below.
    addLayout("efx_die_Candy_1_2.csb");
    Board* board = makeBoard3x3({{1, 1, 1}, {1, 2, 1}, {1, 1, 1}});
    ASSERT_NE(board, nullptr);
    CandySprite* piece = board->mCells[1][1].mCandy;
    // The position is copied before the hit, because the piece leaves the candy layer when it dies
    // and the effect has to appear where it stood.
    engine::Vec2 where = piece->getPosition();
    piece->explode(ReasonSpecial);
    engine::Node* effect = board->mFrontLayer->getChildByName("efx_die_Candy_1_2.csb");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), where);
    // A piece told to play no effect shows none.
    CandySprite* quiet = board->mCells[0][0].mCandy;
    quiet->mAnimType = AnimNone;
    // Counted after the first effect was added, so an unchanged number means that the quiet piece
    // added nothing of its own.
    size_t shown = board->mFrontLayer->getChildrenCount();
    quiet->explode(ReasonSpecial);
    EXPECT_EQ(board->mFrontLayer->getChildrenCount(), shown);
}

TEST_F(CandySpriteTest, LayerPiecesLeaveTheCellsPieceAlone) {
    // A locked piece and a piece under paper.
    Board* board = makeBoard3x3({{10001, 3002, 1}});
    ASSERT_NE(board, nullptr);
    // Columns 0 and 1 each hold one layer piece besides the standing one. Column 2 is a plain
    // piece without a layer, so it is left out.
    for (int col : {0, 1}) {
        Cell& cell = board->mCells[0][col];
        ASSERT_EQ(cell.mLayers->size(), 1u) << col;
        CandySprite* layer = cell.mLayers->back();
        CandySprite* standing = cell.mCandy;
        int kind = cell.mCandyType;
        ASSERT_NE(standing, nullptr);
        // Calling onDeath directly tests the death step without the checks explode makes first.
        // The layer piece dies, but it is not the cell's mCandy, so the pointer and the kind must
        // stay as they were.
        layer->onDeath(false, false);
        EXPECT_TRUE(layer->mDead);
        EXPECT_EQ(cell.mCandy, standing) << col;
        EXPECT_EQ(cell.mCandyType, kind) << col;
    }
}

TEST_F(CandySpriteTest, ADeadPieceDoesNotClearACellThatHoldsAnotherPiece) {
    Board* board = makeBoard3x3({{1, 2, 1}});
    ASSERT_NE(board, nullptr);
    CandySprite* leaving = board->mCells[0][0].mCandy;
    CandySprite* arrived = board->mCells[0][1].mCandy;
    // The cell took a new piece while the old one still points at it.
    board->mCells[0][0].mCandy = arrived;
    // The kind moves together with the pointer, since the two describe the same piece, and the
    // cell it came from is emptied so that the arrived piece stands in one cell only.
    board->mCells[0][0].mCandyType = CandyColor + 2;
    board->mCells[0][1].mCandy = nullptr;
    board->mCells[0][1].mCandyType = CandyNone;
    // The dying piece has to compare the cell's mCandy with itself before clearing. If it cleared
    // without looking, the arrived piece would stay on the layer with no cell pointing at it.
    leaving->explode(ReasonSpecial);
    EXPECT_TRUE(leaving->mDead);
    EXPECT_EQ(board->mCells[0][0].mCandy, arrived);
    EXPECT_EQ(board->mCells[0][0].mCandyType, CandyColor + 2);
}

TEST_F(CandySpriteTest, PermanentPiecesSurviveTheirDeath) {
    // The sweep covers both sides of every boundary: 91 and 96 are permanent while 90 and 97 are
    // not, and 142 and 143 are while 141 and 144 are not. Values outside the known kinds, such as
    // -1, must answer false.
    for (int kind = -1; kind <= 205; ++kind) {
        bool permanent = (kind >= 91 && kind <= 96) || kind == 135 || kind == 142 || kind == 143 ||
                         kind == 146 || kind == 171;
        EXPECT_EQ(CandyKind::isPermanent(kind), permanent) << kind;
    }
    Board* board = makeBoard3x3({{135, 92, 143}});
    ASSERT_NE(board, nullptr);
    // Both goals still have 5 to go, so the empty arrival log at the end cannot be put down to a
    // tracker with nothing left to collect.
    FakeGoalTracker goals({{TargetAnyChair, 5, {0, 0}}, {CandyBubbleMaker, 5, {0, 0}}});
    for (int col = 0; col < 3; ++col) {
        Cell& cell = board->mCells[0][col];
        CandySprite* piece = cell.mCandy;
        ASSERT_NE(piece, nullptr);
        int kind = cell.mCandyType;
        // For a permanent piece onDeath leaves mDead false and keeps the cell, the kind and the
        // parent, so the piece stays in play and can be hit again.
        piece->onDeath(false, false);
        EXPECT_FALSE(piece->mDead) << kind;
        EXPECT_EQ(cell.mCandy, piece) << kind;
        EXPECT_EQ(cell.mCandyType, kind);
        EXPECT_EQ(piece->getParent(), board->mCandyLayer) << kind;
    }
    EXPECT_TRUE(goals.arrivals.empty());
}

TEST_F(CandySpriteTest, ANeighboursTapBlastHitsOnlyKindsThatTakeIt) {
    struct Case {
        int kind;
        ExplosionReason reason;
        bool hit;
    };
    // The mushroom rows show that the reason matters as well as the kind: the same piece takes
    // ReasonBlast but refuses ReasonSpecial and ReasonNeighbor. The last two rows show kinds that
    // refuse even the blast.
    const Case cases[] = {
        {CandyMushroom + 1, ReasonBlast, true},     {CandyMushroom + 1, ReasonSpecial, false},
        {CandyMushroom + 1, ReasonNeighbor, false}, {CandyNelumbo, ReasonBlast, true},
        {CandyColor + 1, ReasonBlast, false},       {CandyMetalChoco, ReasonBlast, false},
    };
    for (const Case& c : cases) {
        // A hit kills the piece, so the test holds its own reference while it reads the flags.
        engine::RefPtr<CandySprite> piece(spawn(c.kind));
        piece->onNeighborExplosion(nullptr, c.reason);
        EXPECT_EQ(piece->mExploding, c.hit) << c.kind << " reason " << c.reason;
        EXPECT_EQ(piece->mDead, c.hit) << c.kind << " reason " << c.reason;
        if (!c.hit) {
            piece->release();  // the board's reference, which only a death drops
        }
    }
}

TEST_F(CandySpriteTest, AFramePieceShowsItsPlainOrBackedPicture) {
    CandySprite* piece = spawnLoose(CandyColor + 2);
    // The frame name follows the kind: CandyColor + 2 is drawn with candy_1_2_1.
    engine::SpriteFrame* own = frame("images/plist/candy2/candy_1_2_1.png");
    engine::SpriteFrame* back = frame(CandySprite::kBackedFrame);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(piece->isFrameDisplayed(own));
    EXPECT_EQ(piece->getChildrenCount(), 0u);

    // In the backed form the piece itself switches to the shared backing frame and its own picture
    // moves to a single child, centred at half the content size.
    piece->updateImage(true);
    EXPECT_TRUE(piece->isFrameDisplayed(back));
    ASSERT_EQ(piece->getChildrenCount(), 1u);
    auto* front = dynamic_cast<engine::Sprite*>(piece->getChildren()[0]);
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(front->isFrameDisplayed(own));
    const engine::Size& size = piece->getContentSize();
    EXPECT_EQ(front->getPosition(), engine::Vec2(size.width / 2, size.height / 2));

    // Going back to the plain form has to remove that child as well as restore the frame, or the
    // picture would be drawn twice.
    piece->updateImage(false);
    EXPECT_TRUE(piece->isFrameDisplayed(own));
    EXPECT_EQ(piece->getChildrenCount(), 0u);
}

TEST_F(CandySpriteTest, ALayoutPieceShowsItsAnimatedLayoutOnAClearPicture) {
    // Registered before the spawn, because the piece builds its picture while it is being made.
    addLayout("Candy_Init_7_3.csb");
    CandySprite* piece = spawnLoose(CandyMushroom + 3);
    engine::Texture2D* clear = engine::TextureCache::getInstance().addImage(szCandySpriteNames[0]);
    ASSERT_NE(clear, nullptr);
    // The piece's own texture is the first entry of szCandySpriteNames, and the visible picture
    // comes from the layout added as its child.
    EXPECT_EQ(piece->getTexture(), clear);
    ASSERT_EQ(piece->getChildrenCount(), 1u);
    engine::Node* tree = piece->getChildren()[0];
    EXPECT_EQ(tree->getName(), "Candy_Init_7_3.csb");
    const engine::Size& size = piece->getContentSize();
    EXPECT_EQ(tree->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    // The timeline is found by its tag on the layout's root, not on the piece. The cast gives null
    // if there is no such action or if it is of another type.
    auto* timeline =
        dynamic_cast<engine::ActionTimeline*>(tree->getActionByTag(CandySprite::kImageTimelineTag));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_TRUE(timeline->isLooping());
    EXPECT_EQ(tree->getRotation(), 0);

    // Rebuilding replaces the layout rather than stacking another one.
    piece->updateImage(false);
    EXPECT_EQ(piece->getChildrenCount(), 1u);
}

TEST_F(CandySpriteTest, AFrozenPieceTurnsItsLayoutToItsFacingAndPlaysItOnce) {
    addLayout("Candy_Init_27_0_1.csb");
    // Indexed by facing, which runs from 1 to 4, so entry 0 is never read. Each step adds a
    // quarter turn: facing 3 gives turns[3], which is 180.
    const float turns[] = {0, 0, 90, 180, 270};
    for (int facing = 1; facing <= 4; ++facing) {
        CandySprite* piece = spawnLoose(CandyFrozen, facing);
        ASSERT_EQ(piece->getChildrenCount(), 1u);
        engine::Node* tree = piece->getChildren()[0];
        EXPECT_EQ(tree->getRotation(), turns[facing]) << facing;
        auto* timeline = dynamic_cast<engine::ActionTimeline*>(
            tree->getActionByTag(CandySprite::kImageTimelineTag));
        ASSERT_NE(timeline, nullptr);
        EXPECT_FALSE(timeline->isLooping()) << facing;
    }
}

TEST_F(CandySpriteTest, KindsWithoutAPictureShowNothing) {
    // Spawning such a kind still gives a usable piece; it just has a null texture and no children,
    // so code that reads a piece's texture has to allow for null.
    for (int kind : {0, 7, 175, 250}) {
        CandySprite* piece = spawnLoose(kind);
        EXPECT_EQ(piece->getTexture(), nullptr) << kind;
        EXPECT_EQ(piece->getChildrenCount(), 0u) << kind;
    }
}

TEST_F(CandySpriteTest, AMissingLayoutLeavesThePieceWithoutChildren) {
    // Has to come before the spawn, so that the layout is already unavailable when the piece asks
    // for it. The piece keeps its kind and simply gets no child.
    useNoAssets();
    CandySprite* piece = spawnLoose(CandyRocketH);
    EXPECT_EQ(piece->mType, CandyRocketH);
    EXPECT_EQ(piece->getChildrenCount(), 0u);
}

// One playable cell for each product among cells that must be passed over.
TEST_F(CandySpriteTest, AMakerFindsTheOnlyCellThatQualifies) {
    std::string level = "{\"Height\":3,\"Width\":3,\"movecount\":12,\"color\":7,";
    level += "\"cells\":" + leveltext::grid({{1, 0, 0}, {0, 0, 0}, {0, 1, 0}});
    // Only the middle cell qualifies. Two cells have no piece, 10001 and 10002 are locked, 3001
    // and 3002 lie under paper, 135 is a permanent piece and 143 is the maker itself.
    level += ",\"candies\":" + leveltext::grid({{0, 10001, 3001}, {135, 1, 10002}, {3002, 0, 143}});
    level += ",\"scores\":[1,2,3],\"targets\":" + leveltext::targets({{1, 10}}) + "}";
    Board* board = makeBoard(level);
    ASSERT_NE(board, nullptr);
    // The pieces under paper would take a box or a doughnut, unless they are busy.
    board->mCells[0][2].mCandy->mMoving = true;
    // One paper piece is busy through mMoving and the other through mExploding, so the search has
    // to respect both flags.
    board->mCells[2][0].mCandy->mExploding = true;
    CandySprite* maker = board->mCells[2][2].mCandy;
    ASSERT_NE(maker, nullptr);
    // The choice is random, so one lucky draw would prove little. With 30 seeds and 4 products,
    // 120 searches must all end at the same cell; a second candidate would very likely show up in
    // one of them.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Math::seed(seed);
        for (CandyAndTargetID product : {CandyBubble, CandyTreeBox1, CandyTreeBox2, CandyNelumbo}) {
            EXPECT_EQ(maker->getMakerTargetCell(product), &board->mCells[1][1])
                << "seed " << seed << " product " << product;
        }
        // The middle cell is still free to take, so null here comes from the product: neither a
        // colour piece nor a bomb is something a maker places.
        EXPECT_EQ(maker->getMakerTargetCell(CandyAndTargetID(CandyColor + 1)), nullptr);
        EXPECT_EQ(maker->getMakerTargetCell(CandyBomb), nullptr);
    }
}

TEST_F(CandySpriteTest, AMakerFindsNothingOnABoardFullOfPaper) {
    Board* board = makeBoard3x3({{3001, 3001, 3001}, {3001, 3001, 3001}, {3001, 3001, 3001}});
    ASSERT_NE(board, nullptr);
    // The maker is loose so that all nine cells can hold paper. It has no board of its own, so
    // mBoard is set by hand to give the search something to look through.
    CandySprite* maker = spawnLoose(CandyBubbleMaker);
    maker->mBoard = board;
    EXPECT_EQ(maker->getMakerTargetCell(CandyBubble), nullptr);
    // The same board still has colour pieces for the box maker.
    EXPECT_NE(maker->getMakerTargetCell(CandyTreeBox2), nullptr);
}

}  // namespace
