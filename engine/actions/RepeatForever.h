#pragma once

#include "engine/actions/ActionSlot.h"
#include "engine/actions/CompositeAction.h"

namespace engine {

// Runs an action again and again, never done; stop it or its node to end it. Each round
// starts where the last one ended, so rounds do not drift against the clock. An action
// without duration runs once per frame (never more, so the frame cannot hang).
//
// It can be run on its own or close a Sequence.
class RepeatForever : public CompositeAction {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    ActionInterval* getInnerAction() const { return mInner; }

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Its own clock without the checks a finite composite needs: it never ends. Final, so
    // that the manager may run frame() in its place.
    void step(float dt) final { frame(dt); }
    // No running child is kept before the first step (starting forgets it), so the first
    // step always goes the long way, which is where the clock starts at 0. `dt` is the
    // frame's float time widened once by the caller: the sum is the same as with the float.
    void frame(double dt) {
        mElapsed += dt;
        if (!advanceRunningChild(mElapsed)) {
            stepAcrossRounds();
        }
    }
    void advanceTo(double seconds, bool final) override;

private:
    explicit RepeatForever(ActionInterval* action) : mSlot(action), mInner(action) {
        mEndless = true;
        mRepeatsForever = true;
    }

    // The frames where a round ends or starts; kept apart so that the common frame stays short.
    __attribute__((noinline)) void advanceAcrossRounds(double seconds);
    __attribute__((noinline)) void stepAcrossRounds();

    ActionSlot mSlot;
    ActionInterval* mInner;
    double mRoundStart = 0;
};

}  // namespace engine
