/*
 * Adds parabolic hops to a straight move. At each start prepare fixes the offset and the end point
 * from the node's position, and offsetAt then gives the distance from that start for a fraction of
 * the run. The jump to a point reuses the hops and differs in where its offset comes from.
 */
#include "engine/actions/JumpActions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionCreate.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* jump = new JumpBy();
    return autoreleasedOrNull(jump, jump->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    mByDelta = delta;
    mHeight = height;
    // No hops at all is a straight move; a negative count means the same.
    mJumps = std::max(0, jumps);
    return ActionInterval::initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return create(mDuration, mByDelta, mHeight, mJumps);
}

JumpBy* JumpBy::reverse() const {
    // Only the offset is negated; the height keeps its sign, so the way back arcs to the same
    // side.
    return create(mDuration, -mByDelta, mHeight, mJumps);
}

void JumpBy::prepare(const Vec2& start) {
    mDelta = mByDelta;
    mEnd = start + mByDelta;
}

Vec2 JumpBy::offsetAt(float t) const {
    float hop = 0;
    if (mJumps > 0) {
        const float phase = t * static_cast<float>(mJumps);
        // The floor keeps this from 0 up to 1 even for eased t outside 0 to 1. With 2 jumps, t =
        // 0.25 gives 0.5 and a hop of the full height, and t = 0.5 gives 0, a landing.
        const float within = phase - std::floor(phase);
        hop = mHeight * 4.0f * within * (1.0f - within);
    }
    return {mDelta.x * t, mDelta.y * t + hop};
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* jump = new JumpTo();
    return autoreleasedOrNull(jump, jump->initWithDuration(duration, position, height, jumps));
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    mToPosition = position;
    // The zero is a placeholder: the real offset is known only once prepare has the start
    // position.
    return JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
}

JumpTo* JumpTo::clone() const {
    return create(mDuration, mToPosition, mHeight, mJumps);
}

void JumpTo::prepare(const Vec2& start) {
    mDelta = mToPosition - start;
    mEnd = mToPosition;
}

}  // namespace engine
