#pragma once

#include "engine/actions/ActionSlot.h"
#include "engine/actions/CompositeAction.h"

namespace engine {

// Runs an action `times` times in a row, restarting it from its own start each time; a
// frame that covers several rounds runs each of them. Endless actions are refused.
class Repeat : public CompositeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    unsigned getTimes() const { return mTimes; }
    FiniteTimeAction* getInnerAction() const { return mSlot.action(); }

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void advanceTo(double seconds, bool final) override;

private:
    explicit Repeat(FiniteTimeAction* action) : mSlot(action) {}

    ActionSlot mSlot;
    unsigned mTimes = 0;
    unsigned mRoundsDone = 0;
};

}  // namespace engine
