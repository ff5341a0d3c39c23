/*
 * Maps ease names to enum values and computes the eased fraction for a curve. apply settles both
 * ends first and then picks a formula, so the formulas run just for t strictly between 0 and 1.
 * The bounce, elastic and back curves are each built from one helper, mirrored for the opposite
 * direction and halved for the in-out form. Nothing here keeps state.
 */
#include "engine/layout/TimelineEasing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The usual overshoot of the back curves: about 10 % past the target.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

struct NamedEase {
    const char* name;
    TimelineEase ease;
};

constexpr NamedEase kNames[] = {
    {"linear", TimelineEase::LINEAR},
    {"constant", TimelineEase::CONSTANT},
    {"sineIn", TimelineEase::SINE_IN},
    {"sineOut", TimelineEase::SINE_OUT},
    {"sineInOut", TimelineEase::SINE_IN_OUT},
    {"quadIn", TimelineEase::QUAD_IN},
    {"quadOut", TimelineEase::QUAD_OUT},
    {"quadInOut", TimelineEase::QUAD_IN_OUT},
    {"cubicIn", TimelineEase::CUBIC_IN},
    {"cubicOut", TimelineEase::CUBIC_OUT},
    {"cubicInOut", TimelineEase::CUBIC_IN_OUT},
    {"backIn", TimelineEase::BACK_IN},
    {"backOut", TimelineEase::BACK_OUT},
    {"backInOut", TimelineEase::BACK_IN_OUT},
    {"elasticIn", TimelineEase::ELASTIC_IN},
    {"elasticOut", TimelineEase::ELASTIC_OUT},
    {"elasticInOut", TimelineEase::ELASTIC_IN_OUT},
    {"bounceIn", TimelineEase::BOUNCE_IN},
    {"bounceOut", TimelineEase::BOUNCE_OUT},
    {"bounceInOut", TimelineEase::BOUNCE_IN_OUT},
};

// Four parabolas that meet at height 1. As 7.5625 is 2.75 squared, the first gives exactly 1 at t
// = 1/2.75, and the second gives 0.25 + 0.75 = 1 at t = 2/2.75. Changing one constant alone opens
// a jump between the pieces.
float bounceOut(float t) {
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t) {
    // The formula misses 1 slightly at t = 1, giving about 1.0005, so the ends are returned
    // exactly. The in-out curve relies on this where its halves meet.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    // A quarter period of shift makes the sine -1 at t = 0, so the curve starts from 1 - 1 = 0.
    const float s = kElasticPeriod / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}

float elasticIn(float t) {
    return 1 - elasticOut(1 - t);
}

// Dips below 0 until t is about 0.63: backIn(0.5) is about -0.088. Users of the result must cope
// with fractions outside 0 to 1.
float backIn(float t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

}  // namespace

// The match is exact, including case, and out is left untouched when the name is unknown.
bool TimelineEasing::fromName(const std::string& name, TimelineEase* out) {
    for (const NamedEase& n : kNames) {
        if (name == n.name) {
            *out = n.ease;
            return true;
        }
    }
    return false;
}

float TimelineEasing::apply(TimelineEase ease, float t) {
    // Also clamps a t outside the range, and gives CONSTANT its jump to 1 at the end.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
        case TimelineEase::LINEAR:
            return t;
        case TimelineEase::CONSTANT:
            return 0;
        case TimelineEase::SINE_IN:
            return 1 - std::cos(t * kPi / 2);
        case TimelineEase::SINE_OUT:
            return std::sin(t * kPi / 2);
        case TimelineEase::SINE_IN_OUT:
            return -0.5f * (std::cos(kPi * t) - 1);
        case TimelineEase::QUAD_IN:
            return t * t;
        case TimelineEase::QUAD_OUT:
            return t * (2 - t);
        case TimelineEase::QUAD_IN_OUT:
            // Both halves give 0.5 at t = 0.5, so the curve has no step in the middle.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case TimelineEase::CUBIC_IN:
            return t * t * t;
        case TimelineEase::CUBIC_OUT: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case TimelineEase::CUBIC_IN_OUT: {
            if (t < 0.5f) {
                return 4 * t * t * t;
            }
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case TimelineEase::BACK_IN:
            return backIn(t);
        case TimelineEase::BACK_OUT:
            return 1 - backIn(1 - t);
        case TimelineEase::BACK_IN_OUT:
            return t < 0.5f ? backIn(2 * t) / 2 : 1 - backIn(2 - 2 * t) / 2;
        case TimelineEase::ELASTIC_IN:
            return elasticIn(t);
        case TimelineEase::ELASTIC_OUT:
            return elasticOut(t);
        case TimelineEase::ELASTIC_IN_OUT:
            return t < 0.5f ? elasticIn(2 * t) / 2 : 0.5f + elasticOut(2 * t - 1) / 2;
        case TimelineEase::BOUNCE_IN:
            return 1 - bounceOut(1 - t);
        case TimelineEase::BOUNCE_OUT:
            return bounceOut(t);
        case TimelineEase::BOUNCE_IN_OUT:
            // The first half is the mirrored bounce at double speed and half height: t = 0.25
            // gives (1 - bounceOut(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : 0.5f + bounceOut(2 * t - 1) / 2;
    }
    // Reached only by a value that is none of the enumerators; it is treated as linear.
    return t;
}

}  // namespace engine
