#pragma once

#include <vector>

namespace assetgen {

// Halves the sample rate: a windowed-sinc low-pass below the new Nyquist frequency, then
// every second sample. The effects are synthesised at the full rate and shipped at half of
// it; doing it here (not in the encoder) lets their loudness be set on what ships.
std::vector<float> decimateByTwo(const std::vector<float>& samples);

}  // namespace assetgen
