#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

// Moves a node from A to B along the parabola whose vertex lies at height h: the flight
// of a collected piece to its goal icon. When A and B share an x the node rises straight
// to h and drops to B at one constant speed.
class ParabolicSpline1To : public engine::ActionInterval {
public:
    static ParabolicSpline1To* create(float duration, const engine::Vec2& from,
                                      const engine::Vec2& to, float apexHeight);
    bool initWithDuration(float duration, const engine::Vec2& from, const engine::Vec2& to,
                          float apexHeight);

    ParabolicSpline1To* clone() const override;
    ParabolicSpline1To* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    // Where the node stands at time fraction t (what update sets).
    engine::Vec2 positionAt(float t) const;

private:
    engine::Vec2 mFrom;
    engine::Vec2 mTo;
    float mApexHeight = 0;
    float mK = 0;
    float mVertexX = 0;
    bool mVertical = false;
    bool mStraight = false;
};
