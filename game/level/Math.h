#pragma once

#include "engine/base/Geometry.h"

class RandSequence;

// The game's random draws and angle helpers. Draws come from one process-wide sequence with
// the C library's rand() arithmetic, so one seed reproduces a whole play on every platform
// (the replay tool and recordings rely on it).
class Math {
public:
    static constexpr float PI = 3.1415927f;

    // Seeds the generator with the current time in seconds.
    static void randomize();
    // Seeds the generator with a fixed value, for reproducible plays.
    static void seed(unsigned value);

    // 1 when the next draw is even, 0 when odd.
    static int random();
    // a .. b - 1; a itself, without drawing, when a >= b.
    static int random(int a, int b);
    // 0 .. n - 1; 0, without drawing, when n <= 0.
    static int random(int n);
    // a .. b, both ends included.
    static float random(float a, float b);

    static float sin_d(float degrees);
    static float cos_d(float degrees);
    // Rotation in degrees that turns an upward-pointing sprite at `from` towards `to`:
    // 0 straight up, 90 to the right.
    static float getRotation(const engine::Vec2& from, const engine::Vec2& to);

    // The sequence behind every draw above.
    static RandSequence& sequence();
};
