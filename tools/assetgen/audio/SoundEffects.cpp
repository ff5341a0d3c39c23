// The 65 sound effects, each a short recipe of tones and noises. Every recipe is built so that
// the sound tells its event: pops for pieces, whooshes for rockets, booms for bombs, chimes for
// rewards, clicks for buttons.
#include <cmath>
#include <string>

#include "tools/assetgen/audio/Loudness.h"
#include "tools/assetgen/audio/Resample.h"
#include "tools/assetgen/audio/SoundBank.h"
#include "tools/assetgen/audio/Track.h"

namespace assetgen {

namespace {

// Overtone tables for Track::strike: frequency ratios to the base note, each with a gain list
// whose entries pair up by position. When adding an overtone, extend both lists.
const std::vector<double> kBell = {1.0, 2.76, 5.4, 8.93};
const std::vector<double> kBellGain = {1.0, 0.45, 0.22, 0.1};
const std::vector<double> kMarimba = {1.0, 3.99, 9.2};
const std::vector<double> kMarimbaGain = {1.0, 0.22, 0.06};
const std::vector<double> kGlass = {1.0, 2.0, 3.01, 4.2};
const std::vector<double> kGlassGain = {1.0, 0.35, 0.18, 0.08};
const std::vector<double> kMetal = {1.0, 2.66, 4.71, 6.9};
const std::vector<double> kMetalGain = {1.0, 0.7, 0.45, 0.3};

// A bubble pop: a fast downward sine sweep with a tiny noise click on top.
void pop(Track& t, double at, double pitch, double gain) {
    Tone s;
    s.start = at;
    s.length = 0.12;
    s.f0 = pitch;
    // Falls to about a third of the start, for example from 900 to 315 Hz.
    s.f1 = pitch * 0.35;
    s.gain = gain;
    s.env = {0.002, 0.0, 0.09};
    t.add(s);
    Noise n;
    n.start = at;
    n.length = 0.02;
    n.gain = gain * 0.25;
    n.env = {0.0005, 0, 0.012};
    n.lowpass0 = 9000;
    n.highpass = 1500;
    // The seed comes from the pitch, so pops of different pitch get different clicks while each
    // build yields the same sound.
    n.seed = static_cast<uint64_t>(pitch);
    t.add(n);
}

// Noise whose low-pass moves from `from` to `to`: a rising pair sounds like something rushing up,
// a falling pair like something dying away. The envelope scales with the length, so short and long
// ones keep the same shape.
void whoosh(Track& t, double at, double length, double from, double to, double gain,
            uint64_t seed) {
    Noise n;
    n.start = at;
    n.length = length;
    n.gain = gain;
    n.env = {length * 0.35, 0, length * 0.8};
    n.lowpass0 = from;
    n.lowpass1 = to;
    n.highpass = 300;
    n.seed = seed;
    t.add(n);
}

// A sine-like drop from 95 to 32 Hz carries the weight, while noise that dulls from 5000 to 300 Hz
// gives the blast. Use another seed for each boom in a recipe, or their noise is identical.
void boom(Track& t, double at, double length, double gain, uint64_t seed) {
    Tone low;
    low.start = at;
    low.length = length;
    low.f0 = 95;
    low.f1 = 32;
    low.gain = gain;
    low.env = {0.004, 0.02, length * 0.7};
    t.add(low);
    Noise n;
    n.start = at;
    n.length = length;
    n.gain = gain * 0.9;
    n.env = {0.002, 0.03, length * 0.6};
    n.lowpass0 = 5000;
    n.lowpass1 = 300;
    n.seed = seed;
    t.add(n);
}

// Takes a MIDI note and converts it; recipes that call strike() directly pass Hz instead.
void chime(Track& t, double at, double midi, double gain, double decay = 0.8) {
    t.strike(at, midiHz(midi), gain, decay, kBell, kBellGain);
}

void marimba(Track& t, double at, double midi, double gain) {
    t.strike(at, midiHz(midi), gain, 0.45, kMarimba, kMarimbaGain);
}

void glassPing(Track& t, double at, double midi, double gain) {
    t.strike(at, midiHz(midi), gain, 0.35, kGlass, kGlassGain);
}

// The seed is fixed, so clicks differ only in pitch and gain.
void click(Track& t, double at, double pitch, double gain) {
    Tone s;
    s.start = at;
    s.length = 0.03;
    s.f0 = pitch;
    s.f1 = pitch * 0.7;
    s.gain = gain;
    s.env = {0.0005, 0, 0.02};
    t.add(s);
    Noise n;
    n.start = at;
    n.length = 0.012;
    n.gain = gain * 0.5;
    n.env = {0.0003, 0, 0.008};
    n.lowpass0 = 12000;
    n.highpass = 2500;
    n.seed = 77;
    t.add(n);
}

// Random high pings, the sound of glitter.
void glitter(Track& t, double at, double length, int count, double lowMidi, double gain,
             uint64_t seed) {
    uint64_t s = seed;
    for (int i = 0; i < count; ++i) {
        // A linear congruential generator on 64 bits; overflow simply wraps, as unsigned
        // arithmetic does. Own code instead of the library's random distributions gives the same
        // sequence on each platform.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so u is at
        // least 0 and below 1.
        double u = static_cast<double>(s >> 11) / 9007199254740992.0;
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        double v = static_cast<double>(s >> 11) / 9007199254740992.0;
        // Pings are evenly spaced, each up to 20 ms late, and 0 to 11 semitones above lowMidi. Ten
        // pings over 0.6 s come about every 60 ms. A count of 0 skips the loop, so the division is
        // never reached.
        glassPing(t, at + length * i / count + u * 0.02, lowMidi + std::floor(v * 12), gain);
    }
}

void zap(Track& t, double at, double length, double f0, double f1, double gain) {
    Tone s;
    s.start = at;
    s.length = length;
    s.f0 = f0;
    s.f1 = f1;
    s.gain = gain;
    s.wave = Wave::Square;
    s.env = {0.003, length * 0.3, length * 0.6};
    s.vibratoHz = 30;
    s.vibratoCents = 80;
    t.add(s);
}

using Recipe = void (*)(Track&);

// One row of kEffects: the middle part of the file name, the length of the track in seconds, and
// the function that fills it.
struct Effect {
    const char* stem;
    double seconds;
    Recipe recipe;
};

// Piece deaths and blasts.
void dieCandy2(Track& t) {
    pop(t, 0, 900, 0.8);
    pop(t, 0.05, 700, 0.5);
}
void dieCandy2x3(Track& t) {
    // Three pops 70 ms apart, each higher than the last, so they read as a chain.
    pop(t, 0, 800, 0.7);
    pop(t, 0.07, 1000, 0.6);
    pop(t, 0.14, 1250, 0.6);
}
void dieCandy3(Track& t) {
    pop(t, 0, 1100, 0.7);
    glassPing(t, 0.03, 88, 0.25);
}
void dieCandy5(Track& t) {
    whoosh(t, 0, 0.35, 800, 7000, 0.7, 5);
    // The pop comes while the whoosh is still sounding, so the two join without a gap.
    pop(t, 0.25, 600, 0.6);
}
void dieCandy5x2(Track& t) {
    whoosh(t, 0, 0.3, 900, 8000, 0.6, 52);
    boom(t, 0.22, 0.9, 0.7, 53);
}
void dieCandy5x5(Track& t) {
    boom(t, 0, 1.4, 0.95, 55);
    // A softer second boom 80 ms later thickens the first one like an echo.
    boom(t, 0.08, 1.0, 0.4, 56);
}
void dieCandy6(Track& t) {
    for (int i = 0; i < 8; ++i) {
        // Eight steps of a whole tone, from 72 up to 86.
        chime(t, i * 0.06, 72 + i * 2, 0.28, 0.6);
    }
    glitter(t, 0.1, 0.6, 10, 90, 0.12, 6);
}
void dieCandy6x6(Track& t) {
    whoosh(t, 0, 0.5, 500, 9000, 0.5, 66);
    for (int i = 0; i < 12; ++i) {
        // Twelve whole-tone steps start between 0.1 and 0.65 s, climbing to 89, and the boom at
        // 0.7 s answers them.
        chime(t, 0.1 + i * 0.05, 67 + i * 2, 0.22, 0.7);
    }
    boom(t, 0.7, 1.0, 0.6, 67);
    glitter(t, 0.4, 0.9, 14, 88, 0.1, 68);
}
void dieCandy7(Track& t) {
    // The only whoosh among the piece deaths that falls, from 9000 to 900 Hz.
    whoosh(t, 0, 0.45, 9000, 900, 0.8, 7);
}
void dieCandy10(Track& t) {
    for (int i = 0; i < 4; ++i) {
        Noise n;
        // Bursts start every 45 ms but last 80 ms, so they overlap into one crumble, with gains of
        // 0.7, 0.58, 0.46 and 0.34.
        n.start = i * 0.045;
        n.length = 0.08;
        n.gain = 0.7 - i * 0.12;
        n.env = {0.001, 0, 0.05};
        n.lowpass0 = 2500;
        n.highpass = 180;
        n.seed = 100 + i;
        t.add(n);
    }
    Tone knock;
    knock.f0 = 220;
    knock.f1 = 160;
    knock.length = 0.15;
    knock.gain = 0.5;
    knock.wave = Wave::Triangle;
    knock.env = {0.001, 0, 0.09};
    t.add(knock);
}
void dieCandy25(Track& t) {
    pop(t, 0, 1000, 0.6);
    chime(t, 0.05, 84, 0.4, 0.5);
    chime(t, 0.12, 91, 0.3, 0.5);
}
void dieCandy27(Track& t) {
    Noise crack;
    crack.length = 0.25;
    crack.gain = 0.6;
    crack.env = {0.001, 0, 0.12};
    crack.lowpass0 = 11000;
    crack.highpass = 3000;
    crack.seed = 27;
    t.add(crack);
    glassPing(t, 0.02, 93, 0.4);
    glassPing(t, 0.07, 98, 0.3);
}
void dieTileLock(Track& t) {
    // The lock breaks with one low hit at 520 Hz; then five small metal pings rise from 1400 to
    // 1920 Hz like falling links.
    t.strike(0, 520, 0.5, 0.5, kMetal, kMetalGain);
    for (int i = 0; i < 5; ++i) {
        t.strike(0.08 + i * 0.05, 1400 + i * 130, 0.12, 0.12, kMetal, kMetalGain);
    }
}
void dieTilePaper(Track& t) {
    Noise n;
    n.length = 0.09;
    n.gain = 0.45;
    n.env = {0.002, 0, 0.05};
    n.lowpass0 = 3000;
    // The closing filter makes the tear go dull over its 90 ms.
    n.lowpass1 = 1200;
    n.highpass = 250;
    n.seed = 13;
    t.add(n);
    Tone thud;
    thud.f0 = 180;
    thud.f1 = 110;
    thud.length = 0.08;
    thud.gain = 0.35;
    thud.env = {0.002, 0, 0.05};
    t.add(thud);
}

// Specials appearing.
void createCandy4(Track& t) {
    chime(t, 0, 88, 0.5, 0.6);
    chime(t, 0.08, 95, 0.4, 0.6);
}
void createCandy5(Track& t) {
    Tone w;
    w.f0 = 500;
    // Two octaves up in 0.3 s, with the chime set at 0.28 s so it caps the rise.
    w.f1 = 2000;
    w.length = 0.3;
    w.gain = 0.35;
    w.env = {0.01, 0.15, 0.2};
    t.add(w);
    chime(t, 0.28, 91, 0.5, 0.6);
}
void createCandy6(Track& t) {
    Tone b;
    b.f0 = 160;
    b.f1 = 420;
    b.length = 0.22;
    b.gain = 0.6;
    b.env = {0.004, 0.05, 0.15};
    t.add(b);
    chime(t, 0.2, 84, 0.45, 0.6);
}
void createCandy27(Track& t) {
    for (int i = 0; i < 6; ++i) {
        // Steps down three semitones at a time, from 100 to 85, over a whoosh that falls as well.
        glassPing(t, i * 0.05, 100 - i * 3, 0.3);
    }
    whoosh(t, 0, 0.4, 6000, 2000, 0.2, 271);
}

// The gingerbread friend.
void gingerBorn(Track& t) {
    Tone b;
    // Birth sweeps up and death sweeps down, both with a wobbling triangle, so the two are heard
    // as a pair.
    b.f0 = 300;
    b.f1 = 900;
    b.length = 0.35;
    b.gain = 0.5;
    b.wave = Wave::Triangle;
    b.env = {0.01, 0.1, 0.25};
    b.vibratoHz = 14;
    b.vibratoCents = 60;
    t.add(b);
}
void gingerDie(Track& t) {
    Tone b;
    b.f0 = 1100;
    b.f1 = 250;
    b.length = 0.45;
    b.gain = 0.45;
    b.wave = Wave::Triangle;
    b.env = {0.01, 0.1, 0.35};
    b.vibratoHz = 9;
    b.vibratoCents = 90;
    t.add(b);
}
void gingerJump(Track& t) {
    Tone b;
    b.f0 = 250;
    b.f1 = 700;
    b.length = 0.18;
    b.gain = 0.5;
    b.env = {0.004, 0.02, 0.12};
    b.vibratoHz = 25;
    b.vibratoCents = 120;
    t.add(b);
}
void gingerWin(Track& t) {
    // The notes of a C major chord, up to the high C, back to G and up again.
    const double notes[] = {72, 76, 79, 84, 79, 84};
    for (int i = 0; i < 6; ++i) {
        marimba(t, i * 0.1, notes[i], 0.5);
    }
}

// Moves.
void moveOk(Track& t) {
    whoosh(t, 0, 0.16, 2000, 5000, 0.45, 22);
    click(t, 0.1, 1500, 0.2);
}
void moveWrong(Track& t) {
    // A soft, low "bonk-bonk": triangle notes with a gentle attack, no buzz.
    for (int i = 0; i < 2; ++i) {
        Tone b;
        b.start = i * 0.12;
        // 196 Hz, then 164 Hz: the drop says "no".
        b.f0 = 196 - i * 32;
        b.length = 0.1;
        b.gain = 0.35;
        b.wave = Wave::Triangle;
        b.env = {0.008, 0.03, 0.08};
        t.add(b);
    }
    // Filters the whole track, so it has to follow both notes.
    t.lowpass(1100);
}

// Boosters.
void boostSelect(Track& t) {
    click(t, 0, 1800, 0.4);
    glassPing(t, 0.02, 91, 0.35);
}
void boostUnselect(Track& t) {
    // The same shape as boostSelect with a lower click and a ping exactly an octave down (79
    // against 91).
    click(t, 0, 1200, 0.35);
    glassPing(t, 0.02, 79, 0.3);
}
void boostOutShow(Track& t) {
    whoosh(t, 0, 0.35, 500, 6000, 0.5, 39);
    chime(t, 0.3, 86, 0.3, 0.5);
}
void boostOutForkShow(Track& t) {
    whoosh(t, 0, 0.2, 3000, 9000, 0.35, 40);
    t.strike(0.12, 1800, 0.35, 0.6, kMetal, kMetalGain);
}
void boostOutFork(Track& t) {
    Noise stab;
    stab.length = 0.06;
    stab.gain = 0.7;
    stab.env = {0.001, 0, 0.04};
    stab.lowpass0 = 4000;
    stab.seed = 41;
    t.add(stab);
    // The metal ring starts 10 ms after the stab, and the pop follows once the stab is over.
    t.strike(0.01, 1300, 0.3, 0.3, kMetal, kMetalGain);
    pop(t, 0.08, 800, 0.5);
}
void boostGloveTouch(Track& t) {
    Tone thump;
    thump.f0 = 140;
    thump.f1 = 90;
    thump.length = 0.12;
    thump.gain = 0.6;
    thump.env = {0.002, 0, 0.08};
    t.add(thump);
    whoosh(t, 0, 0.06, 1500, 800, 0.25, 42);
}
void boostGloveMove(Track& t) {
    whoosh(t, 0, 0.3, 1200, 4000, 0.55, 43);
}
void boostInCross(Track& t) {
    // One zap rises from 300 to 2400 Hz while the other falls over the same range, 50 ms later, so
    // their pitches cross.
    zap(t, 0, 0.35, 300, 2400, 0.3);
    zap(t, 0.05, 0.35, 2400, 300, 0.25);
    t.lowpass(6000);
}
void boostInPower(Track& t) {
    Tone w;
    w.f0 = 200;
    w.f1 = 1400;
    w.length = 0.6;
    w.gain = 0.3;
    w.wave = Wave::Saw;
    w.env = {0.02, 0.4, 0.2};
    w.vibratoHz = 12;
    w.vibratoCents = 40;
    t.add(w);
    // Filtered before the chime is added: this takes the edge off the saw and leaves the chime
    // bright. Moving it to the end would dull both.
    t.lowpass(4000);
    chime(t, 0.55, 91, 0.4, 0.5);
}
void boostInHoney(Track& t) {
    for (int i = 0; i < 6; ++i) {
        Tone b;
        b.start = i * 0.07;
        // Each bubble sweeps upward and starts higher than the one before: 220 to 420 Hz first,
        // 395 to 720 Hz last. At 70 ms apart and 90 ms long, they overlap slightly.
        b.f0 = 220 + i * 35;
        b.f1 = 420 + i * 60;
        b.length = 0.09;
        b.gain = 0.4;
        b.env = {0.005, 0.01, 0.06};
        t.add(b);
    }
    t.lowpass(2500);
}
void boostInStraw(Track& t) {
    Noise n;
    n.length = 0.55;
    n.gain = 0.5;
    n.env = {0.05, 0.3, 0.2};
    // The opening filter imitates a straw filling with air, and the wobbling tone below adds the
    // gurgle.
    n.lowpass0 = 700;
    n.lowpass1 = 3500;
    n.highpass = 400;
    n.seed = 47;
    t.add(n);
    Tone wobble;
    wobble.f0 = 300;
    wobble.f1 = 600;
    wobble.length = 0.55;
    wobble.gain = 0.15;
    wobble.env = {0.05, 0.3, 0.2};
    wobble.vibratoHz = 18;
    wobble.vibratoCents = 200;
    t.add(wobble);
}
void boostCandyChange(Track& t) {
    glitter(t, 0, 0.5, 12, 86, 0.2, 48);
    chime(t, 0.0, 84, 0.25, 0.7);
}

// Reshuffle.
void cupReRoll(Track& t) {
    for (int i = 0; i < 12; ++i) {
        Noise n;
        n.start = i * 0.09;
        n.length = 0.06;
        n.gain = 0.45;
        n.env = {0.002, 0, 0.04};
        n.lowpass0 = 6000;
        n.highpass = 1500;
        // A new seed for each of the 12 rattles, so they do not sound like one sample repeated.
        n.seed = 490 + i;
        t.add(n);
        // The pitch cycles through 600, 750 and 900 Hz, 20 ms behind each rattle.
        click(t, i * 0.09 + 0.02, 600 + (i % 3) * 150, 0.15);
    }
}
void cupReRollShow(Track& t) {
    whoosh(t, 0, 0.45, 400, 7000, 0.5, 50);
    chime(t, 0.4, 88, 0.35, 0.6);
}

// Game flow.
void targetTip(Track& t) {
    // C, E and G, one every 0.12 s, the last ringing longest.
    chime(t, 0, 84, 0.4, 0.6);
    chime(t, 0.12, 88, 0.35, 0.6);
    chime(t, 0.24, 91, 0.35, 0.8);
}
void gameWin(Track& t) {
    const double run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        marimba(t, i * 0.13, run[i], 0.55);
    }
    for (double n : {72.0, 76.0, 79.0, 84.0, 88.0}) {
        Tone pad;
        // The chord enters at 0.55 s, after the run's last note at 0.39 s, and ends at 2.15 s,
        // inside the 2.3 s track. With five notes at once, each gets a small gain.
        pad.start = 0.55;
        pad.f0 = midiHz(n);
        pad.length = 1.6;
        pad.gain = 0.12;
        pad.wave = Wave::Triangle;
        pad.env = {0.03, 0.6, 0.9};
        t.add(pad);
    }
    chime(t, 0.55, 96, 0.3, 1.2);
    glitter(t, 0.6, 1.0, 10, 91, 0.08, 52);
}
void gameLose(Track& t) {
    // Four semitone steps down.
    const double notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        Tone s;
        s.start = i * 0.32;
        s.f0 = midiHz(notes[i]);
        // Only the last note gets an end pitch, and it sags one more semitone while it is held for
        // 0.9 s.
        s.f1 = i == 3 ? midiHz(notes[i] - 1) : 0;
        s.length = i == 3 ? 0.9 : 0.3;
        s.gain = 0.3;
        // Triangle rather than saw: a sad fall without the rasp.
        s.wave = Wave::Triangle;
        s.env = {0.03, i == 3 ? 0.4 : 0.15, 0.3};
        s.vibratoHz = i == 3 ? 5 : 0;
        s.vibratoCents = 20;
        t.add(s);
    }
    t.lowpass(1200);
}
void moveTip(Track& t) {
    glassPing(t, 0, 86, 0.3);
    glassPing(t, 0.16, 86, 0.25);
}
void collect(Track& t) {
    chime(t, 0, 83, 0.45, 0.35);
    chime(t, 0.06, 88, 0.45, 0.5);
}
void collectDone(Track& t) {
    chime(t, 0, 84, 0.45, 0.7);
    chime(t, 0.1, 91, 0.45, 0.9);
    glitter(t, 0.15, 0.4, 6, 93, 0.1, 56);
}
void lostHeart(Track& t) {
    for (int i = 0; i < 3; ++i) {
        Tone s;
        s.start = i * 0.15;
        // 76, 72, 68: each note falls four semitones.
        s.f0 = midiHz(76 - i * 4);
        s.length = 0.14;
        s.gain = 0.35;
        s.wave = Wave::Triangle;
        s.env = {0.004, 0.05, 0.08};
        t.add(s);
    }
}
void buttonClick(Track& t) {
    click(t, 0, 2000, 0.6);
}
void openGift(Track& t) {
    Noise rip;
    rip.length = 0.25;
    rip.gain = 0.45;
    rip.env = {0.01, 0.1, 0.1};
    rip.lowpass0 = 3000;
    rip.lowpass1 = 8000;
    rip.highpass = 800;
    rip.seed = 59;
    t.add(rip);
    // The pop lands as the tearing ends at 0.25 s, and the chimes climb out of it from 0.28 s.
    pop(t, 0.22, 900, 0.5);
    const double up[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) {
        chime(t, 0.28 + i * 0.07, up[i], 0.3, 0.6);
    }
}
void gameWindow(Track& t) {
    whoosh(t, 0, 0.3, 5000, 900, 0.45, 60);
}
void levelOpen(Track& t) {
    t.strike(0, 900, 0.3, 0.15, kMetal, kMetalGain);
    const double up[] = {76, 79, 84, 88};
    for (int i = 0; i < 4; ++i) {
        chime(t, 0.1 + i * 0.08, up[i], 0.35, 0.7);
    }
}
// Shared by the three stars, which pass 84, 88 and 91, so that in a row they spell a C major
// chord. The note also seeds the glitter, giving each star its own pattern.
void newStar(Track& t, double midi) {
    chime(t, 0, midi, 0.55, 1.0);
    chime(t, 0.05, midi + 12, 0.2, 0.6);
    glitter(t, 0.05, 0.5, 6, midi + 10, 0.08, static_cast<uint64_t>(midi));
}
void newStar1(Track& t) {
    newStar(t, 84);
}
void newStar2(Track& t) {
    newStar(t, 88);
}
void newStar3(Track& t) {
    newStar(t, 91);
    // The third star gets a second, later round of glitter as the finish.
    glitter(t, 0.3, 0.5, 6, 96, 0.08, 643);
}

