/*
 * Holds one reference to a composite's child and caches its duration and kind, so a later
 * setDuration on the child does not move its planned end. Moving a slot hands over the reference
 * and run state.
 */
#include "engine/actions/ActionSlot.h"

#include <algorithm>

#include "engine/actions/CompositeAction.h"

namespace engine {

// The action must not be null: it is dereferenced before the retain.
ActionSlot::ActionSlot(FiniteTimeAction* action)
    : mAction(action),
      mComposite(action->asComposite()),
      mDuration(action->getDuration()),
      mEnd(mDuration) {
    mAction->retain();
    mEndless = mComposite && mComposite->isEndless();
    mPassive = action->isPlainPause();
}

ActionSlot::~ActionSlot() {
    // Null after a move, when another slot holds the reference.
    if (mAction) {
        mAction->release();
    }
}

ActionSlot::ActionSlot(ActionSlot&& other) noexcept
    : mAction(other.mAction),
      mComposite(other.mComposite),
      mDuration(other.mDuration),
      mStart(other.mStart),
      mEnd(other.mEnd),
      mEndless(other.mEndless),
      mPassive(other.mPassive),
      mRunning(other.mRunning) {
    // No retain or release: the reference changes hands and the count stays the same.
    other.mAction = nullptr;
    other.mComposite = nullptr;
    other.mRunning = false;
}

ActionSlot& ActionSlot::operator=(ActionSlot&& other) noexcept {
    // Self-assignment would otherwise release the action and then null the slot.
    if (this != &other) {
        if (mAction) {
            mAction->release();
        }
        mAction = other.mAction;
        mComposite = other.mComposite;
        mDuration = other.mDuration;
        mStart = other.mStart;
        mEnd = other.mEnd;
        mEndless = other.mEndless;
        mPassive = other.mPassive;
        mRunning = other.mRunning;
        other.mAction = nullptr;
        other.mComposite = nullptr;
        other.mRunning = false;
    }
    return *this;
}

}  // namespace engine
