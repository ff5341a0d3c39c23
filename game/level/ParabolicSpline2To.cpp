/*
 * Joins two independent curves at the apex, x moving evenly within each half. Init reduces each
 * half to one coefficient, and positionAt picks the half by t and evaluates it for update. A
 * coefficient of 0 marks a half that is interpolated as a straight line instead.
 */
#include "game/level/ParabolicSpline2To.h"

#include <new>

#include "engine/scene/Node.h"

ParabolicSpline2To* ParabolicSpline2To::create(float duration, const engine::Vec2& from,
                                               const engine::Vec2& to, const engine::Vec2& apex) {
    auto* action = new (std::nothrow) ParabolicSpline2To();
    if (action == nullptr) {
        return nullptr;
    }
    if (!action->initWithDuration(duration, from, to, apex)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

// Solves y = apex.y + k * (x - apex.x)^2 for k at `end`. The early 0 also prevents a division by
// zero when both share an x.
float ParabolicSpline2To::coefficient(const engine::Vec2& end, const engine::Vec2& apex) {
    if (end.x == apex.x || end.y == apex.y) {
        return 0;
    }
    float dx = end.x - apex.x;
    return (end.y - apex.y) / (dx * dx);
}

bool ParabolicSpline2To::initWithDuration(float duration, const engine::Vec2& from,
                                          const engine::Vec2& to, const engine::Vec2& apex) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    mFrom = from;
    mTo = to;
    mApex = apex;
    mK1 = coefficient(from, apex);
    mK2 = coefficient(to, apex);
    return true;
}

ParabolicSpline2To* ParabolicSpline2To::clone() const {
    return create(mDuration, mFrom, mTo, mApex);
}

ParabolicSpline2To* ParabolicSpline2To::reverse() const {
    return create(mDuration, mTo, mFrom, mApex);
}

void ParabolicSpline2To::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
}

engine::Vec2 ParabolicSpline2To::positionAt(float t) const {
    // Ends exactly on B, whatever rounding the second half would leave.
    if (t >= 1.0f) {
        return mTo;
    }
    if (t <= 0.5f) {
        float u = 2 * t;
        float x = mFrom.x + u * (mApex.x - mFrom.x);
        float dx = x - mApex.x;
        // From (0, 0) to apex (10, 50) k is -0.5; at t = 0.25, u is 0.5 and x is 5, so y = 50 -
        // 12.5 = 37.5, where a straight line would give 25.
        float y = mK1 != 0 ? mApex.y + mK1 * dx * dx : mFrom.y + u * (mApex.y - mFrom.y);
        return {x, y};
    }
    // Starts again from 0 at the apex, so the halves meet without a jump.
    float u = 2 * (t - 0.5f);
    float x = mApex.x + u * (mTo.x - mApex.x);
    float dx = x - mApex.x;
    float y = mK2 != 0 ? mApex.y + mK2 * dx * dx : mApex.y + u * (mTo.y - mApex.y);
    return {x, y};
}

void ParabolicSpline2To::update(float t) {
    if (mTarget != nullptr) {
        mTarget->setPosition(positionAt(t));
    }
}
