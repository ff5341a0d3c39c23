#pragma once

#include <array>
#include <cstdint>

// The random sequence every level play draws from. It is the additive feedback generator
// that glibc's rand() uses (a 34-word seed table stretched by 16807 multiplication, then
// r[i] = r[i-31] + r[i-3]), written out so that a seed deals the same boards on the
// desktop, in the browser and headless: emscripten's libc has another rand().
class RandSequence {
public:
    static constexpr int kMax = 2147483647;  // largest value next() returns, like RAND_MAX

    explicit RandSequence(unsigned seed = 1) { reseed(seed); }

    // Seed 0 behaves as seed 1, as it does for srand.
    void reseed(unsigned seed);
    // 0 .. kMax.
    int next();

private:
    static constexpr int kLag = 31;
    static constexpr int kShortLag = 3;

    std::array<std::uint32_t, kLag> mRing{};  // the last 31 words of the sequence
    int mFront = 0;                           // index of r[i-31], the next word to replace
};
