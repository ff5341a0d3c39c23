#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

// Moves a node from A up to the apex C in the first half of the time and from C down to B
// in the second, each half along its own parabola with the vertex at C (straight lines
// where a half has no height or no width).
class ParabolicSpline2To : public engine::ActionInterval {
public:
    static ParabolicSpline2To* create(float duration, const engine::Vec2& from,
                                      const engine::Vec2& to, const engine::Vec2& apex);
    bool initWithDuration(float duration, const engine::Vec2& from, const engine::Vec2& to,
                          const engine::Vec2& apex);

    ParabolicSpline2To* clone() const override;
    ParabolicSpline2To* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    engine::Vec2 positionAt(float t) const;

private:
    static float coefficient(const engine::Vec2& end, const engine::Vec2& apex);

    engine::Vec2 mFrom;
    engine::Vec2 mTo;
    engine::Vec2 mApex;
    float mK1 = 0;
    float mK2 = 0;
};
