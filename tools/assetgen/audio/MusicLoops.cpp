// The two music loops: a calm one for the title and the map, a bouncy one for play. Each is a
// whole number of bars; notes that ring past the end are folded back onto the start so the
// loop has no seam.
#include <cmath>
#include <vector>

#include "tools/assetgen/audio/SoundBank.h"
#include "tools/assetgen/audio/Track.h"

namespace assetgen {

namespace {

// Seconds rendered past the loop's end, so late notes can ring out before loop() folds them back.
// It must stay shorter than the loop itself (20 s and about 24.8 s here), as the fold wraps only
// once.
constexpr double kTail = 2.0;

// Two mono tracks of equal length that get the same events at different gains. Add all the notes
// first, then call loop() once: it cuts both tracks down.
struct Stereo {
    Track left;
    Track right;
    explicit Stereo(double seconds) : left(seconds), right(seconds) {}

    // pan -1 = left, +1 = right, constant power.
    void tone(const Tone& t, double pan) {
        Tone l = t;
        Tone r = t;
        // The factor is pi/4, which maps pan -1..1 to an angle of 0..pi/2. Pan 0 gives 0.707 on
        // both sides, and pan -1 gives 1 and 0; the squares add up to 1, so a sound keeps its
        // power wherever it sits.
        l.gain = t.gain * std::cos((pan + 1) * 0.7853981634);
        r.gain = t.gain * std::sin((pan + 1) * 0.7853981634);
        left.add(l);
        right.add(r);
    }
    void noise(const Noise& n, double pan) {
        Noise l = n;
        Noise r = n;
        l.gain = n.gain * std::cos((pan + 1) * 0.7853981634);
        r.gain = n.gain * std::sin((pan + 1) * 0.7853981634);
        r.seed = n.seed + 1000;  // decorrelated sides sound wider
        left.add(l);
        right.add(r);
    }
    // Takes a MIDI note number, unlike Track::strike, which gets a frequency in Hz. Both sides
    // share the same partials and decay, so only the gain places the note.
    void strike(double at, double midi, double gain, double decay, double pan) {
        const std::vector<double> ratios = {1.0, 3.99, 9.2};
        const std::vector<double> gains = {1.0, 0.2, 0.05};
        left.strike(at, midiHz(midi), gain * std::cos((pan + 1) * 0.7853981634), decay, ratios,
                    gains);
        right.strike(at, midiHz(midi), gain * std::sin((pan + 1) * 0.7853981634), decay, ratios,
                     gains);
    }

