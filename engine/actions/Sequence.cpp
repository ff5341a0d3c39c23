/*
 * Plays children in order on one clock, where each slot holds the offset at which its child
 * starts. advanceTo first tries to move the running child directly; frames in which a child starts
 * or ends go through advanceAcrossChildren, which walks on from mNext. Callbacks of a child may
 * stop or restart the sequence in the middle of that walk, so the state is updated before each
 * call that can run them.
 */
#include "engine/actions/Sequence.h"

#include <limits>

#include "engine/actions/ActionCreate.h"
#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* sequence = new Sequence();
    return autoreleasedOrNull(sequence, sequence->initWithActions(actions.begin(), actions.size()));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    return autoreleasedOrNull(sequence, sequence->initWithActions(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Sequence::initWithActions(FiniteTimeAction* const* actions, size_t count) {
    forgetRunningChild();
    mSlots.clear();
    mSlots.reserve(count);
    mEndless = false;
    double total = 0;
    for (size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = actions[i];
        if (!action) {
            continue;
        }
        // Checked only when another real action follows, so null entries after an endless action
        // do no harm.
        if (mEndless) {
            log("Sequence: an endless action must be the last one; nothing after it would run");
            return false;
        }
        mSlots.emplace_back(action);
        // Durations 0.5, 0 and 1 are placed at 0, 0.5 and 0.5, with a total of 1.5. The sum is
        // kept in double and rounded to float only for the duration.
        mSlots.back().placeAt(total);
        if (mSlots.back().isEndless()) {
            mEndless = true;
        } else {
            total += action->getDuration();
        }
    }
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const ActionSlot& slot : mSlots) {
        FiniteTimeAction* copy = slot.action()->clone();
        // A failed copy must fail the whole clone: create skips nulls and would return a shorter
        // sequence without notice.
        if (!copy) {
            return nullptr;
        }
        copies.push_back(copy);
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    if (mEndless) {
        return nullptr;
    }
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = mSlots.rbegin(); it != mSlots.rend(); ++it) {
        FiniteTimeAction* r = it->action()->reverse();
        if (!r) {
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    // Children still running from an earlier run are stopped before the base class takes the new
    // target.
    if (!mSlotsStopped) {
        for (ActionSlot& slot : mSlots) {
            slot.stop();
        }
        mSlotsStopped = true;
    }
    CompositeAction::startWithTarget(target);
    mNext = 0;
}

// Leaves mNext as it is: when a child's callback calls this, the loop in advanceAcrossChildren
// relies on it to find the instant actions that follow.
void Sequence::stop() {
    for (ActionSlot& slot : mSlots) {
        slot.stop();
    }
    mSlotsStopped = true;
    CompositeAction::stop();
}

void Sequence::advanceTo(double seconds, bool final) {
    // Most frames only move the running child along: it neither starts nor ends.
    if (!final && advanceRunningChild(seconds)) {
        return;
    }
    advanceAcrossChildren(seconds, final);
}

void Sequence::advanceAcrossChildren(double seconds, bool final) {
    forgetRunningChild();
    const size_t count = mSlots.size();
    while (mNext < count) {
        ActionSlot& slot = mSlots[mNext];
        if (!slot.isRunning()) {
            if (wasStopped() && !slot.isInstant()) {
                return;
            }
            // Cleared before the start, so that a restart from a callback in there knows it has a
            // slot to stop.
            mSlotsStopped = false;
            slot.start(mOriginalTarget);
        }
        // An endless child has no end to compare with, so it is only advanced, even when final is
        // set, and kept with an end that no clock reaches.
        if (slot.isEndless()) {
            slot.advance(seconds - slot.startOffset());
            keepRunning(slot, std::numeric_limits<double>::infinity());
            return;
        }
        // With two children of 0.5 and seconds at 0.7, the first finishes here, then the second
        // starts and is advanced to 0.2 in the same call.
        if (final || seconds + kTimeEpsilon >= slot.endOffset()) {
            // Moved on before finish: a restart from a callback sets mNext to 0, and adding 1
            // afterwards would skip the first child.
            ++mNext;
            slot.finish();
            continue;
        }
        slot.advance(seconds - slot.startOffset());
        keepRunning(slot, slot.endOffset());
        return;
    }
}

void Sequence::keepRunning(const ActionSlot& slot, double end) {
    // The child's own callbacks may have stopped this sequence, or the child, meanwhile.
    if (!wasStopped() && slot.isRunning() && (slot.composite() || slot.duration() > 0)) {
        setRunningChild(slot.action(), slot.composite(), slot.isPassive(), slot.duration(),
                        slot.startOffset(), end);
    }
}

}  // namespace engine
