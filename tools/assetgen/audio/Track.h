#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

// Loudness over the life of one note: a linear attack, a hold at full level, then an
// exponential fall that reaches -60 dB after `decay` seconds. The note is cut (with a short
// fade) at its length.
struct Env {
    double attack = 0.004;
    double hold = 0.0;
    double decay = 0.25;
};

struct Tone {
    double start = 0;
    double length = 0.2;
    double f0 = 440;
    double f1 = 0;  // end frequency of an exponential glide; 0 = no glide
    double gain = 0.5;
    Wave wave = Wave::Sine;
    Env env;
    double vibratoHz = 0;
    double vibratoCents = 0;
};

struct Noise {
    double start = 0;
    double length = 0.2;
    double gain = 0.5;
    Env env;
    double lowpass0 = 8000;  // cutoff at the start, Hz
    double lowpass1 = 0;     // cutoff at the end (glide); 0 = same as lowpass0
    double highpass = 0;     // Hz; 0 = none
    uint64_t seed = 1;
};

// A mono buffer that notes and noises are mixed into.
class Track {
public:
    explicit Track(double seconds);

    void add(const Tone& t);
    void add(const Noise& n);
    // A bell or marimba stroke: partials (frequency ratio, gain) with decays that shorten for
    // the higher ones, which is what makes it ring instead of beep.
    void strike(double start, double freq, double gain, double decay,
                const std::vector<double>& ratios, const std::vector<double>& gains);

    void lowpass(double cutoff);
    void highpass(double cutoff);
    void echo(double delay, double feedback, double mix);
    // Gentle saturation that keeps peaks below 1 without hard clipping.
    void soften(double drive);
    void normalize(double peak);
    void mixIn(const Track& other, double gain, double offsetSeconds = 0);

    std::vector<float>& samples() { return mSamples; }
    const std::vector<float>& samples() const { return mSamples; }
    double seconds() const { return static_cast<double>(mSamples.size()) / kSampleRate; }

private:
    std::vector<float> mSamples;
};

double envelopeAt(const Env& e, double t, double length);
// Frequency of MIDI note n (69 = A4 = 440 Hz).
double midiHz(double n);

}  // namespace assetgen
