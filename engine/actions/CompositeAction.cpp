/*
 * Turns frame steps, or a fraction handed in from outside, into seconds on the action's own clock
 * and passes them to the subclass's advanceTo. Frames on which one child merely moves along take
 * the shortcut of advanceRunningChild instead, which trusts a remembered time window. That window
 * must be dropped on every start and stop, or a child from an earlier run would still be updated.
 */
#include "engine/actions/CompositeAction.h"

#include <algorithm>

namespace engine {

void CompositeAction::startWithTarget(Node* target) {
    forgetRunningChild();
    ActionInterval::startWithTarget(target);
}

void CompositeAction::stop() {
    forgetRunningChild();
    ActionInterval::stop();
}

void CompositeAction::step(float dt) {
    if (mDone) {
        return;
    }
    // The first step counts as time 0 whatever dt is: two steps of 0.5 leave the clock at 0, then
    // at 0.5.
    if (mFirstTick) {
        mFirstTick = false;
        mElapsed = 0;
    } else {
        mElapsed += dt;
    }
    if (isEndless()) {
        if (!advanceRunningChild(mElapsed)) {
            advanceTo(mElapsed, false);
        }
        return;
    }
    const bool final = mElapsed + kTimeEpsilon >= mDuration;
    if (final) {
        mDone = true;
    } else if (advanceRunningChild(mElapsed)) {
        return;
    }
    // The last advance gets the exact duration: with a duration of 2 and a clock at 2.03, the
    // subclass sees 2.
    advanceTo(final ? static_cast<double>(mDuration) : mElapsed, final);
}

void CompositeAction::update(float t) {
    if (t >= 1.0f) {
        advanceTo(mDuration, true);
        return;
    }
    const double seconds = std::max(0.0f, t) * static_cast<double>(mDuration);
    if (!advanceRunningChild(seconds)) {
        advanceTo(seconds, false);
    }
}

__attribute__((noinline)) void CompositeAction::advanceInnerFully(CompositeAction& inner,
                                                                  double seconds) {
    // The copy of a plain running child is exact, so the inner action's own window is closed
    // too; a copy that stood for a composite one could not tell.
    if (mInner.composite) {
        inner.advanceTo(seconds, false);
    } else {
        inner.advanceAcross(seconds);
    }
    // The advance may have changed which child the inner action runs, so the copy is taken again
    // afterwards.
    copyInnerRun(inner);
}

bool isEndlessAction(const Action* action) {
    const CompositeAction* composite = action ? action->asComposite() : nullptr;
    return composite && composite->isEndless();
}

}  // namespace engine
