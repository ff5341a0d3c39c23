#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that runs over a duration and maps elapsed time to update(t), t in [0, 1].
// Game code derives its own motions from it: override startWithTarget (call the base
// first), update, clone and reverse. Under an easing, update may also see values a little
// beyond 0 and 1 (elastic overshoot); only t = 1 itself means the end.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    float getElapsed() const { return static_cast<float>(mElapsed); }
    void step(float dt) override;
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        mElapsed = 0;
        mFirstTick = true;
        mDone = false;
    }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    // Accumulated times within this tolerance of the duration count as having reached it,
    // so that 15 frames of 1/60 s finish an action of 0.25 s despite float rounding.
    static constexpr double kTimeEpsilon = 1e-5;

protected:
    double mElapsed = 0;
    bool mFirstTick = true;
};

// The fraction t to report for an action that has not ended yet: within [0, 1). Rounding
// to float must not turn "almost done" into t = 1: that is reported only once, when the
// action really ends. (0x1.fffffep-1 is the largest float below 1.)
inline float fractionBeforeEnd(double fraction) {
    const float t = static_cast<float>(fraction);
    return t < 0.0f ? 0.0f : (0x1.fffffep-1f < t ? 0x1.fffffep-1f : t);
}

// An action that completes on its first step. Subclasses implement update(t) (called once
// with t = 1), clone and reverse.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
};

}  // namespace engine
