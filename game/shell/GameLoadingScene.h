#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Scene.h"

class NativeAdsNode;

// The screen between the level preview and the play: a random picture and hint for 3.5 s,
// sometimes with a native advertisement, then the play scene without a transition. Owned
// by its scene.
class GameLoadingScene : public engine::Layer {
    JM_REF_KIND(GameLoadingScene, engine::Layer);

public:
    static constexpr const char* kLayoutFile = "GameLoadingScene.csb";
    static constexpr int kPictureCount = 4;
    static constexpr int kHintCount = 7;
    static const char* const szLoadingPicNames[kPictureCount];
    static const char* const szLoadingHindNames[kHintCount];
    static constexpr float kDuration = 3.5f;
    // The native panel: from this level on, and when the draw from 0 .. kPanelDrawMax is
    // above kPanelDrawThreshold.
    static constexpr int kPanelFirstLevel = 6;
    static constexpr int kPanelDrawMax = 5000;
    static constexpr int kPanelDrawThreshold = 1500;

    static engine::Scene* createScene();
    static GameLoadingScene* create();
    GameLoadingScene();
    ~GameLoadingScene() override;
    bool init() override;
    void update(float dt) override;

    // Whether the loading screen of `level` shows the panel, with an advertisement loaded
    // or not and the draw made.
    static bool wantsNativePanel(bool adLoaded, int level, int draw);

    // Replaces the play scene the loading screen hands over to (GamePlayScene of the current
    // level when none is set), for tests; a factory giving null leaves the loading screen
    // where it is.
    using PlaySceneFactory = std::function<engine::Scene*()>;
    static void setPlaySceneFactory(PlaySceneFactory factory);

    float mElapsed = 0;
    engine::Node* mRoot = nullptr;
    bool mShowsNativePanel = false;
    // Measures and shows the advertisement over "nativeNode" while the screen shows.
    std::unique_ptr<NativeAdsNode> mNativePanel;

private:
    static PlaySceneFactory& playSceneFactory();
    bool mDone = false;
};
