#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Base of the motions (move, jump). They add up: each update moves the node by the change
// of its own offset, so that two motions running together, or game code moving the node
// meanwhile, combine instead of overwriting each other. Left alone, a motion ends exactly
// on its end point.
class PositionAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Sets mDelta and mEnd for a motion starting at `start`.
    virtual void prepare(const Vec2& start) = 0;
    // Offset from the start at fraction t < 1.
    virtual Vec2 offsetAt(float t) const { return mDelta * t; }

    Vec2 mDelta;
    Vec2 mEnd;

private:
    Vec2 mStart;
    Vec2 mLastSet;
    Vec2 mDrift;
};

}  // namespace engine
