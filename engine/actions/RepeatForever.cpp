/*
 * Runs an inner action round after round on one growing clock. Most frames go straight to the
 * running child; when that shortcut declines, advanceAcrossRounds finishes the rounds that are
 * over, starts the next and sets the shortcut up again. mRoundStart holds the second at which the
 * current round began, and moves on by whole rounds.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/actions/ActionCreate.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    return autoreleasedOrNull(repeat, repeat->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (action != mInner) {
        return false;
    }
    if (mSlot.isEndless()) {
        log("RepeatForever: the action to repeat is endless already");
        return false;
    }
    // The duration of 0 says nothing about the end: the constructor has marked this action as
    // endless.
    return ActionInterval::initWithDuration(0);
}

RepeatForever* RepeatForever::clone() const {
    // Copied through mInner, which has the ActionInterval type that create needs.
    ActionInterval* copy = mInner->clone();
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = mInner->reverse();
    return reversed ? create(reversed) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    mSlot.stop();
    CompositeAction::startWithTarget(target);
    mRoundStart = 0;
}

void RepeatForever::stop() {
    mSlot.stop();
    CompositeAction::stop();
}

void RepeatForever::stepAcrossRounds() {
    // frame has already added its time to mElapsed. On the first tick that is thrown away, so the
    // first round begins at 0.
    if (mFirstTick) {
        mFirstTick = false;
        mElapsed = 0;
    }
    advanceAcrossRounds(mElapsed);
}

void RepeatForever::advanceTo(double seconds, bool final) {
    (void) final;
    // Most frames fall inside the running round.
    if (!advanceRunningChild(seconds)) {
        advanceAcrossRounds(seconds);
    }
}

void RepeatForever::advanceAcrossRounds(double seconds) {
    // The child kept for the shortcut belongs to a round that may end now; it is set again below
    // if a round is still running.
    forgetRunningChild();
    const double round = mSlot.duration();
    for (;;) {
        if (!mSlot.isRunning()) {
            if (wasStopped()) {
                return;
            }
            mSlot.start(mOriginalTarget);
        }
        // A round without length would never move mRoundStart past seconds and the loop would not
        // end, so it is finished once and the call returns.
        if (round <= kTimeEpsilon) {
            mSlot.finish();
            mRoundStart = seconds;
            return;
        }
        if (seconds + kTimeEpsilon >= mRoundStart + round) {
            // Moved by one round, not to seconds, so the time left over counts for the next round:
            // with rounds of 0.5 and seconds at 1.2, the start goes from 0 to 0.5 to 1.0 and the
            // third round is advanced to 0.2. Done before finish, because a restart from a
            // callback sets it to 0.
            mRoundStart += round;
            mSlot.finish();
            continue;
        }
        mSlot.advance(seconds - mRoundStart);
        // The round's own callbacks may have stopped this action, or restarted it.
        if (!wasStopped() && mSlot.isRunning()) {
            setRunningChild(mSlot.action(), mSlot.composite(), mSlot.isPassive(), round,
                            mRoundStart, mRoundStart + round);
        }
        return;
    }
}

}  // namespace engine