// Combos climb a major pentatonic scale, one step per combo level.
template <int Level>
void combo(Track& t) {
    // Each five levels add an octave: level 7 gives 72 + 12 + 4 = 88, level 12 gives 72 + 24 + 4 =
    // 100. The level is a template argument because Recipe is a plain function pointer with no
    // room for it.
    const int steps[] = {0, 2, 4, 7, 9};
    const int n = 72 + 12 * (Level / 5) + steps[Level % 5];
    marimba(t, 0, n, 0.6);
    pop(t, 0, 600 + Level * 60, 0.25);
    if (Level >= 6) {
        // Starts at level 6 with 2 pings and grows to 8 at level 12.
        glitter(t, 0.05, 0.25, Level - 4, n + 7, 0.06, 240 + Level);
    }
}

// The row order is the order of soundEffects(), so it follows the effects' numbers. The seconds
// size the track, so check them when a recipe gets longer or its events move later.
const Effect kEffects[] = {
    {"die_candy_2", 0.3, dieCandy2},
    {"die_candy_2x3", 0.35, dieCandy2x3},
    {"die_candy_3", 0.45, dieCandy3},
    {"die_candy_5", 0.55, dieCandy5},
    {"die_candy_5x2", 1.2, dieCandy5x2},
    {"die_candy_5x5", 1.6, dieCandy5x5},
    {"die_candy_6", 1.2, dieCandy6},
    {"die_candy_6x6", 1.9, dieCandy6x6},
    {"die_candy_7", 0.5, dieCandy7},
    {"die_candy_10", 0.35, dieCandy10},
    {"die_candy_25", 0.6, dieCandy25},
    {"die_candy_27", 0.45, dieCandy27},
    {"die_tile_lock", 0.6, dieTileLock},
    {"die_tile_paper", 0.12, dieTilePaper},
    {"create_candy_4", 0.7, createCandy4},
    {"create_candy_5", 0.9, createCandy5},
    {"create_candy_6", 0.8, createCandy6},
    {"create_candy_27", 0.6, createCandy27},
    {"ginger_born", 0.4, gingerBorn},
    {"ginger_die", 0.5, gingerDie},
    {"ginger_jump", 0.22, gingerJump},
    {"ginger_win", 1.0, gingerWin},
    {"play_moveOk", 0.2, moveOk},
    {"play_moveWrong", 0.26, moveWrong},
    {"play_combo0", 0.5, combo<0>},
    {"play_combo1", 0.5, combo<1>},
    {"play_combo2", 0.5, combo<2>},
    {"play_combo3", 0.5, combo<3>},
    {"play_combo4", 0.5, combo<4>},
    {"play_combo5", 0.5, combo<5>},
    {"play_combo6", 0.5, combo<6>},
    {"play_combo7", 0.5, combo<7>},
    {"play_combo8", 0.5, combo<8>},
    {"play_combo9", 0.5, combo<9>},
    {"play_combo10", 0.5, combo<10>},
    {"play_combo11", 0.5, combo<11>},
    {"play_combo12", 0.5, combo<12>},
    {"boost_select", 0.3, boostSelect},
    {"boost_unSelect", 0.3, boostUnselect},
    {"boost_out_show", 0.75, boostOutShow},
    {"boost_out_fork_show", 0.8, boostOutForkShow},
    {"boost_out_fork", 0.4, boostOutFork},
    {"boost_out_gloveTouch", 0.16, boostGloveTouch},
    {"boost_out_gloveMove", 0.35, boostGloveMove},
    {"boost_in_cross", 0.45, boostInCross},
    {"boost_in_power", 1.05, boostInPower},
    {"boost_in_honey", 0.5, boostInHoney},
    {"boost_in_straw", 0.6, boostInStraw},
    {"boost_candyChange", 0.8, boostCandyChange},
    {"cup_reRoll", 1.15, cupReRoll},
    {"cup_reRollShow", 0.95, cupReRollShow},
    {"game_targetTip", 1.0, targetTip},
    {"game_win", 2.3, gameWin},
    {"game_lose", 2.0, gameLose},
    {"game_moveTip", 0.5, moveTip},
    {"game_collect", 0.5, collect},
    {"game_collectDone", 1.0, collectDone},
    {"game_lostHeart", 0.55, lostHeart},
    {"game_buttonclick", 0.06, buttonClick},
    {"game_openGift", 1.0, openGift},
    {"game_window", 0.32, gameWindow},
    {"level_open", 1.0, levelOpen},
    {"matchNewStar1", 1.1, newStar1},
    {"matchNewStar2", 1.1, newStar2},
    {"matchNewStar3", 1.1, newStar3},
};

}  // namespace

