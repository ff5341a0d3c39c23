#pragma once

#include "engine/actions/PositionAction.h"

namespace engine {

// Moves the node by an offset in `jumps` hops of the given height (parabolic arcs above
// the straight line). An offset of zero makes the node bounce in place.
class JumpBy : public PositionAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    void prepare(const Vec2& start) override;
    Vec2 offsetAt(float t) const override;

    Vec2 mByDelta;
    float mHeight = 0;
    int mJumps = 1;
};

// Jumps to a point.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

protected:
    void prepare(const Vec2& start) override;

private:
    Vec2 mToPosition;
};

}  // namespace engine
