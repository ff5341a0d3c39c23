#include "game/level/Math.h"

#include <cmath>
#include <ctime>

#include "game/level/RandSequence.h"

namespace {

bool gSequenceMade = false;

// Process-wide, as the C library's generator it stands in for. The first caller's seed
// builds it (seed 1 when a draw comes first, as rand() without srand()).
RandSequence& sequenceSeeded(unsigned firstSeed) {
    static RandSequence draws((gSequenceMade = true, firstSeed));
    return draws;
}

void seedSequence(unsigned value) {
    // Seeding the new sequence once is enough: a replay process seeds it exactly once.
    const bool made = gSequenceMade;
    RandSequence& draws = sequenceSeeded(value);
    if (made) {
        draws.reseed(value);
    }
}

}  // namespace

RandSequence& Math::sequence() {
    return sequenceSeeded(1);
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
