/*
 * Turns frame times into update calls, ending each run with a single update(1).
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    mDuration = std::max(0.0f, duration);
    mElapsed = 0;
    mFirstTick = true;
    mDone = false;
    return true;
}

void ActionInterval::step(float dt) {
    if (mDone) {
        return;
    }
    if (mFirstTick) {
        mFirstTick = false;
        mElapsed = 0;
    } else {
        mElapsed += dt;
    }
    // A zero duration passes on its first step, so the division below never sees it.
    if (mElapsed + kTimeEpsilon >= mDuration) {
        // Set before update, so a restart from inside the callback is not overwritten.
        mDone = true;
        update(1.0f);
        return;
    }
    update(fractionBeforeEnd(mElapsed / mDuration));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mDone = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    if (mDone) {
        return;
    }
    mDone = true;
    update(1.0f);
}

}  // namespace engine
