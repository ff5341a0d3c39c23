#pragma once

#include <cstdint>

namespace engine {

// Seedable uniform random engine. The mapping from the generator's output to ranges is
// our own code, so a seed gives the same draws on every platform and standard library.
class RandomEngine {
public:
    static RandomEngine& getInstance();

    explicit RandomEngine(uint64_t seed = 0x5eed);
    void seed(uint64_t seed);

    // Uniform integer in [min, max] (both inclusive); returns min when max < min.
    int randomInt(int min, int max);
    // Uniform float in [0, 1).
    float random01();
    uint64_t next();

private:
    uint64_t mState[2];
};

}  // namespace engine
