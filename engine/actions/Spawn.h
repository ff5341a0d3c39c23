#pragma once

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/actions/ActionSlot.h"
#include "engine/actions/CompositeAction.h"

namespace engine {

// Runs actions together; it lasts as long as the longest, and each child ends on the frame
// it would end on alone. Null entries are skipped; endless actions are refused (run them
// on their own instead). Stopping the spawn stops every child still running.
class Spawn : public CompositeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // Spawn::create(a, b, c), also accepting a trailing nullptr.
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, FiniteTimeAction*> && ...),
                      "Spawn::create takes finite-time actions");
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions) {
        return initWithActions(actions.data(), actions.size());
    }
    bool initWithActions(FiniteTimeAction* const* actions, size_t count);

    Spawn* clone() const override;
    // Every child reversed, the shorter ones delayed so that all of them still end together
    // at the start: null when one child has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void advanceTo(double seconds, bool final) override;

private:
    ActionSlots mSlots;
};

}  // namespace engine
