#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeAction.h"
#include "engine/base/BlockPool.h"

namespace engine {

class Node;

// One child of a composite action. Holds a reference to the child and drives it through
// one run: start, advance by time, finish (update(1) exactly once, then stop).
class ActionSlot {
public:
    explicit ActionSlot(FiniteTimeAction* action);
    ~ActionSlot();
    ActionSlot(ActionSlot&& other) noexcept;
    ActionSlot& operator=(ActionSlot&& other) noexcept;
    ActionSlot(const ActionSlot&) = delete;
    ActionSlot& operator=(const ActionSlot&) = delete;

    FiniteTimeAction* action() const { return mAction; }
    // The action as a composite, or null for a plain one.
    CompositeAction* composite() const { return mComposite; }
    // As it was when the slot was made: the parent has planned its own timing around it.
    double duration() const { return mDuration; }
    // Where the child starts and ends on its parent's clock, in seconds; a sequence sets
    // them once when it is built, so that a frame compares against a stored end.
    double startOffset() const { return mStart; }
    double endOffset() const { return mEnd; }
    void placeAt(double start) {
        mStart = start;
        mEnd = start + mDuration;
    }
    bool isEndless() const { return mEndless; }
    // A plain pause: its update does nothing, so a running one needs no call per frame.
    bool isPassive() const { return mPassive; }
    // Zero-duration children start and end in the same step.
    bool isInstant() const { return !mEndless && mDuration <= 0; }
    // Started and neither finished nor stopped yet.
    bool isRunning() const { return mRunning; }

    void start(Node* target) {
        mRunning = true;
        mAction->startWithTarget(target);
    }
    // `seconds` since the child started, short of its end. Run for every child in every
    // frame, hence inline.
    void advance(double seconds) {
        seconds = 0.0 < seconds ? seconds : 0.0;  // as std::max(0.0, seconds)
        if (mComposite) {
            mComposite->advanceTo(seconds, false);
        } else if (mDuration > 0) {
            mAction->update(fractionBeforeEnd(seconds / mDuration));
        }
    }
    void finish() {
        // Still running during its last update: a callback in it may stop the parent, and
        // that stop must reach this child too, so that a composite child runs nothing more.
        if (mComposite) {
            mComposite->advanceTo(mDuration, true);
        } else {
            mAction->update(1.0f);
        }
        stop();
    }
    void stop() {
        if (mRunning) {
            mRunning = false;
            mAction->stop();
        }
    }

private:
    FiniteTimeAction* mAction = nullptr;
    CompositeAction* mComposite = nullptr;
    double mDuration = 0;
    double mStart = 0;
    double mEnd = 0;
    bool mEndless = false;
    bool mPassive = false;
    bool mRunning = false;
};

// A composite's children, in blocks of the pool: made and dropped with the composite.
using ActionSlots = std::vector<ActionSlot, BlockAllocator<ActionSlot>>;

}  // namespace engine
