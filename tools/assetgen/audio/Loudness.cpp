/*
 * Measures how loud a sound is and scales it to a wanted level. normalizeLoudness takes its gain
 * from gatedLoudnessDb, applies it to the samples in place, then asks peakOf whether the louder
 * result still fits under the limit, and only if not bends the peaks. Nothing is kept between
 * calls.
 */
#include "tools/assetgen/audio/Loudness.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr double kWindowSeconds = 0.05;
constexpr double kGateDb = -50;
constexpr double kSilenceDb = -100;
}  // namespace

double gatedLoudnessDb(const std::vector<float>& samples, int sampleRate) {
    const size_t window = std::max<size_t>(1, static_cast<size_t>(kWindowSeconds * sampleRate));
    const double gate = std::pow(10.0, kGateDb / 10);
    double sum = 0;
    size_t counted = 0;
    for (size_t start = 0; start < samples.size(); start += window) {
        const size_t end = std::min(samples.size(), start + window);
        double power = 0;
        for (size_t i = start; i < end; ++i) {
            power += static_cast<double>(samples[i]) * samples[i];
        }
        power /= static_cast<double>(end - start);
        // Power is compared with 10^(-50/10) = 0.00001. A short last window is averaged over its
        // own length but counts as one full window.
        if (power >= gate) {
            sum += power;
            ++counted;
        }
    }
    if (counted == 0 || sum <= 0) {
        return kSilenceDb;
    }
    return 10 * std::log10(sum / static_cast<double>(counted));
}

void normalizeLoudness(std::vector<float>& samples, int sampleRate, double targetDb,
                       double peakLimit) {
    const double now = gatedLoudnessDb(samples, sampleRate);
    // Exactly -100 means no window passed the gate, so near-silence is not blown up.
    if (now <= kSilenceDb) {
        return;
    }
    // Power in dB divides by 10, amplitude by 20: from -22 to -16 dB, k is about 2.
    const float k = static_cast<float>(std::pow(10.0, (targetDb - now) / 20));
    for (float& s : samples) {
        s *= k;
    }
    if (peakOf(samples) <= peakLimit) {
        return;
    }
    // Soft knee above half the limit: quiet parts stay as they are, peaks bend towards the
    // limit and never reach it.
    const double knee = peakLimit * 0.5;
    const double room = peakLimit - knee;
    for (float& s : samples) {
        const double a = std::fabs(s);
        if (a > knee) {
            // With a limit of 0.89 the knee is 0.445, and a sample of 1.2 becomes about 0.86.
            const double bent = knee + room * std::tanh((a - knee) / room);
            s = static_cast<float>(s < 0 ? -bent : bent);
        }
    }
}

float peakOf(const std::vector<float>& samples) {
    float m = 0;
    for (float s : samples) {
        m = std::max(m, std::fabs(s));
    }
    return m;
}

}  // namespace assetgen
