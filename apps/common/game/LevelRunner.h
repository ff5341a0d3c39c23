#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

// Sits in a play scene and watches the play harness: once the level is won or lost it
// waits `delay` seconds on the scheduler (so the player sees how it ended) and then calls
// `ended` once with the result.
class LevelRunner : public engine::Node {
public:
    using Ended = std::function<void(bool won)>;

    static LevelRunner* create(float delay, Ended ended);
    bool initWithCallback(float delay, Ended ended);

    void onEnter() override;
    void update(float dt) override;

protected:
    LevelRunner() = default;

private:
    Ended mEnded;
    float mDelay = 0;
    bool mOver = false;
    engine::EventListenerKeyboard* mBackListener = nullptr;  // owned by the dispatcher
};
