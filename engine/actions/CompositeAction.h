#pragma once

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

    // Brings the action to `seconds` after its start; `final` ends it whatever the time.
    virtual void advanceTo(double seconds, bool final) = 0;
    // An endless action never ends by itself; its duration counts only its finite part.
    // Asked every step, so it is a plain field the subclass sets, not a virtual.
    bool isEndless() const { return mEndless; }

    CompositeAction* clone() const override = 0;
    CompositeAction* reverse() const override { return nullptr; }

protected:
    // Also true when a callback run by a child stopped this action during its own step.
    bool wasStopped() const { return mTarget == nullptr; }

    bool mEndless = false;
};

// Whether `action` never ends by itself (a repeat-forever, or a sequence closed by one).
bool isEndlessAction(const Action* action);

}  // namespace engine
