// Score labels and the whole-board animations with their blur.
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Label.h"
#include "engine/render/GLProgramState.h"
#include "game/board/ExplosionRules.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "tests/game/board/explode/ExplodeFixture.h"

namespace explodetest {
namespace {

using PresentationTest = ExplodeTest;

// Finds the label among the children of the top effect layer and returns null if there is none. A
// second label fails the test without stopping it; EXPECT is used because ASSERT cannot return
// from a function that has a result.
engine::Label* onlyLabel(Board& board) {
    engine::Label* found = nullptr;
    for (engine::Node* child : board.mTopEffectLayer->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            EXPECT_EQ(found, nullptr);
            found = label;
        }
    }
    return found;
}

// A piece without a program state counts as not blurred; otherwise the name of the shader decides.
bool blurred(CandySprite* piece) {
    engine::GLProgramState* state = piece->getGLProgramState();
    return state != nullptr && state->getName() == "blur.fsh";
}

TEST_F(PresentationTest, ScoreLabelRisesOneCellFadesAndGoesBackToThePool) {
    build(5, 5, {});
    const engine::Vec2 start = mBoard->getCellPos(2, 2);
    mBoard->showScoreLabel(450, start, 3);
    engine::Label* label = onlyLabel(*mBoard);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "450");
    EXPECT_EQ(label->getColor(), ExplosionRules::getLabelColor(3));

    // Actions count from the frame after they start.
    run(0.5f + kFrame);
    // Halfway through the second the label has risen half a cell and is still opaque; fading
    // belongs to the second half.
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_NEAR(label->getPositionY(), start.y + mBoard->mCellSize.height / 2, 2.0);
    run(0.25f);
    // At 0.75 s the fade is half done, near 127, so wide bounds allow for a frame more or less.
    EXPECT_GT(label->getOpacity(), 60);
    EXPECT_LT(label->getOpacity(), 200);
    EXPECT_EQ(mBoard->mSpawnManager->getPooledLabelCount(), 0);
    run(0.25f);
    EXPECT_NEAR(label->getPositionY(), start.y + mBoard->mCellSize.height, 1e-3);
    // Off the layer but still readable through the old pointer, since the pool now holds it.
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(mBoard->mSpawnManager->getPooledLabelCount(), 1);
    // The next label is the same one, shown afresh.
    mBoard->showScoreLabel(50, start, 0);
    EXPECT_EQ(onlyLabel(*mBoard), label);
    // The label went into the pool faded out, so showing it again must restore the opacity as well
    // as set the new colour.
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(label->getColor(), ExplosionRules::getLabelColor(0));
}

TEST_F(PresentationTest, ScoreLabelNearTheTopNeverRisesAboveTheRowAboveTheBoard) {
    build(5, 5, {});
    const float ceiling = mBoard->getCellPos(-1, 0).y;
    // Starts 30 points under the position of row -1. The rise is cut off there, and the label ends
    // exactly on that line.
    const engine::Vec2 start(0, ceiling - 30);
    mBoard->showScoreLabel(100, start, 0);
    engine::Label* label = onlyLabel(*mBoard);
    ASSERT_NE(label, nullptr);
    run(1.0f + kFrame);
    EXPECT_NEAR(label->getPositionY(), ceiling, 1e-3);
}

TEST_F(PresentationTest, BlurredAnimationBlursThePiecesUntilItsLastFrame) {
    build(2, 3, {});
    CandySprite* dying = at(0, 0);
    mBoard->playSelfAnimation(BoardAnimBigCross);
    EXPECT_TRUE(mBoard->mBlurMode);
    for (int c = 0; c < 3; ++c) {
        ASSERT_TRUE(blurred(at(1, c)));
    }
    // The settings are read from one piece's state, which is enough because the others share it,
    // as checked below.
    engine::GLProgramState* state = at(1, 0)->getGLProgramState();
    float radius = 0;
    float samples = 0;
    engine::Vec2 resolution;
    EXPECT_TRUE(state->getUniformFloat("blurRadius", &radius));
    EXPECT_TRUE(state->getUniformFloat("sampleNum", &samples));
    EXPECT_TRUE(state->getUniformVec2("resolution", &resolution));
    EXPECT_FLOAT_EQ(radius, 2.0f);
    EXPECT_FLOAT_EQ(samples, 3.0f);
    // Every blurred piece shares the one program state.
    EXPECT_EQ(at(0, 2)->getGLProgramState(), state);

    // A piece that arrives meanwhile is blurred as it is added; one that goes is let be.
    CandySprite* fresh = mBoard->addNewCandy(1, 1, static_cast<CandyAndTargetID>(4), 0, 1);
    EXPECT_TRUE(blurred(fresh));
    // Killed while the blur is on, so the end of the animation has to cope with a piece that has
    // already left the board.
    mBoard->explodeCandy(dying, ReasonSpecial, ConvertNone, nullptr);

    run(0.1f);
    EXPECT_TRUE(mBoard->mBlurMode);
    // The clip is 12 frames long.
    run(0.15f);
    EXPECT_FALSE(mBoard->mBlurMode);
    // The list must be emptied too, including any entry for the piece that died, or the board
    // would go on tracking pieces it no longer blurs.
    EXPECT_TRUE(mBoard->mBlurredCandies.empty());
    EXPECT_FALSE(blurred(fresh));
    for (int c = 0; c < 3; ++c) {
        EXPECT_FALSE(blurred(at(1, c)));
    }
    EXPECT_FALSE(blurred(at(0, 2)));
}

TEST_F(PresentationTest, LinearsPlaysWithoutBlurAndOtherValuesPlayNothing) {
    build(2, 2, {});
    engine::Node* glow = mBoard->mRootNode->getChildByName("glow");
    ASSERT_NE(glow, nullptr);
    // Lets the glow come to rest first; otherwise a change still running from the start could be
    // mistaken for a clip played by the calls below.
    run(0.2f);
    const int settled = glow->getOpacity();

    mBoard->playSelfAnimation(BoardAnimNone);
    // A value outside the known types is ignored like BoardAnimNone: the glow stays at its settled
    // opacity and no blur begins.
    mBoard->playSelfAnimation(static_cast<BoardAnimationType>(9));
    run(0.1f);
    EXPECT_EQ(glow->getOpacity(), settled);
    EXPECT_FALSE(mBoard->mBlurMode);

    mBoard->playSelfAnimation(BoardAnimLinears);
    run(0.05f);
    // The clip runs over the glow's last keys.
    EXPECT_GT(glow->getOpacity(), 200);
    EXPECT_FALSE(mBoard->mBlurMode);
    EXPECT_FALSE(blurred(at(0, 0)));
}

}  // namespace
}  // namespace explodetest
