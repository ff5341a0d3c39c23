#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

// Replaces one scene by another through a colour: the old scene fades out into the colour
// during the first half of the duration, the new one fades in from it during the second.
//
// Callbacks: at the start the old scene gets onExitTransitionDidStart and the new one
// onEnter; at the end the old one gets onExit and cleanup, the new one
// onEnterTransitionDidFinish. Input is off while the transition runs. A transition that is
// itself replaced (or ended) before it is over takes both scenes off stage, unless one of
// them is the replacement, and turns input back on.
class TransitionFade : public Scene {
    JM_REF_KIND(TransitionFade, Scene);

public:
    static TransitionFade* create(float duration, Scene* inScene, const Color3B& color);

    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               uint8_t parentOpacity) override;
    void update(float dt) override;

    Scene* getInScene() const { return mInScene.get(); }
    // Given by the director when the transition starts running.
    void setOutScene(Scene* outScene) { mOutScene = outScene; }
    Scene* getOutScene() const { return mOutScene.get(); }
    bool isFinished() const { return mFinished; }

private:
    bool initWithScene(float duration, Scene* inScene, const Color3B& color);
    void finish();

    RefPtr<Scene> mInScene;
    RefPtr<Scene> mOutScene;
    RefPtr<LayerColor> mCurtain;
    float mDuration = 0;
    double mElapsed = 0;
    bool mStarted = false;
    bool mSwapped = false;
    bool mFinished = false;
};

}  // namespace engine
