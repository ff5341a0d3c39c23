#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Overshoots the end and settles on it in decaying swings; `period` (> 0) is the length
// of one swing as a fraction of the duration. There is no elastic ease-in in this engine,
// so it has no reverse.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    float getPeriod() const { return mPeriod; }
    EaseElasticOut* clone() const override;
    float ease(float t) const override;

private:
    bool initWithAction(ActionInterval* action, float period);

    float mPeriod = 0.3f;
};

}  // namespace engine
