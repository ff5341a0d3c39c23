#include "game/level/Math.h"

#include <cmath>
#include <ctime>

#include "game/level/RandSequence.h"

RandSequence& Math::sequence() {
    // Process-wide, as the C library's generator it stands in for.
    static RandSequence draws;
    return draws;
}

void Math::randomize() {
    sequence().reseed(static_cast<unsigned>(std::time(nullptr)));
}

void Math::seed(unsigned value) {
    sequence().reseed(value);
}

int Math::random() {
    return sequence().next() % 2 == 0 ? 1 : 0;
}

int Math::random(int a, int b) {
    if (a >= b) {
        return a;
    }
    // The span is computed in 64 bits: random(INT_MIN, INT_MAX) must not overflow.
    long long span = static_cast<long long>(b) - a;
    return static_cast<int>(a + sequence().next() % span);
}

int Math::random(int n) {
    return random(0, n);
}

float Math::random(float a, float b) {
    return a + (b - a) * static_cast<float>(sequence().next() % 4096) / 4095.0f;
}

namespace {

double toRadians(float degrees) {
    return degrees * Math::PI / 180.0f;
}

}  // namespace

float Math::sin_d(float degrees) {
    return static_cast<float>(std::sin(toRadians(degrees)));
}

float Math::cos_d(float degrees) {
    return static_cast<float>(std::cos(toRadians(degrees)));
}

float Math::getRotation(const engine::Vec2& from, const engine::Vec2& to) {
    return static_cast<float>(std::atan2(to.x - from.x, to.y - from.y) * 180.0f / PI);
}
