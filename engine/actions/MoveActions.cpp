/*
 * Sets up straight moves, leaving the motion itself to the base class. An offset move derives its
 * end point from the start position, a move to a point derives its offset, and both do so afresh
 * on each start.
 */
#include "engine/actions/MoveActions.h"

#include "engine/actions/ActionCreate.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* move = new MoveBy();
    return autoreleasedOrNull(move, move->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    mByDelta = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(mDuration, mByDelta);
}

MoveBy* MoveBy::reverse() const {
    return create(mDuration, -mByDelta);
}

void MoveBy::prepare(const Vec2& start) {
    mDelta = mByDelta;
    mEnd = start + mByDelta;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* move = new MoveTo();
    return autoreleasedOrNull(move, move->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    mToPosition = position;
    return ActionInterval::initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(mDuration, mToPosition);
}

void MoveTo::prepare(const Vec2& start) {
    // Going to x = 30 from x = 10 gives 20; a later run from x = 25 gives 5. The end point is
    // stored directly, free of rounding from adding the offset back.
    mDelta = mToPosition - start;
    mEnd = mToPosition;
}

}  // namespace engine
