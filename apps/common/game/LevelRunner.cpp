#include "apps/common/game/LevelRunner.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "game/shell/PlayHarness.h"

LevelRunner* LevelRunner::create(float delay, Ended ended) {
    auto* runner = new LevelRunner();
    if (!runner->initWithCallback(delay, std::move(ended))) {
        delete runner;
        return nullptr;
    }
    runner->autorelease();
    return runner;
}

bool LevelRunner::initWithCallback(float delay, Ended ended) {
    if (!engine::Node::init() || !ended) {
        return false;
    }
    mDelay = delay;
    mEnded = std::move(ended);
    return true;
}

void LevelRunner::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
    if (mBackListener == nullptr) {
        // Until the level map exists, Back on a level leaves the game, as it does on the
        // first screen of a phone app. The scene ends at the start of the next frame: ending
        // it inside its own listener would pull the listener away under the dispatcher.
        mBackListener = engine::EventListenerKeyboard::create();
        mBackListener->onKeyReleased = [](engine::KeyCode key, engine::Event* event) {
            if (key != engine::KeyCode::BACK) {
                return;
            }
            event->stopPropagation();
            engine::Director::getInstance()->getScheduler()->runOnMainThread(
                [] { engine::Director::getInstance()->end(); });
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(mBackListener, this);
    }
}

void LevelRunner::update(float dt) {
    (void)dt;
    const PlayHarness* harness = PlayHarness::getInstance();
    if (mOver || harness == nullptr) {
        return;
    }
    const PlayHarness::Outcome outcome = harness->getOutcome();
    if (outcome == PlayHarness::Outcome::Playing) {
        return;
    }
    mOver = true;
    unscheduleUpdate();
    const bool won = outcome == PlayHarness::Outcome::Won;
    scheduleOnce([this, won](float) { mEnded(won); }, mDelay, "level_over");
}
