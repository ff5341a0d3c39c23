// The ads simulator's placeholders as the player sees them: drawn by the GLES2 renderer in
// a real window over a running scene.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/bridge/AdsSimulator.h"
#include "game/bridge/GGBridge.h"
#include "tests/render/gl/GLTestSupport.h"

namespace {

using engine::Color4B;
using rendertest::near;

class AdsSimulatorDrawing : public rendertest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        engine::Director::reset();
        engine::FileUtils::getInstance().reset();
        engine::Director* director = engine::Director::getInstance();
        // One design point per pixel, so that the expected places read as design points.
        director->setFrameSize(
            engine::Size(static_cast<float>(surfaceWidth()), static_cast<float>(surfaceHeight())));
        director->setDesignResolutionSize(static_cast<float>(surfaceWidth()),
                                          static_cast<float>(surfaceHeight()),
                                          engine::ResolutionPolicy::EXACT_FIT);
        auto* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(0, 160, 0, 255)));
        director->runWithScene(scene);
        director->setRenderer(&renderer());
        GGBridge::setBackend(std::make_unique<AdsSimulator>());
        frame(1);
    }
    void TearDown() override {
        GGBridge::setBackend(nullptr);
        engine::Director::reset();
        GLTest::TearDown();
    }
    void frame(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->mainLoop(0.25f);
        }
    }
};

TEST_F(AdsSimulatorDrawing, AVideoCoversTheGameAndItsCloseButtonComesAfterTwoSeconds) {
    const int w = surfaceWidth(), h = surfaceHeight();
    EXPECT_TRUE(near(readFrame().at(w / 2, h / 4), Color4B(0, 160, 0, 255)));
    GGBridge::showRewardVideoAds(1);
    frame(1);
    rendertest::GLTest::Frame shown = readFrame();
    EXPECT_TRUE(near(shown.at(w / 2, h / 4), Color4B(20, 20, 28, 255)));
    EXPECT_TRUE(near(shown.at(5, 5), Color4B(20, 20, 28, 255)));
    // The close button's place, 150 x 90 from the top-right corner: not there yet.
    EXPECT_TRUE(near(shown.at(w - 150 + 100, h - 90), Color4B(20, 20, 28, 255)));
    frame(9);
    EXPECT_TRUE(near(readFrame().at(w - 150 + 100, h - 90), Color4B(200, 60, 60, 255)));
    // Some of the "Advertisement" title is lit.
    rendertest::GLTest::Frame titled = readFrame();
    int lit = 0;
    const int titleY = static_cast<int>(h * 0.62f);
    for (int x = w / 4; x < 3 * w / 4; ++x) {
        lit += titled.at(x, titleY).r > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, 5);
}

TEST_F(AdsSimulatorDrawing, BannerAndPanelBoxesSitWhereTheLayoutSays) {
    const int w = surfaceWidth(), h = surfaceHeight();
    GGBridge::showBanner();
    // A main-image box 200 x 100 pixels at (50, 100) from the top-left.
    GGBridge::showNativeAds("4,50,100,200,100,0,0,");
    frame(1);
    rendertest::GLTest::Frame f = readFrame();
    EXPECT_TRUE(near(f.at(w / 2, 10), Color4B(230, 200, 60, 255)));  // banner along the bottom
    EXPECT_TRUE(near(f.at(w / 2, 200), Color4B(0, 160, 0, 255)));    // the game above it
    EXPECT_TRUE(near(f.at(55, h - 195), Color4B(90, 120, 160, 255)));
    EXPECT_TRUE(near(f.at(245, h - 105), Color4B(90, 120, 160, 255)));
    EXPECT_TRUE(near(f.at(45, h - 150), Color4B(0, 160, 0, 255)));
    EXPECT_TRUE(near(f.at(150, h - 95), Color4B(0, 160, 0, 255)));
    GGBridge::hideBanner();
    GGBridge::hideNativeAds();
    frame(1);
    EXPECT_TRUE(near(readFrame().at(w / 2, 10), Color4B(0, 160, 0, 255)));
}

}  // namespace
