#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// How the design resolution is fitted to the frame. Exact fit stretches x and y
// independently so that the whole design area fills the frame.
enum class ResolutionPolicy { EXACT_FIT, SHOW_ALL };

// Owns the running scene and the virtual clock. Every frame of the game is one call of
// `mainLoop(dt)`: main-thread tasks, then update callbacks and timers, then actions, then
// drawing (when a renderer is attached), then the autorelease pool is drained.
class Director {
public:
    // Inline: every node reaches the scheduler and the action manager through it.
    static Director* getInstance() { return sInstance != nullptr ? sInstance : createInstance(); }
    // Tears everything down and builds a fresh director: for tests and for shutdown.
    static void reset();

    Scheduler* getScheduler() const { return mScheduler.get(); }
    ActionManager* getActionManager() const { return mActionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return mEventDispatcher.get(); }

    Scene* getRunningScene() const { return mRunningScene; }
    // The scene that takes over at the next frame, or null.
    Scene* getNextScene() const { return mNextScene; }
    // Runs the first scene, or replaces the running one at the start of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Fades the old scene out to `color`, then the new one in; the new scene's
    // onEnterTransitionDidFinish runs when the fade has finished.
    void replaceSceneWithFade(Scene* scene, float duration, const Color3B& color = Color3B::BLACK);
    // Ends the running scene (it gets onExit) without a replacement.
    void end();

    void pause();
    void resume();
    bool isPaused() const { return mPaused; }

    // Stops the frame loop altogether while the application is in the background: until
    // startAnimation, mainLoop neither runs tasks, timers and actions nor draws, and the
    // platform may stop calling it. Unlike pause, nothing of the scene is touched.
    void stopAnimation() { mAnimating = false; }
    void startAnimation() { mAnimating = true; }
    bool isAnimating() const { return mAnimating; }

    void setFrameSize(const Size& frameSize);
    const Size& getFrameSize() const { return mFrameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return mDesignSize; }
    // With exact fit, the visible size is the design size and its origin is 0.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return mDesignSize; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    // Frame pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 convertFrameToDesign(const Vec2& framePoint) const;

    void setAnimationInterval(float seconds) { mAnimationInterval = seconds; }
    float getAnimationInterval() const { return mAnimationInterval; }

    void setRenderer(Renderer* renderer) { mRenderer = renderer; }
    Renderer* getRenderer() const { return mRenderer; }

    // One frame of dt seconds of game time.
    void mainLoop(float dt);
    void drawScene();

    uint64_t getTotalFrames() const { return mTotalFrames; }
    double getTotalTime() const { return mTotalTime; }

    ~Director();

private:
    static Director* createInstance();
    static Director* sInstance;

    Director();
    void setNextScene();

    std::unique_ptr<Scheduler> mScheduler;
    std::unique_ptr<ActionManager> mActionManager;
    std::unique_ptr<EventDispatcher> mEventDispatcher;

    Scene* mRunningScene = nullptr;
    Scene* mNextScene = nullptr;
    bool mPaused = false;
    bool mAnimating = true;

    Size mFrameSize{768, 1356};
    Size mDesignSize{768, 1356};
    ResolutionPolicy mPolicy = ResolutionPolicy::EXACT_FIT;
    float mScaleX = 1;
    float mScaleY = 1;
    float mAnimationInterval = 1.0f / 60;

    Renderer* mRenderer = nullptr;
    uint64_t mTotalFrames = 0;
    double mTotalTime = 0;
};

}  // namespace engine