    // Turns the two tracks into one interleaved loop of `length` seconds. The references point
    // into the tracks, so the fold and the cut change them directly.
    std::vector<float> loop(double length) {
        const size_t n = static_cast<size_t>(length * kSampleRate);
        std::vector<float>& l = left.samples();
        std::vector<float>& r = right.samples();
        for (size_t i = n; i < l.size(); ++i) {
            // What rings past the end is added to the samples that play right after the jump back,
            // so the second pass sounds as if the first had never stopped.
            l[i - n] += l[i];
            r[i - n] += r[i];
        }
        // Cut only after the fold, or the tail would be lost.
        l.resize(n);
        r.resize(n);
        float peak = 0;
        for (size_t i = 0; i < n; ++i) {
            // One peak for both sides: scaling each side by its own would shift the stereo
            // balance. It is taken after the fold, which can raise levels at the start.
            peak = std::max(peak, std::max(std::fabs(l[i]), std::fabs(r[i])));
        }
        // A silent loop keeps a gain of 1 instead of dividing by zero.
        const float k = peak > 0 ? 0.85f / peak : 1.0f;
        std::vector<float> out(n * 2);
        for (size_t i = 0; i < n; ++i) {
            out[2 * i] = l[i] * k;
            out[2 * i + 1] = r[i] * k;
        }
        return out;
    }
};

void pad(Stereo& s, double at, double length, const int* chord, double gain) {
    for (int k = 0; k < 3; ++k) {
        Tone t;
        t.start = at;
        // Each chord runs 0.4 s into the next one, so the changes blend. The last chord of a loop
        // runs into the tail and ends up under the first.
        t.length = length + 0.4;
        t.f0 = midiHz(chord[k]);
        t.gain = gain;
        t.wave = Wave::Triangle;
        t.env = {0.25, length - 0.2, 0.6};
        t.vibratoHz = 4.5;
        t.vibratoCents = 6;
        // Spreads the three notes over -0.6, 0 and 0.6.
        s.tone(t, -0.6 + 0.6 * k);
    }
}

void bass(Stereo& s, double at, double length, int midi, double gain) {
    Tone t;
    t.start = at;
    t.length = length;
    t.f0 = midiHz(midi);
    t.gain = gain;
    t.wave = Wave::Triangle;
    t.env = {0.005, length * 0.5, length * 0.6};
    s.tone(t, 0);
    // Copied once the main tone is complete, so both share timing and envelope. Twelve semitones
    // down halves the frequency.
    Tone sub = t;
    sub.wave = Wave::Sine;
    sub.f0 = midiHz(midi - 12);
    sub.gain = gain * 0.6;
    s.tone(sub, 0);
}

void hat(Stereo& s, double at, double gain, uint64_t seed, double pan) {
    Noise n;
    n.start = at;
    n.length = 0.05;
    n.gain = gain;
    n.env = {0.001, 0, 0.035};
    n.lowpass0 = 14000;
    n.highpass = 6000;
    n.seed = seed;
    s.noise(n, pan);
}

void kick(Stereo& s, double at, double gain) {
    Tone t;
    t.start = at;
    t.length = 0.25;
    t.f0 = 130;
    t.f1 = 45;
    t.gain = gain;
    t.env = {0.002, 0.02, 0.18};
    s.tone(t, 0);
}

void snare(Stereo& s, double at, double gain, uint64_t seed) {
    Noise n;
    n.start = at;
    n.length = 0.18;
    n.gain = gain;
    n.env = {0.001, 0, 0.12};
    n.lowpass0 = 7000;
    n.highpass = 900;
    n.seed = seed;
    s.noise(n, 0.1);
    Tone body;
    body.start = at;
    body.length = 0.1;
    body.f0 = 210;
    body.f1 = 160;
    body.gain = gain * 0.5;
    body.env = {0.001, 0, 0.06};
    s.tone(body, 0);
}

// Title and map: I vi IV V I vi ii V in C at 96 beats a minute, 8 bars.
std::vector<float> renderCalmLoop() {
    // A beat is 0.625 s and a bar 2.5 s, so the loop lasts exactly 20 s.
    const double beat = 60.0 / 96.0;
    const int bars = 8;
    const double length = bars * 4 * beat;
    Stereo s(length + kTail);
    const int chords[8][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                              {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}};
    const int roots[8] = {48, 45, 41, 43, 48, 45, 38, 43};
    // A short tune over the arpeggio: scale degrees above C5, -1 = rest, two per bar.
    const int tune[16] = {76, 74, 72, 76, 77, 76, 74, -1, 76, 79, 81, 79, 77, 74, 71, 74};
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        pad(s, t0, 4 * beat, chords[bar], 0.05);
        bass(s, t0, 1.8 * beat, roots[bar], 0.22);
        bass(s, t0 + 2 * beat, 1.8 * beat, roots[bar] + 7, 0.16);
        for (int e = 0; e < 8; ++e) {
            // Walks up the chord, repeats it an octave higher, then starts again: for 60, 64, 67
            // the eight notes are 60, 64, 67, 72, 76, 79, 60, 64.
            int note = chords[bar][e % 3] + 12 * (e / 3 % 2);
            s.strike(t0 + e * beat / 2, note, e % 2 == 0 ? 0.14 : 0.1, 0.7,
                     e % 2 == 0 ? -0.4 : 0.4);
            // Each hat in the loop has its own seed, 900 to 963, so the noise does not repeat from
            // hit to hit.
            hat(s, t0 + e * beat / 2, e % 2 == 0 ? 0.025 : 0.04, 900 + bar * 8 + e, 0.3);
        }
        for (int h = 0; h < 2; ++h) {
            // The numbers go to strike() unchanged as MIDI notes, and -1 fails the test below and
            // leaves a gap. Each note lasts two beats, doubled softly an octave higher.
            int note = tune[bar * 2 + h];
            if (note > 0) {
                s.strike(t0 + h * 2 * beat, note, 0.22, 1.4, 0.0);
                s.strike(t0 + h * 2 * beat, note + 12, 0.05, 0.8, 0.1);
            }
        }
    }
    // Passes the musical length without kTail; the difference is what gets folded.
    return s.loop(length);
}

// Play: vi IV I V in C at 116 beats a minute, 12 bars, with drums.
std::vector<float> renderPlayLoop() {
    const double beat = 60.0 / 116.0;
    const int bars = 12;
    const double length = bars * 4 * beat;
    Stereo s(length + kTail);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    const int roots[4] = {45, 41, 48, 43};
    // Eighth-note riff, relative to the chord's root an octave up; -1 = rest.
    const int riff[8] = {12, -1, 19, 16, -1, 19, 24, 19};
    const int lead[12][4] = {{76, 74, 72, 74}, {72, -1, 69, 72}, {76, 79, 76, 72},
                             {74, -1, 71, 74}, {76, 74, 72, 74}, {77, 76, 74, 72},
                             {79, 76, 72, 76}, {74, 71, 74, -1}, {81, 79, 76, 79},
                             {77, -1, 76, 77}, {79, 76, 74, 72}, {74, 72, 71, 74}};
    for (int bar = 0; bar < bars; ++bar) {
        // The four chords go round three times in the 12 bars.
        const int c = bar % 4;
        const double t0 = bar * 4 * beat;
        pad(s, t0, 4 * beat, chords[c], 0.03);
        for (int e = 0; e < 8; ++e) {
            const double at = t0 + e * beat / 2;
            // The fourth and eighth notes of the bar jump up a fifth (7 semitones); the others
            // stay on the root.
            bass(s, at, 0.45 * beat, roots[c] + (e % 4 == 3 ? 7 : 0), 0.2);
            if (riff[e] >= 0) {
                s.strike(at, roots[c] + riff[e], 0.1, 0.45, e % 2 == 0 ? -0.5 : 0.5);
            }
            hat(s, at, e % 2 == 0 ? 0.03 : 0.05, 2000 + bar * 8 + e, -0.3);
        }
        kick(s, t0, 0.5);
        kick(s, t0 + 2 * beat, 0.5);
        // A softer kick half a beat before the bar line leads into the next bar.
        kick(s, t0 + 3.5 * beat, 0.3);
        snare(s, t0 + beat, 0.18, 3000 + bar);
        snare(s, t0 + 3 * beat, 0.18, 3100 + bar);
        // The lead stays out for the first round of chords and enters with the second. Its rows
        // are indexed by bar, so a change in the number of bars needs a matching table.
        if (bar >= 4) {
            for (int q = 0; q < 4; ++q) {
                if (lead[bar][q] > 0) {
                    s.strike(t0 + q * beat, lead[bar][q], 0.17, 0.9, 0.15);
                }
            }
        }
    }
    return s.loop(length);
}

}  // namespace

std::vector<SoundRecipe> musicLoops() {
    // The 2 must match the interleaved output of Stereo::loop(). Music stays at the full synthesis
    // rate and has its level set by peak in loop(), not by normalizeLoudness().
    return {{"music/sound_game_musicOut.ogg", 2, kSampleRate, renderCalmLoop},
            {"music/sound_game_musicIn.ogg", 2, kSampleRate, renderPlayLoop}};
}

}  // namespace assetgen
