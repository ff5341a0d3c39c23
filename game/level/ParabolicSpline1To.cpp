/*
 * Solves the flight once, at init, as y = h + k * (x - vertexX)^2, and afterwards only evaluates
 * it. Every update hands its time fraction to positionAt, where two flags set at init choose
 * between that curve, a vertical rise and drop, and a straight line. Copies and reversals are
 * built through create, so they solve their own coefficients again.
 */
#include "game/level/ParabolicSpline1To.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

ParabolicSpline1To* ParabolicSpline1To::create(float duration, const engine::Vec2& from,
                                               const engine::Vec2& to, float apexHeight) {
    auto* action = new (std::nothrow) ParabolicSpline1To();
    if (action == nullptr) {
        return nullptr;
    }
    if (!action->initWithDuration(duration, from, to, apexHeight)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ParabolicSpline1To::initWithDuration(float duration, const engine::Vec2& from,
                                          const engine::Vec2& to, float apexHeight) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    mFrom = from;
    mTo = to;
    mApexHeight = apexHeight;
    mVertical = from.x == to.x;
    mStraight = false;
    if (!mVertical) {
        // No parabola with its vertex at h passes through both ends when h lies between
        // them (or level with A): fly straight rather than to a NaN position.
        float ratio = (to.y - apexHeight) / (from.y - apexHeight);
        // The negated test also catches NaN (both ends at h), which ratio < 0 would let through.
        if (!(ratio >= 0) || std::isinf(ratio)) {
            mStraight = true;
            return true;
        }
        // B lies r times as far from the vertex as A. For A (0, 0), B (30, 75), h 100: ratio 0.25,
        // r 0.5, vertex x 20, k -100 / 400 = -0.25, and x 30 gives y 75 again.
        float r = std::sqrt(ratio);
        mVertexX = (r * from.x + to.x) / (r + 1);
        float halfSpan = (to.x - from.x) / (r + 1);
        mK = (from.y - apexHeight) / (halfSpan * halfSpan);
    }
    return true;
}

ParabolicSpline1To* ParabolicSpline1To::clone() const {
    return create(mDuration, mFrom, mTo, mApexHeight);
}

ParabolicSpline1To* ParabolicSpline1To::reverse() const {
    return create(mDuration, mTo, mFrom, mApexHeight);
}

void ParabolicSpline1To::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
}

engine::Vec2 ParabolicSpline1To::positionAt(float t) const {
    if (t >= 1.0f) {
        return mTo;
    }
    if (mStraight) {
        return mFrom + (mTo - mFrom) * t;
    }
    if (!mVertical) {
        float x = mFrom.x + t * (mTo.x - mFrom.x);
        float dx = x - mVertexX;
        return {x, mApexHeight + mK * dx * dx};
    }
    float rise = mApexHeight - mFrom.y;
    float length = rise + (mApexHeight - mTo.y);
    if (length == 0) {
        return mTo;
    }
    // Share of the time spent rising: from y 0 over 100 to 50 the path is 150 long, so the node
    // turns at t = 2/3.
    float turn = rise / length;
    float y = t < turn ? mFrom.y + t * length : mApexHeight - length * (t - turn);
    return {mFrom.x, y};
}

void ParabolicSpline1To::update(float t) {
    if (mTarget != nullptr) {
        mTarget->setPosition(positionAt(t));
    }
}
