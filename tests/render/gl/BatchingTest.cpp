/*
 * Checks how many draw calls a frame costs, by counting them in the OpenGL renderer and in a
 * recorder that needs no GPU. A table of small drawings feeds one parameterised test, which runs
 * each drawing on both and compares the counts with the table and with each other. Two more tests
 * cover a run too long for one batch, on the GPU alone, and a whole scene stepped by the Director,
 * first with one renderer and then with the other.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "apps/common/demo/DemoScene.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"
#include "tests/render/gl/GLTestSupport.h"

namespace rendertest {
namespace {

using engine::Color4B;
using engine::Rect;

// The same drawing goes to the GL renderer and to the headless recorder: the recorder's
// count is what tests and benchmarks of the game rely on, so the two must agree.
struct BatchCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    size_t expectedCalls;
    // Called once for each renderer with the same two textures, so it must draw the same thing
    // both times.
    std::function<void(engine::Renderer&, engine::Texture2D*, engine::Texture2D*)> draw;
};

// The TEST_F tests share this fixture but have no case, so they must not call GetParam.
class Batching : public GLTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batching, CountsMatchTheRecorder) {
    const BatchCase& c = GetParam();
    engine::RefPtr<engine::Texture2D> a(solidTexture(8, 8, Color4B(255, 0, 0, 255)));
    engine::RefPtr<engine::Texture2D> b(solidTexture(8, 8, Color4B(0, 255, 0, 255)));
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    c.draw(renderer(), a.get(), b.get());
    renderer().endFrame();
    engine::RecordingRenderer recorder;
    recorder.beginFrame(Color4B(0, 0, 0, 255));
    c.draw(recorder, a.get(), b.get());
    recorder.endFrame();
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, c.expectedCalls) << c.name;
    EXPECT_EQ(recorder.drawCalls(), c.expectedCalls) << c.name;
    // The table gives no quad count; comparing the two catches a renderer that reaches the right
    // number of calls by losing quads.
    EXPECT_EQ(renderer().getLastFrameStats().quads, recorder.quads().size()) << c.name;
}

// GLTest::quad is protected; the case table's lambdas reach it through this.
struct BatchHelper : GLTest {
    static void quadOn(engine::Renderer& r, const Rect& rect, engine::Texture2D* t,
                       const engine::BlendFunc& blend) {
        quad(r, rect, Color4B(255, 255, 255, 255), t, nullptr, blend);
    }
};

// Both functions are asked once per cell, by index; without blendOf each cell uses premultiplied
// alpha.
void grid(engine::Renderer& r, int n, const std::function<engine::Texture2D*(int)>& textureOf,
          const std::function<engine::BlendFunc(int)>& blendOf = nullptr) {
    for (int i = 0; i < n; ++i) {
        // Cells of 18 in steps of 20 leave a gap of 2, so no two overlap and their drawing order
        // does not show. Cell 89 is in column 8 of row 9, at (160, 180).
        const Rect cell(static_cast<float>(i % 9) * 20, static_cast<float>(i / 9) * 20, 18, 18);
        BatchHelper::quadOn(r, cell, textureOf(i),
                            blendOf ? blendOf(i) : engine::kBlendAlphaPremultiplied);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Batching,
    ::testing::Values(
        BatchCase{"board_of_90_from_one_sheet", 1,
                  [](engine::Renderer& r, engine::Texture2D* a, engine::Texture2D*) {
                      grid(r, 90, [a](int) { return a; });
                  }},
        BatchCase{"alternating_textures_side_by_side", 2,
                  [](engine::Renderer& r, engine::Texture2D* a, engine::Texture2D* b) {
                      // Since no cells overlap, the 45 quads of each texture can be gathered into
                      // one call without changing the picture.
                      grid(r, 90, [a, b](int i) { return i % 2 ? b : a; });
                  }},
        BatchCase{"alternating_textures_stacked", 30,
                  [](engine::Renderer& r, engine::Texture2D* a, engine::Texture2D* b) {
                      // Each quad covers the one before, so the order must be kept and each change
                      // of texture costs a call: 30 quads, 30 calls.
                      for (int i = 0; i < 30; ++i) {
                          BatchHelper::quadOn(r, Rect(5, 5, 18, 18), i % 2 ? b : a,
                                              engine::kBlendAlphaPremultiplied);
                      }
                  }},
        BatchCase{"blend_change_beside_merges", 2,
                  [](engine::Renderer& r, engine::Texture2D* a, engine::Texture2D*) {
                      // Cells 10 to 19 are additive. Cells 20 to 29 touch none of them and can
                      // join cells 0 to 9, which makes two calls and not three.
                      grid(
                          r, 30, [a](int) { return a; },
                          [](int i) {
                              return i >= 10 && i < 20 ? engine::kBlendAdditive
                                                       : engine::kBlendAlphaPremultiplied;
                          });
                  }},
        BatchCase{"clip_splits_and_rejoins", 3,
                  [](engine::Renderer& r, engine::Texture2D* a, engine::Texture2D*) {
                      grid(r, 10, [a](int) { return a; });
                      // One call is expected before the clip, one inside it and one after. The pop
                      // has to come before the last grid, or that would be clipped as well.
                      r.pushScissor(Rect(0, 0, 100, 100));
                      grid(r, 10, [a](int) { return a; });
                      r.popScissor();
                      grid(r, 10, [a](int) { return a; });
                  }},
        BatchCase{"solid_quads_share_one_call", 2,
                  [](engine::Renderer& r, engine::Texture2D* a, engine::Texture2D*) {
                      // Quads without a texture share a call among themselves, but the textured
                      // grid drawn over them needs its own.
                      grid(r, 20, [](int) { return nullptr; });
                      grid(r, 20, [a](int) { return a; });
                  }}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

TEST_F(Batching, AVeryLongRunIsSplitAtTheIndexLimit) {
    engine::RefPtr<engine::Texture2D> a(solidTexture(8, 8, Color4B(255, 0, 0, 255)));
    // One full batch is followed by 100 quads more, and the separate quad below joins those, which
    // gives two calls for n + 1 quads.
    const size_t n = engine::GLRenderer::kMaxQuadsPerBatch + 100;
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    for (size_t i = 0; i < n; ++i) {
        quad(renderer(), Rect(0, 0, 10, 10), Color4B(255, 255, 255, 255), a.get());
    }
    // Stands apart from the pile at the origin, so a red pixel at (105, 105) can come only from
    // this quad, the last of the second call.
    quad(renderer(), Rect(100, 100, 10, 10), Color4B(255, 255, 255, 255), a.get());
    renderer().endFrame();
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 2u);
    EXPECT_EQ(renderer().getLastFrameStats().quads, n + 1);
    // The quad after the split is still drawn.
    EXPECT_TRUE(near(readFrame().at(105, 105), Color4B(255, 0, 0, 255), 0));
}

// The whole demo scene (its board of 90 pieces cut from one sheet among the rest) costs
// a handful of calls on the GPU and the same count in the recorder.
TEST_F(Batching, DemoSceneCostsAHandfulOfCalls) {
    engine::Director::reset();
    engine::FileUtils::getInstance().reset();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(
        engine::Size(static_cast<float>(surfaceWidth()), static_cast<float>(surfaceHeight())));
    director->setDesignResolutionSize(768, 1356, engine::ResolutionPolicy::EXACT_FIT);
    // The renderer is told the design size separately from the Director, and the two must match
    // for the scene to fill the surface.
    renderer().setDesignSize(engine::Size(768, 1356));
    demo::DemoScene* scene = demo::DemoScene::create(7);
    ASSERT_NE(scene, nullptr);
    director->runWithScene(scene);
    director->setRenderer(&renderer());
    director->mainLoop(1.0f / 60);
    // These counts are taken from the first frame. The recorder sees the next one, 1/60 s later,
    // so the comparison relies on that step changing neither count.
    const size_t glCalls = renderer().getLastFrameStats().drawCalls;
    const size_t glQuads = renderer().getLastFrameStats().quads;
    engine::RecordingRenderer recorder;
    director->setRenderer(&recorder);
    director->mainLoop(1.0f / 60);
    EXPECT_GE(glQuads, 90u);
    EXPECT_LE(glCalls, 12u);
    // The scene shows one sprite with a shader that does not build: the GPU draws it with
    // the standard program in the batch beside it, the recorder (which builds no shader)
    // gives it a call of its own.
    ASSERT_EQ(renderer().getProgramCache().failedCount(), 1u);
    // If the GPU took 9 calls, for example, the recorder would have to show 10.
    EXPECT_EQ(glCalls + 1, recorder.drawCalls());
    EXPECT_EQ(glQuads, recorder.quads().size());
    // The recorder is a local variable, so the Director must let go of it before the test returns.
    director->setRenderer(nullptr);
    engine::Director::reset();
    // The caches are emptied after the reset has ended the scene that used them, so later tests
    // load their own resources afresh.
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::BMFontConfiguration::purgeCache();
    engine::GLProgramState::purgeCache();
    engine::TextureCache::getInstance().removeAll();
    engine::FileUtils::getInstance().reset();
}

}  // namespace
}  // namespace rendertest
