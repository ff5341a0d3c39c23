/*
 * Tests the loading scene between the map and play: when it hands over to the play scene, which
 * hint and picture it draws, and when it swaps the banner for a native advertisement. Level
 * number, advertisement readiness and random seeds are set before a layer is created, since
 * creation makes the draws. The handover test runs the scene in the director; the others inspect
 * freshly created layers and the calls the bridge recorded.
 */
#include <gtest/gtest.h>

#include "engine/base/RandomEngine.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/shell/GameLoadingScene.h"
#include "tests/game/shell/screens/MapFixture.h"

namespace screentest {
namespace {

class GameLoadingSceneTest : public MapTest {
protected:
    void TearDown() override {
        // The factory is static and may hold a lambda that captures a test's locals by reference,
        // so it must not outlive the test.
        GameLoadingScene::setPlaySceneFactory(nullptr);
        MapTest::TearDown();
    }
};

TEST_F(GameLoadingSceneTest, ThePlaySceneFollowsAfterThreeAndAHalfSecondsWithoutATransition) {
    engine::Scene* play = engine::Scene::create();
    // The test's own reference keeps the scene valid through the frames before the factory hands
    // it out.
    engine::RefPtr<engine::Scene> keep(play);
    int made = 0;
    GameLoadingScene::setPlaySceneFactory([&] {
        ++made;
        return play;
    });
    LevelManager::getInstance()->setCurrentLevel(3);
    engine::Director::getInstance()->replaceScene(GameLoadingScene::createScene());
    // A frame of zero length lets the scene change happen without spending any of the 3.5 s.
    frames(1, 0);
    // Eighths of a second add up exactly: 3.375 s, then 3.5 s.
    frames(27, 0.125f);
    EXPECT_EQ(made, 0);
    frames(1, 0.125f);
    EXPECT_EQ(made, 1);
    // The very same pointer is running in the frame that made it, so no transition scene stands in
    // between.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), play);
    EXPECT_EQ(mBridge->count("showBanner"), 1);
    frames(30);
    EXPECT_EQ(made, 1);
}

TEST_F(GameLoadingSceneTest, ThePictureAndTheHintComeFromTheirTables) {
    // Replays the layer's draws from the same seed. The order matters: hint first, then picture,
    // so a new draw ahead of these in the layer would break the test.
    Math::seed(11);
    const int hint = Math::random(GameLoadingScene::kHintCount);
    const int picture = Math::random(GameLoadingScene::kPictureCount);
    Math::seed(11);
    GameLoadingScene* layer = GameLoadingScene::create();
    ASSERT_NE(layer, nullptr);
    auto* hintSprite = dynamic_cast<engine::Sprite*>(layer->mRoot->getChildByName("LoadingHint"));
    auto* pictureSprite =
        dynamic_cast<engine::Sprite*>(layer->mRoot->getChildByName("loadingdi_1"));
    ASSERT_NE(hintSprite, nullptr);
    ASSERT_NE(pictureSprite, nullptr);
    auto& textures = engine::TextureCache::getInstance();
    EXPECT_EQ(hintSprite->getTexture(),
              textures.getTextureForKey(GameLoadingScene::szLoadingHindNames[hint]));
    EXPECT_EQ(pictureSprite->getTexture(),
              textures.getTextureForKey(GameLoadingScene::szLoadingPicNames[picture]));
    EXPECT_STREQ(GameLoadingScene::szLoadingHindNames[6], "images/loading/loading_7.png");
    EXPECT_STREQ(GameLoadingScene::szLoadingPicNames[0], "images/loading/loadingdi.jpg");
}

TEST_F(GameLoadingSceneTest, TheNativePanelNeedsLevel6AnAdvertisementAndADrawAbove1500) {
    int shown = 0;
    for (int draw = 0; draw <= GameLoadingScene::kPanelDrawMax; ++draw) {
        EXPECT_FALSE(GameLoadingScene::wantsNativePanel(true, 5, draw));
        shown += GameLoadingScene::wantsNativePanel(true, 6, draw) ? 1 : 0;
        EXPECT_FALSE(GameLoadingScene::wantsNativePanel(false, 6, draw));
    }
    // Draws 1501 to 5000 pass, which is 3500 values.
    EXPECT_EQ(shown, 3500);
    EXPECT_FALSE(GameLoadingScene::wantsNativePanel(true, 6, 1500));
    EXPECT_TRUE(GameLoadingScene::wantsNativePanel(true, 6, 1501));
}

TEST_F(GameLoadingSceneTest, Level5NeverShowsTheNativePanel) {
    // With an advertisement ready, only the level can keep the panel hidden; 50 layers make a
    // lucky run of low draws implausible.
    mBridge->nativeAdsReady = true;
    LevelManager::getInstance()->setCurrentLevel(5);
    for (int i = 0; i < 50; ++i) {
        GameLoadingScene* layer = GameLoadingScene::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->mShowsNativePanel);
        EXPECT_FALSE(layer->mRoot->getChildByName("nativeNode")->isVisible());
    }
    EXPECT_EQ(mBridge->count("showNativeAds"), 0);
}

TEST_F(GameLoadingSceneTest, FromLevel6TheLoadedAdvertisementIsShownOverTheNativeNode) {
    mBridge->nativeAdsReady = true;
    LevelManager::getInstance()->setCurrentLevel(6);
    // A fixed seed makes the number of panels repeatable.
    engine::RandomEngine::getInstance().seed(9);
    int shown = 0;
    for (int i = 0; i < 40; ++i) {
        GameLoadingScene* layer = GameLoadingScene::create();
        ASSERT_NE(layer, nullptr);
        engine::Node* panel = layer->mRoot->getChildByName("nativeNode");
        EXPECT_EQ(panel->isVisible(), layer->mShowsNativePanel);
        shown += layer->mShowsNativePanel ? 1 : 0;
    }
    // About 70 % of the draws are above 1500.
    EXPECT_GT(shown, 15);
    // Around 28 of 40 are expected; fewer than 40 shows that some draws were refused.
    EXPECT_LT(shown, 40);
    int panels = 0;
    for (const std::string& call : mBridge->calls) {
        // The prefix is 14 characters long, so a size above 20 demands at least 7 characters of
        // arguments after the colon.
        panels += call.rfind("showNativeAds:", 0) == 0 && call.size() > 20 ? 1 : 0;
    }
    EXPECT_EQ(panels, shown);
    EXPECT_EQ(mBridge->count("hideBanner"), shown);
}

TEST_F(GameLoadingSceneTest, WithoutALoadedAdvertisementThePanelStaysHidden) {
    // Level 30 is past the level limit, so the missing advertisement alone decides.
    LevelManager::getInstance()->setCurrentLevel(30);
    for (int i = 0; i < 20; ++i) {
        GameLoadingScene* layer = GameLoadingScene::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->mRoot->getChildByName("nativeNode")->isVisible());
    }
    EXPECT_EQ(mBridge->count("hideBanner"), 0);
}

}  // namespace
}  // namespace screentest
