#include "game/level/RandSequence.h"

void RandSequence::reseed(unsigned seed) {
    std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
    std::array<std::uint32_t, 34> table{};
    table[0] = static_cast<std::uint32_t>(word);
    // 16807 * word mod (2^31 - 1) without overflow (Schrage's method), kept signed as glibc does.
    for (int i = 1; i < kLag; ++i) {
        const std::int32_t hi = word / 127773;
        const std::int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) {
            word += 2147483647;
        }
        table[i] = static_cast<std::uint32_t>(word);
    }
    for (int i = kLag; i < 34; ++i) {
        table[i] = table[i - kLag];
    }
    for (int i = 0; i < kLag; ++i) {
        mRing[i] = table[34 - kLag + i];
    }
    mFront = 0;
    // The first 310 words after the table are thrown away, as glibc does.
    for (int i = 0; i < 310; ++i) {
        next();
    }
}

int RandSequence::next() {
    // mRing[mFront] is r[i-31]; r[i-3] sits 28 places further on.
    const int back = (mFront + kLag - kShortLag) % kLag;
    const std::uint32_t word = mRing[mFront] + mRing[back];
    mRing[mFront] = word;
    mFront = (mFront + 1) % kLag;
    return static_cast<int>(word >> 1);
}
