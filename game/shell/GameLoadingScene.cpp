/*
 * Fills the loading screen from a layout, waits out a fixed time and then swaps in the play scene.
 * init picks the pictures, decides on the native advertisement and starts the per-frame updates;
 * update adds up the time and makes the one hand-over. The scene to go to comes from a
 * process-wide factory, which has to be set before the wait ends to have an effect. While the
 * native panel shows, the ordinary banner is hidden, and the hand-over brings it back.
 */
#include "game/shell/GameLoadingScene.h"

#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/NativeAdsNode.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/shell/GamePlayScene.h"

const char* const GameLoadingScene::szLoadingPicNames[kPictureCount] = {
    "images/loading/loadingdi.jpg",
    "images/loading/loadingdi2.jpg",
    "images/loading/loadingdi3.jpg",
    "images/loading/loadingdi4.jpg",
};

const char* const GameLoadingScene::szLoadingHindNames[kHintCount] = {
    "images/loading/loading_1.png", "images/loading/loading_2.png", "images/loading/loading_3.png",
    "images/loading/loading_4.png", "images/loading/loading_5.png", "images/loading/loading_6.png",
    "images/loading/loading_7.png",
};

// A function-local static, so it is built on first use whatever the order of static
// initialisation. It stays empty until a factory is set, and update tests for that.
GameLoadingScene::PlaySceneFactory& GameLoadingScene::playSceneFactory() {
    static PlaySceneFactory factory;
    return factory;
}

namespace {
engine::Scene* makePlayScene() {
    return GamePlayScene::createScene();
}
}  // namespace

// Passing an empty function brings back the default play scene.
void GameLoadingScene::setPlaySceneFactory(PlaySceneFactory factory) {
    playSceneFactory() = std::move(factory);
}

engine::Scene* GameLoadingScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    GameLoadingScene* layer = create();
    if (scene != nullptr && layer != nullptr) {
        scene->addChild(layer);
    }
    return scene;
}

GameLoadingScene* GameLoadingScene::create() {
    auto* layer = new GameLoadingScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameLoadingScene::GameLoadingScene() = default;
// Defined here because the unique_ptr needs the complete NativeAdsNode to delete it, and the
// header only declares that class.
GameLoadingScene::~GameLoadingScene() = default;

// The threshold itself does not count: at level 6 with an advertisement loaded, a draw of 1500
// gives no panel and 1501 gives one.
bool GameLoadingScene::wantsNativePanel(bool adLoaded, int level, int draw) {
    return adLoaded && level >= kPanelFirstLevel && draw > kPanelDrawThreshold;
}

namespace {
// A node that is not a Sprite is left as it is.
void showPicture(engine::Node* node, const char* file) {
    if (auto* sprite = engine::refCast<engine::Sprite>(node)) {
        sprite->setTexture(file);
    }
}
}  // namespace

bool GameLoadingScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    mElapsed = 0;
    mRoot = engine::LayoutReader::createNode(kLayoutFile);
    if (mRoot != nullptr) {
        showPicture(mRoot->getChildByName("LoadingHint"),
                    szLoadingHindNames[Math::random(kHintCount)]);
        showPicture(mRoot->getChildByName("loadingdi_1"),
                    szLoadingPicNames[Math::random(kPictureCount)]);
        if (engine::Node* panel = mRoot->getChildByName("nativeNode")) {
            const bool bigBanner = GGBridge::isBigBanner();
            const bool loaded = bigBanner ? GGBridge::hasBigBanner() : GGBridge::hasNativeAds();
            const Level* level = LevelManager::getInstance()->getCurrentLevel();
            // Without a current level the number is 0, below kPanelFirstLevel, so no panel shows.
            const int number = level != nullptr ? level->mLevelNumber : 0;
            // Drawn only when it can matter, so a player without advertising keeps the
            // engine's random sequence as it was.
            mShowsNativePanel =
                loaded && number >= kPanelFirstLevel &&
                wantsNativePanel(loaded, number,
                                 engine::RandomEngine::getInstance().randomInt(0, kPanelDrawMax));
            if (mShowsNativePanel) {
                mNativePanel = std::make_unique<NativeAdsNode>(panel);
                mNativePanel->showNative();
                GGBridge::hideBanner();
            } else {
                panel->setVisible(false);
            }
        }
        addChild(mRoot);
    }
    // Scheduled even when the layout is missing, so the wait still ends in the play scene.
    scheduleUpdate();
    return true;
}

void GameLoadingScene::update(float dt) {
    if (mDone) {
        return;
    }
    // With frames of 1 s the sum reaches 3 on the third, still short of 3.5, and the fourth
    // leaves.
    mElapsed += dt;
    if (mElapsed < kDuration) {
        return;
    }
    // Set before the scene is built, so a null result is logged once and not tried again every
    // frame.
    mDone = true;
    unscheduleUpdate();
    const PlaySceneFactory& factory = playSceneFactory();
    engine::Scene* play = factory ? factory() : makePlayScene();
    if (play == nullptr) {
        engine::log("loading: there is no play scene to go to");
        return;
    }
    engine::Director::getInstance()->replaceScene(play);
    NativeAdsNode::hideNative();
    GGBridge::showBanner();
}
