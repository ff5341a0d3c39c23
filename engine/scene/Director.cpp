#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Director* Director::sInstance = nullptr;

Director* Director::createInstance() {
    return new Director();
}

void Director::reset() {
    // Always go through a live director: objects autoreleased before any director existed
    // are still waiting in the pool, and its destructor is what drains it.
    getInstance();
    delete sInstance;
    sInstance = nullptr;
}

Director::Director()
    : mScheduler(new Scheduler()),
      mActionManager(new ActionManager()),
      mEventDispatcher(new EventDispatcher()) {
    // Nodes reach the director through getInstance() while it is being built.
    sInstance = this;
}

Director::~Director() {
    if (mRunningScene) {
        if (mRunningScene->isRunning()) {
            mRunningScene->onExit();
        }
        mRunningScene->cleanup();
        mRunningScene->release();
        mRunningScene = nullptr;
    }
    if (mNextScene) {
        mNextScene->release();
        mNextScene = nullptr;
    }
    AutoreleasePool::getInstance().clear();
    mActionManager->removeAllActions();
    AutoreleasePool::getInstance().clear();
    mEventDispatcher->removeAllEventListeners();
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == mNextScene) {
        return;
    }
    scene->retain();
    if (mNextScene) {
        mNextScene->release();
    }
    mNextScene = scene;
}

void Director::replaceSceneWithFade(Scene* scene, float duration, const Color3B& color) {
    if (TransitionFade* t = TransitionFade::create(duration, scene, color)) {
        replaceScene(t);
    }
}

void Director::end() {
    if (mRunningScene) {
        mRunningScene->onExitTransitionDidStart();
        mRunningScene->onExit();
        mRunningScene->cleanup();
        mRunningScene->release();
        mRunningScene = nullptr;
    }
}

void Director::setNextScene() {
    Scene* next = mNextScene;
    mNextScene = nullptr;
    auto* nextTransition = refCast<TransitionFade>(next);
    auto* runningTransition = refCast<TransitionFade>(mRunningScene);
    // The scene a finishing transition hands over has already entered.
    const bool nextAlreadyEntered =
        runningTransition && runningTransition->getInScene() == next && next->isRunning();

    Scene* old = mRunningScene;
    mRunningScene = next;
    if (nextTransition) {
        // The transition takes over the old scene and ends it itself. A transition is never
        // faded out itself: what it passes on is the scene it was bringing in, if that is on
        // stage.
        Scene* handedOver = old;
        if (runningTransition) {
            Scene* in = runningTransition->getInScene();
            handedOver = in && in->isRunning() && in != next ? in : nullptr;
        }
        nextTransition->setOutScene(handedOver);
    }
    if (old && (!nextTransition || runningTransition)) {
        // A transition's own onExit takes its scenes off stage, except the successor and
        // the one handed over.
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
    }
    if (old) {
        old->release();
    }
    if (!nextAlreadyEntered) {
        mRunningScene->onEnter();
        if (!nextTransition) {
            mRunningScene->onEnterTransitionDidFinish();
        }
    }
}

void Director::pause() {
    mPaused = true;
}
void Director::resume() {
    mPaused = false;
}

void Director::setFrameSize(const Size& frameSize) {
    mFrameSize = frameSize;
    setDesignResolutionSize(mDesignSize.width, mDesignSize.height, mPolicy);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    mDesignSize = Size(width, height);
    mPolicy = policy;
    if (width <= 0 || height <= 0) {
        mScaleX = mScaleY = 1;
        return;
    }
    mScaleX = mFrameSize.width / width;
    mScaleY = mFrameSize.height / height;
    if (policy == ResolutionPolicy::SHOW_ALL) {
        mScaleX = mScaleY = std::min(mScaleX, mScaleY);
    }
}

Size Director::getVisibleSize() const {
    return mDesignSize;
}

Vec2 Director::getVisibleOrigin() const {
    return Vec2::ZERO;
}

Vec2 Director::convertFrameToDesign(const Vec2& framePoint) const {
    // Show-all letterboxes; centre the design area in the frame.
    const float offsetX = (mFrameSize.width - mDesignSize.width * mScaleX) / 2;
    const float offsetY = (mFrameSize.height - mDesignSize.height * mScaleY) / 2;
    const float x = (framePoint.x - offsetX) / mScaleX;
    const float yDown = (framePoint.y - offsetY) / mScaleY;
    return {x, mDesignSize.height - yDown};
}

void Director::mainLoop(float dt) {
    if (!mAnimating) {
        return;
    }
    if (mNextScene) {
        setNextScene();
    }
    mScheduler->runMainThreadTasks();
    const float step = mPaused ? 0.0f : dt;
    if (!mPaused) {
        mScheduler->update(step);
        mActionManager->update(step);
        mTotalTime += dt;
    }
    // A scene replaced during this frame becomes the running one before it is drawn.
    if (mNextScene) {
        setNextScene();
    }
    drawScene();
    ++mTotalFrames;
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene() {
    if (!mRenderer || !mRunningScene) {
        return;
    }
    mRenderer->beginFrame(Color4B(0, 0, 0, 255));
    mRunningScene->visit(mRenderer, AffineTransform::identity(), 255);
    mRenderer->endFrame();
}

}  // namespace engine
