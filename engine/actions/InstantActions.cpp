/*
 * Performs one-shot effects on a node, or calls a function, entirely inside update. The fraction
 * is ignored, so each call of update carries out the whole effect again. Effects on the node are
 * skipped without a target, while the callback runs regardless of one. What an effect needs is
 * stored by create, and clone passes it on.
 */
#include "engine/actions/InstantActions.h"

#include <utility>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleasedOrNull(new Show(), true);
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float t) {
    (void)t;
    if (mTarget) {
        mTarget->setVisible(true);
    }
}

Hide* Hide::create() {
    return autoreleasedOrNull(new Hide(), true);
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float t) {
    (void)t;
    if (mTarget) {
        mTarget->setVisible(false);
    }
}

Place* Place::create(const Vec2& position) {
    auto* place = new Place();
    place->mPosition = position;
    return autoreleasedOrNull(place, true);
}

Place* Place::clone() const {
    return create(mPosition);
}

void Place::update(float t) {
    (void)t;
    if (mTarget) {
        mTarget->setPosition(mPosition);
    }
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* call = new CallFunc();
    call->mFunction = std::move(function);
    return autoreleasedOrNull(call, true);
}

CallFunc* CallFunc::clone() const {
    // Copies the function with its captured values, so a RefPtr captured by it is then held by
    // both actions.
    return create(mFunction);
}

CallFunc* CallFunc::reverse() const {
    return create(mFunction);
}

void CallFunc::update(float t) {
    (void)t;
    // Calling an empty std::function would throw, so an action created without one does nothing.
    if (mFunction) {
        mFunction();
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* remove = new RemoveSelf();
    remove->mCleanup = cleanup;
    return autoreleasedOrNull(remove, true);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(mCleanup);
}

void RemoveSelf::update(float t) {
    (void)t;
    if (mTarget) {
        // With cleanup this stops the node's actions, possibly this one too, so no code after it
        // should count on mTarget.
        mTarget->removeFromParentAndCleanup(mCleanup);
    }
}

}  // namespace engine
