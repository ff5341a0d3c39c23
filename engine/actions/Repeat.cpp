/*
 * Plays one inner action a fixed number of rounds on a single clock. advanceTo turns that clock
 * into rounds: round n begins at n times the inner duration, and the slot is started, advanced or
 * finished to match. mRoundsDone is the only progress kept between frames. A new start and a stop
 * both end the running round before the base class acts.
 */
#include "engine/actions/Repeat.h"

#include "engine/actions/ActionCreate.h"
#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new Repeat(action);
    return autoreleasedOrNull(repeat, repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    // The constructor has already put the action in the slot, so init only confirms that same one.
    if (action != mSlot.action()) {
        return false;
    }
    if (mSlot.isEndless()) {
        log("Repeat: an endless action cannot be repeated a number of times");
        return false;
    }
    mTimes = times;
    mRoundsDone = 0;
    // Multiplied in double and rounded to float once. With 0 times the duration is 0 and advanceTo
    // runs no round.
    return ActionInterval::initWithDuration(
        static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = mSlot.action()->clone();
    return copy ? create(copy, mTimes) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = mSlot.action()->reverse();
    return reversed ? create(reversed, mTimes) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    mSlot.stop();
    CompositeAction::startWithTarget(target);
    mRoundsDone = 0;
}

void Repeat::stop() {
    mSlot.stop();
    CompositeAction::stop();
}

void Repeat::advanceTo(double seconds, bool final) {
    const double round = mSlot.duration();
    while (mRoundsDone < mTimes) {
        if (!mSlot.isRunning()) {
            // A callback of the round just finished may have stopped this repeat; no new round may
            // start then.
            if (wasStopped()) {
                return;
            }
            mSlot.start(mOriginalTarget);
        }
        const double start = round * mRoundsDone;
        // With rounds of 0.5 and seconds at 1.2, two rounds finish here and the third is advanced
        // to 0.2. When final is set, the remaining rounds are each started and finished whatever
        // the clock says.
        if (final || seconds + kTimeEpsilon >= start + round) {
            // Counted before finish, because a callback in there may restart this action and set
            // the count back to 0.
            ++mRoundsDone;
            mSlot.finish();
            continue;
        }
        mSlot.advance(seconds - start);
        return;
    }
}

}  // namespace engine
