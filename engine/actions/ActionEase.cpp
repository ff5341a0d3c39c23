/*
 * Plays an inner interval action through a curve: this action keeps the clock, and its update
 * drives the inner one.
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/CompositeAction.h"
#include "engine/base/Log.h"

namespace engine {

ActionEase::~ActionEase() {
    if (mInner) {
        mInner->release();
    }
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        return false;
    }
    if (isEndlessAction(action)) {
        log("Ease: an endless action has no end to ease towards");
        return false;
    }
    // Retained before the old one is released, so passing the current inner action again cannot
    // destroy it.
    action->retain();
    if (mInner) {
        mInner->release();
    }
    mInner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void ActionEase::stop() {
    mInner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends bypass the curve, so ease need not be exact there.
    if (t <= 0.0f) {
        mInner->update(0.0f);
    } else if (t >= 1.0f) {
        mInner->update(1.0f);
    } else {
        // Overshoot passes unclamped: 1.1 stays 1.1.
        const float eased = ease(t);
        // A curve that touches 1 before the end (bounce) must not pass for the end itself.
        mInner->update(eased == 1.0f ? fractionBeforeEnd(1.0) : eased);
    }
}

}  // namespace engine
