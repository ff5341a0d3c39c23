/*
 * Steps through interleaved 16-bit audio `pitch` source frames at a time, blending the two frames
 * around each position, and reduces a pitch to an integer key.
 */
#include "engine/audio/PitchResampler.h"

#include <cmath>

namespace engine {

std::vector<int16_t> PitchResampler::resample(const int16_t* samples, size_t frames, int channels,
                                              float pitch) {
    std::vector<int16_t> out;
    // Written as a negation so that a NaN pitch is turned away too.
    if (!samples || frames == 0 || channels <= 0 || !(pitch > 0)) {
        return out;
    }
    const size_t ch = static_cast<size_t>(channels);
    // Stops at the last source frame: 5 frames at pitch 2 give floor(4 / 2) + 1 = 3, read at 0, 2
    // and 4.
    const size_t outFrames =
        static_cast<size_t>(std::floor(static_cast<double>(frames - 1) / pitch)) + 1;
    out.resize(outFrames * ch);
    for (size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * pitch;
        const size_t a = static_cast<size_t>(at);
        // The last frame has no successor and is blended with itself.
        const size_t b = a + 1 < frames ? a + 1 : a;
        const double t = at - static_cast<double>(a);
        for (size_t c = 0; c < ch; ++c) {
            const double v = samples[a * ch + c] * (1 - t) + samples[b * ch + c] * t;
            out[i * ch + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    return out;
}

int PitchResampler::pitchKey(float pitch) {
    return static_cast<int>(std::lround(pitch / kStep));
}

}  // namespace engine
