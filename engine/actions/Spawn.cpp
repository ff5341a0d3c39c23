/*
 * Runs its children side by side on one shared clock. Unlike a sequence, it starts them all in
 * startWithTarget, so advanceTo only has to advance or finish the slots still running. The
 * duration is that of the longest child. Reversing wraps shorter children in a delayed sequence,
 * so that the result mirrors the original timing.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/ActionCreate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* spawn = new Spawn();
    return autoreleasedOrNull(spawn, spawn->initWithActions(actions.begin(), actions.size()));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    return autoreleasedOrNull(spawn, spawn->initWithActions(actions));
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Spawn::initWithActions(FiniteTimeAction* const* actions, size_t count) {
    mSlots.clear();
    mSlots.reserve(count);
    float longest = 0;
    for (size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = actions[i];
        if (!action) {
            continue;
        }
        // One endless child makes the whole init fail, as the spawn could not have an end.
        if (isEndlessAction(action)) {
            log("Spawn: an endless action cannot run inside a spawn; run it on its own");
            return false;
        }
        mSlots.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    return ActionInterval::initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const ActionSlot& slot : mSlots) {
        FiniteTimeAction* copy = slot.action()->clone();
        // Passing the null on would make create drop that child silently.
        if (!copy) {
            return nullptr;
        }
        copies.push_back(copy);
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const ActionSlot& slot : mSlots) {
        FiniteTimeAction* r = slot.action()->reverse();
        if (!r) {
            return nullptr;
        }
        // In a spawn of 2 seconds, a child of 0.5 ran at the beginning, so its reverse has to run
        // at the end: it gets a delay of 1.5. The longest child has no lead and goes in as it is.
        const float lead = mDuration - slot.action()->getDuration();
        if (lead > 0) {
            r = Sequence::create(DelayTime::create(lead), r);
            if (!r) {
                return nullptr;
            }
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    // All children are stopped before any is started, so none from an earlier run is left going
    // while its siblings begin.
    for (ActionSlot& slot : mSlots) {
        slot.stop();
    }
    CompositeAction::startWithTarget(target);
    for (ActionSlot& slot : mSlots) {
        slot.start(target);
    }
}

void Spawn::stop() {
    for (ActionSlot& slot : mSlots) {
        slot.stop();
    }
    CompositeAction::stop();
}

void Spawn::advanceTo(double seconds, bool final) {
    for (ActionSlot& slot : mSlots) {
        // Skips children that have finished, so each finishes once per run, and also those that a
        // sibling's callback stopped earlier in this loop.
        if (!slot.isRunning()) {
            continue;
        }
        // Children have no offset, so the spawn's seconds are theirs too: at 0.6 a child of 0.5 is
        // finished, while one of 2 is advanced to 0.6.
        if (final || seconds + kTimeEpsilon >= slot.duration()) {
            slot.finish();
        } else {
            slot.advance(seconds);
        }
    }
}

}  // namespace engine
