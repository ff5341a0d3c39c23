/*
 * Synthesises mono audio by adding tones and filtered noise into one float buffer, then reshaping
 * that buffer in place with filters, echo, saturation and level scaling. Both kinds of source take
 * their loudness from envelopeAt and are clipped to the buffer, which keeps the length set at
 * construction. Each effect works on whatever has been mixed so far, so the order of calls changes
 * the sound, and a later add or mixIn can raise the peak again after normalize.
 */
#include "tools/assetgen/audio/Track.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/core/Rng.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kFadeOut = 0.006;

// Phase counts cycles, not radians. Subtracting the floor wraps it into one period, so 2.25 and
// -0.75 both read the wave at 0.25.
double waveAt(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * kPi * p);
        case Wave::Triangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square:
            return p < 0.5 ? 0.8 : -0.8;
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

// Step size for a filter of the form y += a * (x - y). It stays between 0 and 1, and 1000 Hz gives
// about 0.13. The 1 Hz floor keeps it above zero, so the filter can't freeze.
double onePoleCoefficient(double cutoff) {
    return 1.0 - std::exp(-2 * kPi * std::max(cutoff, 1.0) / kSampleRate);
}

}  // namespace

double midiHz(double n) {
    return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

double envelopeAt(const Env& e, double t, double length) {
    if (t < 0 || t >= length) {
        return 0;
    }
    double a;
    // With a zero attack this test fails for every t that gets here, so the division never sees
    // zero.
    if (t < e.attack) {
        a = t / e.attack;
    } else if (t < e.attack + e.hold) {
        a = 1;
    } else {
        // exp(-6.9) is about 0.001, which is the -60 dB point.
        a = std::exp(-6.9 * (t - e.attack - e.hold) / std::max(e.decay, 1e-4));
    }
    // Ramps the last 6 ms to zero so that the cut doesn't click. With length 0.2, t = 0.197 is
    // scaled by 0.5.
    if (t > length - kFadeOut) {
        a *= (length - t) / kFadeOut;
    }
    return a;
}

Track::Track(double seconds)
    : mSamples(static_cast<size_t>(std::max(0.0, seconds) * kSampleRate), 0.0f) {}

void Track::add(const Tone& t) {
    const long first = static_cast<long>(t.start * kSampleRate);
    const long count = static_cast<long>(t.length * kSampleRate);
    // Without a glide the ratio f1 / f0 becomes 1 and the frequency stays constant. f0 must not be
    // zero, since it is the divisor.
    const double f1 = t.f1 > 0 ? t.f1 : t.f0;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at < 0) {
            continue;
        }
        if (at >= static_cast<long>(mSamples.size())) {
            break;
        }
        double time = static_cast<double>(i) / kSampleRate;
        // Equal times give equal pitch intervals: from 440 to 880 Hz, the halfway point is 622 Hz,
        // not 660.
        double f = t.f0 * std::pow(f1 / t.f0, time / t.length);
        if (t.vibratoHz > 0) {
            f *= std::pow(2.0, t.vibratoCents / 1200.0 * std::sin(2 * kPi * t.vibratoHz * time));
        }
        // Summing small phase steps keeps the wave continuous while glide and vibrato change f.
        // Computing the phase as f * time would make it jump.
        phase += f / kSampleRate;
        mSamples[at] +=
            static_cast<float>(t.gain * envelopeAt(t.env, time, t.length) * waveAt(t.wave, phase));
    }
}

