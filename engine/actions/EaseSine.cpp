/*
 * Bends progress along parts of a sine wave, computed in double and narrowed to float at the end.
 * The slow start and the slow end are mirror images, so each reverses into the other around the
 * reversed inner action.
 */
#include "engine/actions/EaseSine.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"

namespace engine {

namespace {
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* ease = new EaseSineIn();
    return autoreleasedOrNull(ease, ease->initWithAction(action));
}

EaseSineIn* EaseSineIn::clone() const {
    return easeOrNull<EaseSineIn>(mInner->clone());
}

ActionEase* EaseSineIn::reverse() const {
    return easeOrNull<EaseSineOut>(mInner->reverse());
}

float EaseSineIn::ease(float t) const {
    // Halfway through, this gives 1 - cos(pi / 4), about 0.29. At t = 1 the cosine is so close to
    // 0 that the result is exactly 1.
    return static_cast<float>(1.0 - std::cos(t * kHalfPi));
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    auto* ease = new EaseSineOut();
    return autoreleasedOrNull(ease, ease->initWithAction(action));
}

EaseSineOut* EaseSineOut::clone() const {
    return easeOrNull<EaseSineOut>(mInner->clone());
}

ActionEase* EaseSineOut::reverse() const {
    return easeOrNull<EaseSineIn>(mInner->reverse());
}

float EaseSineOut::ease(float t) const {
    // Equals 1 - EaseSineIn at 1 - t: halfway through it gives about 0.71.
    return static_cast<float>(std::sin(t * kHalfPi));
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* ease = new EaseSineInOut();
    return autoreleasedOrNull(ease, ease->initWithAction(action));
}

EaseSineInOut* EaseSineInOut::clone() const {
    return easeOrNull<EaseSineInOut>(mInner->clone());
}

EaseSineInOut* EaseSineInOut::reverse() const {
    // The curve is its own mirror image, f(1 - t) = 1 - f(t), so only the inner action has to be
    // reversed.
    return easeOrNull<EaseSineInOut>(mInner->reverse());
}

float EaseSineInOut::ease(float t) const {
    return static_cast<float>(0.5 * (1.0 - std::cos(t * kPi)));
}

}  // namespace engine
