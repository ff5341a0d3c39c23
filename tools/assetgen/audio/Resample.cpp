/*
 * Halves the sample rate of a mono signal. The filter weights are built once, on the first call,
 * and each output sample is a weighted sum of the 49 input samples around an even position.
 */
#include "tools/assetgen/audio/Resample.h"

#include <cmath>

namespace assetgen {

namespace {
constexpr int kHalfTaps = 24;
constexpr double kPi = 3.14159265358979323846;

std::vector<double> lowpassTaps() {
    // Cut-off at 0.45 of the new rate (0.225 of the old one), Blackman window.
    const double cutoff = 0.225;
    std::vector<double> taps(2 * kHalfTaps + 1);
    double sum = 0;
    for (int i = -kHalfTaps; i <= kHalfTaps; ++i) {
        const double x = 2 * cutoff * i;
        const double sinc = i == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
        // Dividing by kHalfTaps + 1 puts the window's zeros just outside the outermost taps, so
        // none is wasted.
        const double w = 0.42 + 0.5 * std::cos(kPi * i / (kHalfTaps + 1)) +
                         0.08 * std::cos(2 * kPi * i / (kHalfTaps + 1));
        taps[static_cast<size_t>(i + kHalfTaps)] = 2 * cutoff * sinc * w;
        sum += taps[static_cast<size_t>(i + kHalfTaps)];
    }
    for (double& t : taps) {
        // Makes the weights add up to 1, so a steady level passes unchanged.
        t /= sum;
    }
    return taps;
}
}  // namespace

std::vector<float> decimateByTwo(const std::vector<float>& samples) {
    static const std::vector<double> taps = lowpassTaps();
    const long n = static_cast<long>(samples.size());
    std::vector<float> out;
    out.reserve(samples.size() / 2 + 1);
    // An odd count rounds up: 5 samples give 3.
    for (long centre = 0; centre < n; centre += 2) {
        double acc = 0;
        for (int k = -kHalfTaps; k <= kHalfTaps; ++k) {
            const long at = centre + k;
            // Neighbours beyond either end count as silence.
            if (at >= 0 && at < n) {
                acc += taps[static_cast<size_t>(k + kHalfTaps)] * samples[static_cast<size_t>(at)];
            }
        }
        out.push_back(static_cast<float>(acc));
    }
    return out;
}

}  // namespace assetgen
