#pragma once

#include "engine/actions/PositionAction.h"

namespace engine {

// Moves the node by a fixed offset.
class MoveBy : public PositionAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    void prepare(const Vec2& start) override;

    Vec2 mByDelta;
};

// Moves the node to a point.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    MoveTo* clone() const override;
    // A move to a point has no reverse (it does not know where it came from).
    MoveTo* reverse() const override { return nullptr; }

protected:
    void prepare(const Vec2& start) override;

private:
    Vec2 mToPosition;
};

}  // namespace engine
