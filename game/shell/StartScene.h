#pragma once

#include "game/dialogs/ScaledLayer.h"

namespace engine {
class Scene;
namespace ui {
class LoadingBar;
}
}  // namespace engine

// The title: a progress bar that fills in 33 ticks of 0.1 s (and waits at its last step
// while files are still to come), then the title animation and the play button that leads
// to the level map. Owned by its scene.
class StartScene : public pro::ScaledLayer {
    JM_REF_KIND(StartScene, pro::ScaledLayer);

public:
    static constexpr const char* kLayoutFile = "GameStartingScene.csb";
    static constexpr const char* kSkeletonFile = "ani/skeleton.json";
    static constexpr const char* kSkeletonAtlas = "ani/skeleton.atlas";
    static constexpr const char* kSkeletonAnimation = "start";
    static constexpr float kTick = 0.1f;
    static constexpr float kStep = 3;
    static constexpr float kFirstPercent = 1;
    // Players past this level see an interstitial as the bar completes.
    static constexpr int kInterstitialAfterLevel = 10;
    static constexpr float kPopWindowDelay = 0.3f;
    static constexpr float kFadeToMap = 0.8f;
    static constexpr float kSkeletonX = 384;
    static constexpr float kSkeletonY = 588;

    static engine::Scene* createScene();
    static StartScene* create();
    bool init() override;

    // One tick of the bar.
    void updateData(float dt);
    // The title animation and the play button, once the bar is full.
    void showUI();
    // Fades over to a new level map.
    void replace();

    engine::Node* mRoot = nullptr;
    engine::ui::LoadingBar* mLoadingBar = nullptr;
    bool mLoaded = false;
    // The skeleton's node when the title has one.
    engine::Node* mSkeleton = nullptr;

private:
    float mProgress = kFirstPercent;
    bool mReplaced = false;
};
