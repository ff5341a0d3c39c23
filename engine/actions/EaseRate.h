#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly: t to the power `rate` (rate > 0; 1 is linear).
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float getRate() const { return mRate; }
    EaseIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    bool initWithAction(ActionInterval* action, float rate);

    float mRate = 1;
};

// Ends slowly: t to the power 1 / `rate` (rate > 0).
class EaseOut : public EaseIn {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

}  // namespace engine
