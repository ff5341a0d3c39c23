#include "engine/actions/PositionAction.h"

#include "engine/scene/Node.h"

namespace engine {

void PositionAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target ? target->getPosition() : Vec2::ZERO;
    mLastSet = mStart;
    mDrift = Vec2::ZERO;
    prepare(mStart);
}

void PositionAction::update(float t) {
    if (!mTarget) {
        return;
    }
    // Whatever moved the node since our last update is kept.
    mDrift += mTarget->getPosition() - mLastSet;
    const Vec2 own = t == 1.0f ? mEnd : mStart + offsetAt(t);
    mLastSet = own + mDrift;
    mTarget->setPosition(mLastSet);
}

}  // namespace engine
