#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the node to an angle in degrees (clockwise) the short way round, and ends on
// exactly that angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float mToAngle = 0;
    float mFromAngle = 0;
    float mTurn = 0;
};

// Turns the node by an angle in degrees (clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float mTurn = 0;
    float mFromAngle = 0;
};

}  // namespace engine
