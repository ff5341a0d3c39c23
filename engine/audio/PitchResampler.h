#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Plays a sound faster or slower, the way a tape does: pitch 2 is an octave up and half as
// long, pitch 0.5 an octave down and twice as long. Used by back ends whose mixer cannot
// change pitch by itself; they resample a decoded effect once per pitch and keep the result.
class PitchResampler {
public:
    // Interleaved signed 16-bit frames of `channels` channels, read with linear
    // interpolation at `pitch` frames per output frame. Empty for empty input or a pitch
    // that is not above 0.
    static std::vector<int16_t> resample(const int16_t* samples, size_t frames, int channels,
                                         float pitch);
    // Pitches closer than this to each other share one resampled copy.
    static constexpr float kStep = 0.01f;
    // The pitch a back end keys its copies by: `pitch` rounded to kStep.
    static int pitchKey(float pitch);
};

}  // namespace engine
