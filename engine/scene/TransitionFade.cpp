#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* inScene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (!t->initWithScene(duration, inScene, color)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TransitionFade::initWithScene(float duration, Scene* inScene, const Color3B& color) {
    if (!inScene || !Scene::init()) {
        return false;
    }
    mInScene = inScene;
    mDuration = std::max(0.0f, duration);
    mCurtain = LayerColor::create(Color4B(color, 0));
    return static_cast<bool>(mCurtain);
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (mOutScene) {
        mOutScene->onExitTransitionDidStart();
    }
    mInScene->onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    if (mFinished) {
        return;
    }
    // The frame the transition starts in does not count, as for actions.
    if (!mStarted) {
        mStarted = true;
    } else {
        mElapsed += dt;
    }
    const double half = mDuration / 2.0;
    if (!mSwapped && mElapsed + 1e-5 >= half) {
        mSwapped = true;
    }
    double alpha;
    if (!mSwapped) {
        alpha = half > 0 ? mElapsed / half : 1.0;
    } else {
        alpha = half > 0 ? 1.0 - (mElapsed - half) / half : 0.0;
    }
    mCurtain->setOpacity(static_cast<uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5));
    if (mElapsed + 1e-5 >= mDuration) {
        finish();
    }
}

void TransitionFade::finish() {
    mFinished = true;
    unscheduleUpdate();
    if (mOutScene) {
        RefPtr<Scene> out = std::move(mOutScene);
        if (out->isRunning()) {
            out->onExit();
        }
        out->cleanup();
    }
    Director* director = Director::getInstance();
    director->getEventDispatcher()->setEnabled(true);
    // Asked for before the callback, so that a scene which moves straight on to another one
    // from its callback wins over this hand-over.
    director->replaceScene(mInScene.get());
    mInScene->onEnterTransitionDidFinish();
}

void TransitionFade::onExit() {
    Scene::onExit();
    unscheduleUpdate();
    // Normally the fade is over and only the new scene, now the running one, is left. When
    // the transition is replaced or ended early, neither scene may stay on stage with live
    // timers and listeners, except the one that goes on: the successor itself, or the scene
    // a successor transition fades out from.
    Director* director = Director::getInstance();
    // Still this transition when the director ends without a successor.
    Scene* successor = director->getRunningScene() == this ? nullptr : director->getRunningScene();
    Scene* keptByNext = nullptr;
    if (auto* nextTransition = refCast<TransitionFade>(successor)) {
        keptByNext = nextTransition->getOutScene();
    }
    const bool early = !mFinished;
    mFinished = true;
    RefPtr<Scene> in = mInScene;
    RefPtr<Scene> out = mOutScene;
    mOutScene.reset();
    if (out && out.get() != keptByNext) {
        if (out->isRunning()) {
            out->onExit();
        }
        // Coming back to the old scene: the director enters it again from the start.
        if (out.get() != successor) {
            out->cleanup();
        }
    }
    if (early) {
        director->getEventDispatcher()->setEnabled(true);
    }
    if (in.get() == successor) {
        if (early) {
            // It takes over before the fade was done; only the end of its entry is owed.
            in->onEnterTransitionDidFinish();
        }
    } else if (in.get() != keptByNext) {
        if (in->isRunning()) {
            in->onExitTransitionDidStart();
            in->onExit();
        }
        in->cleanup();
    }
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform,
                           uint8_t parentOpacity) {
    Scene* shown = mSwapped ? mInScene.get() : mOutScene.get();
    if (shown) {
        shown->visit(renderer, parentTransform, parentOpacity);
    }
    mCurtain->visit(renderer, parentTransform, parentOpacity);
}

}  // namespace engine
