/*
 * Two rotations that read the node's angle when they start and then write an absolute angle on
 * each update. Since they do not add up as the position motions do, a rotation set by other code
 * in the meantime is overwritten by the next update. RotateTo works out its turn at the start,
 * while RotateBy is given it.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* rotate = new RotateTo();
    return autoreleasedOrNull(rotate, rotate->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    mToAngle = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    // Only the duration and the goal are copied; the clone reads its own start angle when it is
    // started.
    return create(mDuration, mToAngle);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mFromAngle = target ? target->getRotation() : 0;
    // fmod keeps the sign and leaves a turn between -360 and 360; the branches then bring it
    // within -180 to 180. From 350 to 10 the difference is -340, which becomes a turn of 20. A
    // half turn keeps its direction.
    float turn = std::fmod(mToAngle - mFromAngle, 360.0f);
    if (turn > 180) {
        turn -= 360;
    } else if (turn < -180) {
        turn += 360;
    }
    mTurn = turn;
}

void RotateTo::update(float t) {
    if (!mTarget) {
        return;
    }
    // The last update writes the goal itself: from 350 with a turn of 20 the sum would give 370
    // instead of 10.
    mTarget->setRotation(t == 1.0f ? mToAngle : mFromAngle + mTurn * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* rotate = new RotateBy();
    return autoreleasedOrNull(rotate, rotate->initWithDuration(duration, degrees));
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    mTurn = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(mDuration, mTurn);
}

RotateBy* RotateBy::reverse() const {
    // The opposite turn starts from whatever angle the node has by then, not from a remembered
    // one.
    return create(mDuration, -mTurn);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mFromAngle = target ? target->getRotation() : 0;
}

void RotateBy::update(float t) {
    if (!mTarget) {
        return;
    }
    mTarget->setRotation(mFromAngle + mTurn * t);
}

}  // namespace engine
