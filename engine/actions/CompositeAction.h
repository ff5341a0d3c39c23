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
    void step(float dt) override;
    void update(float t) override;
    void startWithTarget(Node* target) override;
    void stop() override;

    // Brings the action to `seconds` after its start; `final` ends it whatever the time.
    virtual void advanceTo(double seconds, bool final) = 0;
    // An endless action never ends by itself; its duration counts only its finite part.
    // Asked every step, so it is a plain field the subclass sets, not a virtual.
    bool isEndless() const { return mEndless; }

    // The common frame of a running composite: one child runs, and neither it nor anything
    // else starts or ends before `seconds`. Then the child is moved along here, exactly as
    // advanceTo(seconds, false) would, and the answer is true; otherwise nothing happens and
    // the caller runs advanceTo. A subclass that keeps no running child never takes it.
    bool advanceRunningChild(double seconds) {
        if (!(seconds + kTimeEpsilon < mRunEnd)) {
            return false;
        }
        double since = seconds - mRunStart;
        since = 0.0 < since ? since : 0.0;  // as std::max(0.0, since)
        if (CompositeAction* inner = mRunComposite) {
            // One level further without a virtual call: a repeat of a sequence is common.
            if (!inner->advanceRunningLeaf(since)) {
                inner->advanceTo(since, false);
            }
        } else {
            mRunLeaf->update(fractionBeforeEnd(since / mRunDuration));
        }
        return true;
    }

    CompositeAction* clone() const override = 0;
    CompositeAction* reverse() const override { return nullptr; }

protected:
    // Also true when a callback run by a child stopped this action during its own step.
    bool wasStopped() const { return mTarget == nullptr; }

    // Called by a subclass when `child` (its slot's action, of `duration` seconds on the
    // slot, composite or not) is running from `start` on this action's clock and nothing
    // changes before `end`; forgotten on every start, stop and full advance.
    void setRunningChild(FiniteTimeAction* child, CompositeAction* composite, double duration,
                         double start, double end) {
        mRunLeaf = child;
        mRunComposite = composite;
        mRunDuration = duration;
        mRunStart = start;
        mRunEnd = end;
    }
    void forgetRunningChild() { mRunEnd = -std::numeric_limits<double>::infinity(); }

    bool mEndless = false;

private:
    // advanceRunningChild for a running child that is not a composite itself.
    bool advanceRunningLeaf(double seconds) {
        if (mRunComposite || !(seconds + kTimeEpsilon < mRunEnd)) {
            return false;
        }
        double since = seconds - mRunStart;
        since = 0.0 < since ? since : 0.0;
        mRunLeaf->update(fractionBeforeEnd(since / mRunDuration));
        return true;
    }

    FiniteTimeAction* mRunLeaf = nullptr;
    CompositeAction* mRunComposite = nullptr;
    double mRunDuration = 1;
    double mRunStart = 0;
    double mRunEnd = -std::numeric_limits<double>::infinity();
};

// Whether `action` never ends by itself (a repeat-forever, or a sequence closed by one).
bool isEndlessAction(const Action* action);

}  // namespace engine
