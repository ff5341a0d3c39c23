/*
 * Bends progress into a sine that swings around 1 while a power of two shrinks it. The period is
 * checked once, before the action is handed out, because ease divides by it on every call.
 */
#include "engine/actions/EaseElastic.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/base/Log.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticOut();
    return autoreleasedOrNull(ease, ease->initWithAction(action, period));
}

bool EaseElasticOut::initWithAction(ActionInterval* action, float period) {
    if (!(period > 0) || !std::isfinite(period)) {
        log("EaseElasticOut: period %g is not a positive number", static_cast<double>(period));
        return false;
    }
    mPeriod = period;
    return ActionEase::initWithAction(action);
}

EaseElasticOut* EaseElasticOut::clone() const {
    return easeOrNull<EaseElasticOut>(mInner->clone(), mPeriod);
}

float EaseElasticOut::ease(float t) const {
    constexpr double kTwoPi = 6.28318530717958647692;
    // A quarter period of shift makes the sine -1 at t = 0, so the curve starts at 0. By t = 1 the
    // swing has shrunk to 2^-10, about 0.001.
    const double shift = mPeriod / 4.0;
    return static_cast<float>(std::pow(2.0, -10.0 * t) * std::sin((t - shift) * kTwoPi / mPeriod) +
                              1.0);
}

}  // namespace engine