std::vector<SoundRecipe> soundEffects() {
    std::vector<SoundRecipe> out;
    for (const Effect& e : kEffects) {
        // The lambda runs later, when the file is rendered, so it holds its own copy of the row.
        // The copied stem pointer stays valid because it points to a string literal.
        Effect copy = e;
        out.push_back(
            {"music/sound_" + std::string(e.stem) + ".mp3", 1, kEffectSampleRate, [copy]() {
                 Track t(copy.seconds);
                 copy.recipe(t);
                 t.highpass(40);  // no rumble below what phone speakers play
                 t.soften(1.2);
                 // The loudness step must come last and use the halved rate: filtering changes the
                 // level, and the 50 ms window is counted in samples of the new rate.
                 // kEffectSampleRate must stay half of the synthesis rate, or pitch and length
                 // would shift on playback.
                 std::vector<float> pcm = decimateByTwo(t.samples());
                 // One loudness for every effect, so none startles and none
                 // gets lost; peaks stay 1 dB below full scale.
                 normalizeLoudness(pcm, kEffectSampleRate, kEffectLoudnessDb, 0.89);
                 return pcm;
             }});
    }
    return out;
}

std::vector<SoundRecipe> allSounds() {
    std::vector<SoundRecipe> all = soundEffects();
    // The range-for keeps the returned vector alive for the whole loop, so its recipes can be
    // moved out instead of copied. Effects come first, and the order must stay so for anything
    // that counts on the numbering.
    for (SoundRecipe& m : musicLoops()) {
        all.push_back(std::move(m));
    }
    return all;
}

}  // namespace assetgen
