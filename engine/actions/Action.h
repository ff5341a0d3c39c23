#pragma once

#include "engine/base/Ref.h"

namespace engine {

class CompositeAction;
class Node;

// Base of every timed behaviour run on a node by the ActionManager.
//
// Timing contract: the manager calls `step(dt)` once per frame. The first step of an
// interval action only starts its clock (the frame the action was started in does not
// count); every later step adds dt. The action reports `update(1)` exactly once, on the
// first step whose accumulated time reaches its duration, and is then done. So at 60
// frames a second an action of 0.25 s started before frame k reports t = 0 in frame k and
// t = 1 in frame k + 15. Zero-duration actions complete on their first step.
//
// Inside a sequence, the time left over in the frame one action ends goes to the next:
// Sequence(MoveBy 0.1 s, MoveBy 0.1 s) ends on the same frame as one 0.2 s action, and a
// CallFunc between two motions runs on the frame the first one ends.
class Action : public Ref {
    friend class ActionManager;

public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    // The reverse motion, or null when the action has none.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target) {
        mTarget = target;
        mOriginalTarget = target;
    }
    virtual void stop() { mTarget = nullptr; }
    // Asked by the manager after every step, so a plain field rather than a virtual: each
    // kind of action sets mDone when it has run its course (an endless one never does).
    bool isDone() const { return mDone; }
    virtual void step(float dt) = 0;
    // t is the fraction of the duration, 0 to 1.
    virtual void update(float t) { (void)t; }
    // The action as a composite (a sequence, a spawn, a repeat), or null. Asked for every
    // action a sequence or the manager takes on, where a dynamic_cast cost a twentieth of a
    // headless play.
    virtual CompositeAction* asComposite() { return nullptr; }
    const CompositeAction* asComposite() const { return const_cast<Action*>(this)->asComposite(); }
    // A pause made by DelayTime::create, whose update does nothing: a sequence need not call
    // it. A game's own subclass of DelayTime may do something there, and is not one.
    bool isPlainPause() const { return mPlainPause; }

    Node* getTarget() const { return mTarget; }
    // The node the action was first started on; wrappers pass theirs to inner actions.
    Node* getOriginalTarget() const { return mOriginalTarget; }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

protected:
    Action() = default;

    Node* mTarget = nullptr;
    Node* mOriginalTarget = nullptr;
    int mTag = INVALID_TAG;
    bool mDone = false;
    // Set by RepeatForever alone: the manager runs its frame without a virtual call.
    bool mRepeatsForever = false;
    // Set by DelayTime::create alone.
    bool mPlainPause = false;

private:
    // Where the manager steps this action in its run list; ~0u when it has no entry there
    // (never run, stopped, or waiting for the list to be rebuilt).
    unsigned mRunIndex = ~0u;
};

// An action with a duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return mDuration; }
    void setDuration(float d) { mDuration = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float mDuration = 0;
};

}  // namespace engine
