/*
 * Bends progress with a power curve, the exponent being the rate on the way in and its inverse on
 * the way out. Both classes share one stored rate and one check of it, and a reverse swaps the
 * class while keeping the rate.
 */
#include "engine/actions/EaseRate.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/base/Log.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    return autoreleasedOrNull(ease, ease->initWithAction(action, rate));
}

bool EaseIn::initWithAction(ActionInterval* action, float rate) {
    // A rate of 0 would make EaseIn return 1 from the start and EaseOut divide by zero. NaN fails
    // the first test, infinity the second.
    if (!(rate > 0) || !std::isfinite(rate)) {
        log("Ease: rate %g is not a positive number", static_cast<double>(rate));
        return false;
    }
    mRate = rate;
    return ActionEase::initWithAction(action);
}

EaseIn* EaseIn::clone() const {
    return easeOrNull<EaseIn>(mInner->clone(), mRate);
}

ActionEase* EaseIn::reverse() const {
    return easeOrNull<EaseOut>(mInner->reverse(), mRate);
}

float EaseIn::ease(float t) const {
    return std::pow(t, mRate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    return autoreleasedOrNull(ease, ease->initWithAction(action, rate));
}

EaseOut* EaseOut::clone() const {
    return easeOrNull<EaseOut>(mInner->clone(), mRate);
}

ActionEase* EaseOut::reverse() const {
    return easeOrNull<EaseIn>(mInner->reverse(), mRate);
}

float EaseOut::ease(float t) const {
    // With rate 2, t = 0.25 gives 0.5, where EaseIn would give 0.0625.
    return std::pow(t, 1.0f / mRate);
}

}  // namespace engine
