#pragma once

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/actions/ActionSlot.h"
#include "engine/actions/CompositeAction.h"

namespace engine {

// Runs actions one after the other. The time left over in the frame one action ends in
// goes to the next, so a sequence ends on the same frame as one action of the summed
// duration, and an instant action between two motions runs on the frame the first ends.
//
// Null entries are skipped (a failed create means "nothing to do here", and the
// callbacks around it must still run). An endless action (RepeatForever) may close the
// sequence, which then never ends; anywhere else it is refused.
//
// When a child stops the sequence during its own step (RemoveSelf with cleanup, a
// callback that stops the node's actions), the instant actions directly after it still
// run in that step, so `Sequence(move, RemoveSelf, CallFunc)` still calls back; nothing
// with a duration starts any more.
class Sequence : public CompositeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Sequence::create(a, b, c), also accepting a trailing nullptr.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, FiniteTimeAction*> && ...),
                      "Sequence::create takes finite-time actions");
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions) {
        return initWithActions(actions.data(), actions.size());
    }
    bool initWithActions(FiniteTimeAction* const* actions, size_t count);

    size_t getActionCount() const { return mSlots.size(); }

    Sequence* clone() const override;
    // The reversed children in reverse order; null when one of them has no reverse or
    // when the sequence is endless.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void advanceTo(double seconds, bool final) override;
    void advanceAcross(double seconds) override { advanceAcrossChildren(seconds, false); }

private:
    // The frames where a child starts or ends; kept apart so that the common frame stays short.
    __attribute__((noinline)) void advanceAcrossChildren(double seconds, bool final);
    // Lets the next frames move `slot` along directly until `end`.
    void keepRunning(const ActionSlot& slot, double end);

    // Each slot knows its own start and end on the sequence's clock.
    ActionSlots mSlots;
    size_t mNext = 0;
    // No slot has started since all were last stopped: a start after a stop (every round of
    // a repeat) need not stop them again.
    bool mSlotsStopped = true;
};

}  // namespace engine
