#include "apps/common/FixedStepClock.h"

#include <cmath>

FixedStepClock::FixedStepClock(double stepSeconds, int maxSteps)
    : mStep(stepSeconds > 0 ? stepSeconds : 1.0 / 60), mMaxSteps(maxSteps > 0 ? maxSteps : 1) {}

int FixedStepClock::advance(double elapsedSeconds) {
    // A clock that jumps backwards or reports garbage must not stall or flood the game.
    if (std::isfinite(elapsedSeconds) && elapsedSeconds > 0) {
        mAccumulated += elapsedSeconds;
    }
    // Tolerate the rounding of a display rate that is a hair faster than the step.
    const double slack = mStep * 1e-3;
    int steps = 0;
    while (mAccumulated + slack >= mStep && steps < mMaxSteps) {
        mAccumulated -= mStep;
        ++steps;
    }
    if (mAccumulated + slack >= mStep) {
        mAccumulated = 0;
    }
    if (mAccumulated < 0) {
        mAccumulated = 0;
    }
    return steps;
}

double FixedStepClock::timeUntilNextStep() const {
    const double left = mStep - mAccumulated;
    return left > 0 ? left : 0;
}
