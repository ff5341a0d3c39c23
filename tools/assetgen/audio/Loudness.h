#pragma once

#include <vector>

namespace assetgen {

// How loud a sound seems, in dB below full scale: the mean power of its 50 ms windows,
// leaving out the windows quieter than -50 dB (silence and fading tails would otherwise make
// a short click read quieter than a long note of the same level). -100 for silence. Mono
// samples in -1..1. The asset tests measure the shipped effects with the same rule.
double gatedLoudnessDb(const std::vector<float>& samples, int sampleRate);

// Scales to a gated loudness of `targetDb`; where that would push a peak past `peakLimit`,
// the peaks are rounded off by a soft limiter instead of clipping.
void normalizeLoudness(std::vector<float>& samples, int sampleRate, double targetDb,
                       double peakLimit);

// The sample with the largest magnitude.
float peakOf(const std::vector<float>& samples);

}  // namespace assetgen
