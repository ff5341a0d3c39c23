/*
 * Checks how the board shows timed effects on its front layer and how pieces get a blur shader
 * while blur mode is on. Tests start from the 5 x 5 board made in SetUp; the effect tests move
 * time on with frames() and look at the effect's parent, callback count and reference count. The
 * test's own RefPtr keeps the effect alive after its removal, so a final count of 1 means that
 * nothing else holds it.
 */
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "game/pieces/CandySprite.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

// Steps of 1/8 s add up exactly, so the frame an effect ends on is known.
constexpr float kStep = 0.125f;

class BoardEffectsTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        mLevel = makeLevel(5, 5);
        mBoard5 = build(*mLevel);
        ASSERT_NE(mBoard5, nullptr);
        frames(1, kStep);
        // Baseline taken once the board is built, so later counts show whether an effect left a
        // helper node behind.
        mFrontChildren = mBoard5->mFrontLayer->getChildrenCount();
    }

    std::unique_ptr<Level> mLevel;
    Board* mBoard5 = nullptr;
    size_t mFrontChildren = 0;
};

TEST_F(BoardEffectsTest, EffectStandsOnTheFrontLayerForItsLifetime) {
    engine::RefPtr<engine::Node> effect(engine::Node::create());
    mBoard5->showEffect(effect.get(), engine::Vec2(10, 20), 0.5f, 2.0f);
    EXPECT_EQ(effect->getParent(), mBoard5->mFrontLayer);
    EXPECT_FLOAT_EQ(effect->getPositionX(), 10);
    EXPECT_FLOAT_EQ(effect->getPositionY(), 20);
    // A 5 x 5 board has a scale of 1.3, and the effect's own scale is multiplied by it: 2.0 * 1.3
    // = 2.6.
    EXPECT_FLOAT_EQ(effect->getScaleX(), 2.0f * 1.3f);
    // The lifetime of 0.5 s is four steps: after three (0.375 s) the effect still stands, after
    // five (0.625 s) it is gone.
    frames(3, kStep);
    EXPECT_EQ(effect->getParent(), mBoard5->mFrontLayer);
    frames(2, kStep);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(effect->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(effect->getReferenceCount(), 1u);

    // A null effect must leave the layer as it was.
    mBoard5->showEffect(nullptr, engine::Vec2(0, 0), 1, 1);
    EXPECT_EQ(mBoard5->mFrontLayer->getChildrenCount(), mFrontChildren);
}

TEST_F(BoardEffectsTest, DelayedEffectAppearsLaterCallsBackAndLeavesNothingBehind) {
    engine::RefPtr<engine::Node> effect(engine::Node::create());
    int calls = 0;
    // Delay 0.5 s, then lifetime 0.5 s: the effect joins the layer between the checks at 0.25 s
    // and 0.75 s and leaves before the one at 1.25 s. Position and scale are already set while it
    // waits.
    mBoard5->showEffectDelay(effect.get(), engine::Vec2(5, 6), 0.5f, 0.5f, 1.0f, false,
                             [&calls] { ++calls; });
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_FLOAT_EQ(effect->getPositionX(), 5);
    EXPECT_FLOAT_EQ(effect->getScaleX(), 1.3f);
    frames(2, kStep);  // 0.25 s
    EXPECT_EQ(effect->getParent(), nullptr);
    frames(4, kStep);  // 0.75 s
    EXPECT_EQ(effect->getParent(), mBoard5->mFrontLayer);
    EXPECT_EQ(calls, 0);
    frames(4, kStep);  // 1.25 s
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(mBoard5->mFrontLayer->getChildrenCount(), mFrontChildren);
    frames(1, kStep);
    EXPECT_EQ(effect->getReferenceCount(), 1u);
    EXPECT_EQ(calls, 1);
}

TEST_F(BoardEffectsTest, DelayedEffectWithoutDelayShowsAtOnce) {
    engine::RefPtr<engine::Node> effect(engine::Node::create());
    mBoard5->showEffectDelay(effect.get(), engine::Vec2(0, 0), 0, 0.5f, 1.0f);
    EXPECT_EQ(effect->getParent(), mBoard5->mFrontLayer);
    frames(5, kStep);
    EXPECT_EQ(effect->getParent(), nullptr);
}

TEST_F(BoardEffectsTest, DelayedEffectIsLetGoWhenTheBoardGoesFirst) {
    engine::RefPtr<engine::Node> effect(engine::Node::create());
    int calls = 0;
    mBoard5->showEffectDelay(effect.get(), engine::Vec2(0, 0), 1.0f, 1.0f, 1.0f, false,
                             [&calls] { ++calls; });
    // Only 0.25 s of the 1 s delay has passed when the board goes. The 2.5 s run afterwards cover
    // delay and lifetime together, so a callback still waiting would show up.
    frames(2, kStep);
    destroyBoard();
    frames(20, kStep);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(effect->getReferenceCount(), 1u);
}

TEST_F(BoardEffectsTest, PiecesAddedWhileBlurredAreBlurredAndRemembered) {
    // Has to be in place while the blurred piece is made. The fixture looks at memory files first,
    // so this small shader is used instead of one from the asset folders.
    engine::FileUtils::getInstance().addMemoryFile(
        "blur.fsh", std::string("varying lowp vec4 v_fragmentColor;\nvoid main() {}\n"));
    // The flag matters at the moment a piece is added: the first piece gets the shader, the
    // second, added with the flag off, does not.
    mBoard5->mBlurMode = true;
    CandySprite* blurred =
        mBoard5->addNewCandy(0, 0, static_cast<CandyAndTargetID>(CandyColor + 1), 0, 1);
    mBoard5->mBlurMode = false;
    CandySprite* plain =
        mBoard5->addNewCandy(0, 1, static_cast<CandyAndTargetID>(CandyColor + 1), 0, 1);
    engine::FileUtils::getInstance().removeMemoryFile("blur.fsh");

    ASSERT_NE(blurred, nullptr);
    ASSERT_EQ(mBoard5->mBlurredCandies.count(), 1);
    EXPECT_EQ(mBoard5->mBlurredCandies[0], blurred);
    engine::GLProgramState* state = blurred->getGLProgramState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getName(), "blur.fsh");
    float radius = 0;
    EXPECT_TRUE(state->getUniformFloat("blurRadius", &radius));
    EXPECT_FLOAT_EQ(radius, 2.0f);
    float samples = 0;
    EXPECT_TRUE(state->getUniformFloat("sampleNum", &samples));
    EXPECT_FLOAT_EQ(samples, 3.0f);
    engine::Vec2 resolution;
    EXPECT_TRUE(state->getUniformVec2("resolution", &resolution));
    EXPECT_FLOAT_EQ(resolution.x, blurred->getContentSize().width);

    ASSERT_NE(plain, nullptr);
    // No state and the default state both count as unblurred.
    EXPECT_TRUE(plain->getGLProgramState() == nullptr || plain->getGLProgramState()->isDefault());
    mBoard5->setBlur(blurred, false);
    EXPECT_TRUE(blurred->getGLProgramState() == nullptr ||
                blurred->getGLProgramState()->isDefault());
    // The engine keeps shared shader states until told otherwise.
    engine::GLProgramState::purgeCache();
}

}  // namespace
}  // namespace boardtest
