#pragma once

#include <limits>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Base of the actions made of other actions: sequence, spawn, repeat and repeat-forever.
//
// They are driven by time in seconds rather than by a fraction, so that nesting loses no
// precision (a child ends on exactly the frame it would end on if it ran alone) and so that
// an endless action can close a sequence. Their children see only startWithTarget,
// update(t) and stop, so any interval action, the game's own included, can be a child.
//
// They run forward only: under an easing that overshoots or bounces (elastic, bounce), a
// child that has ended stays ended. Easings are meant for single motions.
class CompositeAction : public ActionInterval {
public:
    CompositeAction* asComposite() final { return this; }
    void step(float dt) override;
    void update(float t) override;
    void startWithTarget(Node* target) override;
    void stop() override;

    // Brings the action to `seconds` after its start; `final` ends it whatever the time.
    virtual void advanceTo(double seconds, bool final) = 0;
    // advanceTo(seconds, false) for a caller that has just found that the running child does
    // not simply move along (advanceRunningChild would answer false): a subclass whose
    // advanceTo asks that first skips asking again.
    virtual void advanceAcross(double seconds) { advanceTo(seconds, false); }
    // An endless action never ends by itself; its duration counts only its finite part.
    // Asked every step, so it is a plain field the subclass sets, not a virtual.
    bool isEndless() const { return mEndless; }

    // The common frame of a running composite: one child runs, and neither it nor anything
    // else starts or ends before `seconds`. Then the child is moved along here, exactly as
    // advanceTo(seconds, false) would, and the answer is true; otherwise nothing happens and
    // the caller runs advanceTo. A subclass that keeps no running child never takes it.
    bool advanceRunningChild(double seconds) {
        if (!(seconds + kTimeEpsilon < mRun.end)) {
            return false;
        }
        const double since = seconds - mRun.start;
        if (CompositeAction* inner = mRun.composite) {
            advanceInner(*inner, since);
        } else if (mRun.leaf) {
            // A negative `since` (within the tolerance) gives t = 0, as after a clamp.
            mRun.leaf->update(fractionBeforeEnd(since / mRun.duration));
        }
        return true;
    }

    CompositeAction* clone() const override = 0;
    CompositeAction* reverse() const override { return nullptr; }

protected:
    // Also true when a callback run by a child stopped this action during its own step.
    bool wasStopped() const { return mTarget == nullptr; }

    // Called by a subclass when the child in `slot`, of `duration` seconds, runs from `start`
    // on this action's clock and nothing starts or ends before `end`; forgotten on every
    // start, stop and full advance. `passive` children (a pause) are not updated per frame.
    void setRunningChild(FiniteTimeAction* child, CompositeAction* composite, bool passive,
                         double duration, double start, double end) {
        mRun.leaf = composite || passive ? nullptr : child;
        mRun.composite = composite;
        mRun.duration = duration;
        mRun.start = start;
        mRun.end = end;
        if (composite) {
            copyInnerRun(*composite);
        }
    }
    void forgetRunningChild() { mRun.end = -std::numeric_limits<double>::infinity(); }

    bool mEndless = false;

private:
    // The running child and the frames it runs alone. Only `end` matters when none runs.
    struct RunningChild {
        FiniteTimeAction* leaf = nullptr;  // updated per frame; null for a composite or a pause
        CompositeAction* composite = nullptr;
        double duration = 1;
        double start = 0;
        double end = -std::numeric_limits<double>::infinity();
    };

    // One level further without a virtual call (a repeat of a sequence is common), by the
    // copy of the inner action's own running child: it changes only when the inner action
    // is advanced, started or stopped, and all of that goes through this action.
    //
    // `since` is not clamped at 0 here: it is a hair below 0 only on the first frames of a
    // round, when the inner action has just started again and its running child starts at
    // 0, so that child's t comes out 0 either way.
    void advanceInner(CompositeAction& inner, double since) {
        if (since + kTimeEpsilon < mInner.end) {
            if (mInner.leaf) {
                mInner.leaf->update(fractionBeforeEnd((since - mInner.start) / mInner.duration));
            }
            return;
        }
        advanceInnerFully(inner, 0.0 < since ? since : 0.0);  // as std::max(0.0, since)
    }
    // Out of line, so that the common frame above stays a short call.
    void advanceInnerFully(CompositeAction& inner, double seconds);
    // The copy is only of a plain running child: a composite one two levels down goes the
    // long way (mInner.end never lets it pass).
    void copyInnerRun(const CompositeAction& inner) {
        mInner = inner.mRun;
        if (mInner.composite) {
            mInner.end = -std::numeric_limits<double>::infinity();
        }
    }

    RunningChild mRun;
    RunningChild mInner;
};

// Whether `action` never ends by itself (a repeat-forever, or a sequence closed by one).
bool isEndlessAction(const Action* action);

}  // namespace engine
