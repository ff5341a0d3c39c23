/*
 * A seed is spread over two state words, next() steps them, and the range methods shape its
 * output. Equal seeds and equal call sequences give equal draws.
 */
#include "engine/base/RandomEngine.h"

namespace engine {

namespace {
// Advances x through the reference, so successive calls give different words; seed relies on this
// to never leave both state words zero.
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

RandomEngine& RandomEngine::getInstance() {
    static RandomEngine engine;
    return engine;
}

RandomEngine::RandomEngine(uint64_t s) {
    seed(s);
}

void RandomEngine::seed(uint64_t s) {
    mState[0] = splitmix(s);
    mState[1] = splitmix(s);
}

// xorshift128+
uint64_t RandomEngine::next() {
    uint64_t s1 = mState[0];
    const uint64_t s0 = mState[1];
    mState[0] = s0;
    s1 ^= s1 << 23;
    mState[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return mState[1] + s0;
}

int RandomEngine::randomInt(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened to 64 bits so that the full int range does not overflow.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Rejection sampling removes the modulo bias.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t v;
    // limit is a multiple of span. For 1 to 6, span is 6 and only the top four values are redrawn.
    do {
        v = next();
    } while (v >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(v % span));
}

float RandomEngine::random01() {
    // 24 random bits give every float in [0, 1) with step 2^-24, never 1.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace engine
