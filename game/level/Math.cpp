#include "game/level/Math.h"

#include <cmath>
#include <ctime>
#include <optional>

#include "game/level/RandSequence.h"

namespace {

// Process-wide, as the C library's generator it stands in for. Made by the first call that
// needs it, with that call's seed (1 when a draw comes first, as rand() without srand()), so
// that a process which seeds once builds its sequence once.
std::optional<RandSequence>& stored() {
    static std::optional<RandSequence> draws;
    return draws;
}

void seedSequence(unsigned value) {
    std::optional<RandSequence>& draws = stored();
    if (draws) {
        draws->reseed(value);
    } else {
        draws.emplace(value);
    }
}

}  // namespace

RandSequence& Math::sequence() {
    std::optional<RandSequence>& draws = stored();
    if (!draws) {
        draws.emplace(1);
    }
    return *draws;
}

void Math::randomize() {
    seedSequence(static_cast<unsigned>(std::time(nullptr)));
}

void Math::seed(unsigned value) {
    seedSequence(value);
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
