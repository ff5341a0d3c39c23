/*
 * Bends the progress of a wrapped action into bounces, with one piecewise parabola serving both
 * directions. The Out form reads the curve directly, the In form flips it in time and value.
 * Reversing therefore wraps the reversed inner action in the opposite class.
 */
#include "engine/actions/EaseBounce.h"

#include "engine/actions/ActionCreate.h"

namespace engine {

namespace {
// Four arcs of one parabola shape, each landing on 1; the later ones lower and shorter.
float bounceTime(float t) {
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) {
        return k * t * t;
    }
    if (t < 2 / 2.75f) {
        // Centres t on the arc, whose lowest value is then 0.75. At the arc's end, t = 2 / 2.75,
        // the square term is 7.5625 * (0.5 / 2.75)^2 = 0.25, which lands on 1.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}
}  // namespace

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* ease = new EaseBounceOut();
    return autoreleasedOrNull(ease, ease->initWithAction(action));
}

EaseBounceOut* EaseBounceOut::clone() const {
    return easeOrNull<EaseBounceOut>(mInner->clone());
}

ActionEase* EaseBounceOut::reverse() const {
    return easeOrNull<EaseBounceIn>(mInner->reverse());
}

float EaseBounceOut::ease(float t) const {
    return bounceTime(t);
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    auto* ease = new EaseBounceIn();
    return autoreleasedOrNull(ease, ease->initWithAction(action));
}

EaseBounceIn* EaseBounceIn::clone() const {
    return easeOrNull<EaseBounceIn>(mInner->clone());
}

ActionEase* EaseBounceIn::reverse() const {
    return easeOrNull<EaseBounceOut>(mInner->reverse());
}

float EaseBounceIn::ease(float t) const {
    // t = 0 gives 1 - bounceTime(1) = 0, and t = 1 gives 1 - bounceTime(0) = 1.
    return 1.0f - bounceTime(1.0f - t);
}

}  // namespace engine
