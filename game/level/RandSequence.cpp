#include "game/level/RandSequence.h"

namespace {

// Words glibc throws away after the seed table before its first draw.
constexpr int kDiscarded = 310;
constexpr int kTable = 34;

}  // namespace

void RandSequence::reseed(unsigned seed) {
    // The seed table and the discarded words in one straight run, r[i] = r[i-31] + r[i-3],
    // so that seeding costs no ring arithmetic; the ring keeps the last 31.
    std::uint32_t words[kTable + kDiscarded];
    std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
    words[0] = static_cast<std::uint32_t>(word);
    // 16807 * word mod (2^31 - 1) without overflow (Schrage's method), kept signed as glibc does.
    for (int i = 1; i < kLag; ++i) {
        const std::int32_t hi = word / 127773;
        const std::int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) {
            word += 2147483647;
        }
        words[i] = static_cast<std::uint32_t>(word);
    }
    for (int i = kLag; i < kTable; ++i) {
        words[i] = words[i - kLag];
    }
    for (int i = kTable; i < kTable + kDiscarded; ++i) {
        words[i] = words[i - kLag] + words[i - kShortLag];
    }
    for (int i = 0; i < kLag; ++i) {
        mRing[i] = words[kTable + kDiscarded - kLag + i];
    }
    mFront = 0;
}

int RandSequence::next() {
    // mRing[mFront] is r[i-31]; r[i-3] sits 28 places further on.
    const int back = (mFront + kLag - kShortLag) % kLag;
    const std::uint32_t word = mRing[mFront] + mRing[back];
    mRing[mFront] = word;
    mFront = (mFront + 1) % kLag;
    return static_cast<int>(word >> 1);
}