void Track::add(const Noise& n) {
    Rng rng(n.seed);
    const long first = static_cast<long>(n.start * kSampleRate);
    const long count = static_cast<long>(n.length * kSampleRate);
    const double lp1 = n.lowpass1 > 0 ? n.lowpass1 : n.lowpass0;
    double low1 = 0;
    double low2 = 0;
    double hp = 0;
    const double hpA = n.highpass > 0 ? onePoleCoefficient(n.highpass) : 0;
    for (long i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / kSampleRate;
        // Glides exponentially like a tone's pitch, so lowpass0 must not be zero.
        double cutoff = n.lowpass0 * std::pow(lp1 / n.lowpass0, time / n.length);
        double a = onePoleCoefficient(cutoff);
        double x = rng.uniform() * 2 - 1;
        // Two one-pole stages in a row give a steeper roll-off than one.
        low1 += a * (x - low1);
        low2 += a * (low1 - low2);
        double y = low2;
        if (n.highpass > 0) {
            hp += hpA * (y - hp);
            y -= hp;
        }
        // The range check comes after the filters, so samples before the start of the track still
        // advance the generator and the filter state.
        long at = first + i;
        if (at < 0) {
            continue;
        }
        if (at >= static_cast<long>(mSamples.size())) {
            break;
        }
        // Filtering takes energy away; the factor keeps gains comparable across cutoffs.
        double makeUp = std::min(4.0, std::sqrt(kSampleRate / (2.0 * std::max(cutoff, 200.0))));
        // makeUp is about 1.66 at a cutoff of 8000 Hz and reaches its cap of 4 below roughly 1378
        // Hz.
        mSamples[at] += static_cast<float>(n.gain * makeUp * envelopeAt(n.env, time, n.length) * y);
    }
}

void Track::strike(double start, double freq, double gain, double decay,
                   const std::vector<double>& ratios, const std::vector<double>& gains) {
    for (size_t k = 0; k < ratios.size() && k < gains.size(); ++k) {
        Tone t;
        t.start = start;
        t.f0 = freq * ratios[k];
        t.gain = gain * gains[k];
        t.env.attack = 0.002;
        // The first partial keeps the full decay, the second gets decay / 1.6 and the third decay
        // / 2.2.
        t.env.decay = decay / (1.0 + 0.6 * static_cast<double>(k));
        t.length = std::min(decay * 1.05, seconds() - start);
        // Skips partials from about 20045 Hz up, which keeps them under the 22050 Hz limit where
        // they would alias, and strikes that begin at or after the end of the track.
        if (t.length > 0 && t.f0 < kSampleRate / 2.2) {
            add(t);
        }
    }
}

void Track::lowpass(double cutoff) {
    const double a = onePoleCoefficient(cutoff);
    double y = 0;
    for (float& s : mSamples) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void Track::highpass(double cutoff) {
    const double a = onePoleCoefficient(cutoff);
    double low = 0;
    for (float& s : mSamples) {
        // Tracks the low part of the signal and subtracts it. The update must read s before the
        // next line overwrites it.
        low += a * (s - low);
        s = static_cast<float>(s - low);
    }
}

void Track::echo(double delay, double feedback, double mix) {
    const size_t d = static_cast<size_t>(delay * kSampleRate);
    if (d == 0 || d >= mSamples.size()) {
        return;
    }
    std::vector<float> wet(mSamples.size(), 0.0f);
    for (size_t i = d; i < mSamples.size(); ++i) {
        // Each repeat feeds the next: with feedback 0.5, an impulse of 1 returns as 0.5, 0.25,
        // 0.125. The separate buffer keeps mix out of that loop.
        wet[i] = static_cast<float>((mSamples[i - d] + wet[i - d]) * feedback);
    }
    for (size_t i = 0; i < mSamples.size(); ++i) {
        mSamples[i] += static_cast<float>(wet[i] * mix);
    }
}

void Track::soften(double drive) {
    // Dividing by tanh(drive) maps an input of 1 back to 1 and lifts quieter samples: at drive 2,
    // 0.5 becomes about 0.79. Drive must not be zero.
    const double norm = std::tanh(drive);
    for (float& s : mSamples) {
        s = static_cast<float>(std::tanh(s * drive) / norm);
    }
}

void Track::normalize(double peak) {
    float m = 0;
    for (float s : mSamples) {
        m = std::max(m, std::fabs(s));
    }
    // Silence has no peak to scale and would divide by zero.
    if (m <= 0) {
        return;
    }
    const float k = static_cast<float>(peak / m);
    for (float& s : mSamples) {
        s *= k;
    }
}

void Track::mixIn(const Track& other, double gain, double offsetSeconds) {
    const long off = static_cast<long>(offsetSeconds * kSampleRate);
    for (size_t i = 0; i < other.mSamples.size(); ++i) {
        long at = off + static_cast<long>(i);
        // Whatever falls before the start or past the end is dropped; the buffer doesn't grow.
        if (at >= 0 && at < static_cast<long>(mSamples.size())) {
            mSamples[at] += static_cast<float>(other.mSamples[i] * gain);
        }
    }
}

}  // namespace assetgen
