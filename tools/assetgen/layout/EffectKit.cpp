/*
 * Builds sprites together with the keyframes that animate them. Each builder creates a node, adds
 * it to the parent, then keys the timeline tracks under the path made from base and the node's
 * name, so names must be unique below one parent. Randomness comes from the caller's Rng, which
 * seedFor can seed from a file path; the draws happen in a fixed sequence, so adding or removing
 * one changes what later sprites look like. The looping builders and the pulse helpers end on the
 * values they began with, so a clip can repeat without a jump.
 */
#include "tools/assetgen/layout/EffectKit.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

void setTint(LNode& n, bool tinted, int r, int g, int b) {
    if (tinted) {
        n.color(r, g, b);
    }
}

}  // namespace

ImageRef efxFrame(const std::string& file) {
    return ImageRef::frame("images/plist/efx/" + file);
}

ImageRef uiFrame(const std::string& file) {
    return ImageRef::frame("images/plist/ui/" + file);
}

// A colour outside 1..6 falls back to entry 0, plain white, which also keeps the table index in
// range.
void lightColour(int colour, int& r, int& g, int& b) {
    static const int kLight[7][3] = {{255, 255, 255}, {255, 96, 96},   {255, 226, 80},
                                     {96, 170, 255},  {110, 235, 120}, {206, 120, 255},
                                     {255, 170, 70}};
    const int c = colour >= 1 && colour <= 6 ? colour : 0;
    r = kLight[c][0];
    g = kLight[c][1];
    b = kLight[c][2];
}

// Hashes in the manner of FNV-1a: xor in a byte, then multiply, with unsigned overflow wrapping by
// definition. Reading the path as unsigned char gives bytes above 127 the same value whether plain
// char is signed or not.
uint64_t seedFor(const std::string& path) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : path) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

void addParticles(LNode& parent, Timeline& tl, const std::string& base, const Particles& p,
                  Rng& rng) {
    for (int i = 0; i < p.count; ++i) {
        const std::string name = p.prefix + std::to_string(i + 1);
        // A full circle divides by count, since its first and last directions would otherwise
        // coincide: 8 particles stand 45 degrees apart. A partial arc divides by count - 1 to
        // reach both ends: 4 particles over 90 degrees stand at 0, 30, 60 and 90. The max covers a
        // single particle.
        const double step = p.arc >= 360 ? p.arc / p.count : p.arc / std::max(1, p.count - 1);
        // The jitter is at most 0.3 of a step either way, so neighbours come closer but do not
        // swap places.
        const double a = (p.angle + step * i + rng.range(-0.3, 0.3) * step) * kPi / 180.0;
        const double d = p.distance * (1 + rng.range(-p.spread, p.spread));
        const double x0 = std::cos(a) * p.startRadius;
        const double y0 = std::sin(a) * p.startRadius;
        const double x1 = std::cos(a) * d;
        const double y1 = std::sin(a) * d;
        const double turn = p.spin * (rng.uniform() < 0.5 ? -1 : 1) * rng.range(0.6, 1.2);
        const double startAngle = rng.range(0, 360);
        // Particles of one burst leave within a few frames of each other.
        const int start = p.start + (p.count > 4 ? rng.below(3) : 0);
        // At least four frames of flight keep the keys below in ascending order: even then the
        // middle position key falls at start + 1 and the fade begins at start + 2.
        const int end = std::max(start + 4, p.end - rng.below(5));

        LNode s = LNode::sprite(name, p.image);
        s.at(x0, y0).scale(p.fromScale).rotation(startAngle);
        // A late starter is hidden at rest as well as by the key at frame 0 further down.
        if (start > 0) {
            s.opacity(0);
        }
        if (p.additive) {
            s.additive();
        }
        int r = p.r, g = p.g, b = p.b;
        if (p.rainbow) {
            lightColour(i % 6 + 1, r, g, b);
        }
        setTint(s, p.tinted || p.rainbow, r, g, b);
        parent.add(std::move(s));

        const std::string path = childPath(base, name);
        KeyTrack& pos = tl.track(path, "position");
        if (p.rise > 0) {
            // Thrown bits reach their high point after two fifths of the flight. With y0 = 0, y1 =
            // 100 and rise = 40 they pass y = 90 there and finish at 60.
            const int mid = start + (end - start) * 2 / 5;
            pos.key(start, x0, y0, "sineOut")
                .key(mid, x0 + (x1 - x0) * 0.5, y0 + (y1 - y0) * 0.5 + p.rise, "sineIn")
                .key(end, x1, y1 - p.rise);
        } else {
            pos.key(start, x0, y0, "quadOut").key(end, x1, y1);
        }
        tl.track(path, "rotation").key(start, startAngle).key(end, startAngle + turn);
        tl.track(path, "scale").key(start, p.fromScale, "quadIn").key(end, p.toScale);
        KeyTrack& fade = tl.track(path, "opacity");
        if (start > 0) {
            // The constant ease holds opacity at 0 until start, where it jumps to 255 rather than
            // fading in.
            fade.key(0, 0, "constant");
        }
        fade.key(start, 255).key(start + (end - start) * 3 / 5, 255, "quadIn").key(end, 0);
    }
}

// Expects start <= peak < end. When peak equals start there is no fade-in: the sprite begins at
// fromScale with peakOpacity, and peakScale is not used.
void addFlash(LNode& parent, Timeline& tl, const std::string& base, const Flash& f) {
    LNode s = LNode::sprite(f.name, f.image);
    s.at(f.x, f.y).opacity(f.start > 0 ? 0 : (f.peak > f.start ? 0 : f.peakOpacity));
    if (f.scaleY > 0) {
        s.scale(f.fromScale, f.scaleY);
    } else {
        s.scale(f.fromScale);
    }
    if (f.additive) {
        s.additive();
    }
    if (f.z != 0) {
        s.z(f.z);
    }
    setTint(s, f.tinted, f.r, f.g, f.b);
    parent.add(std::move(s));

    const std::string path = childPath(base, f.name);
    KeyTrack& scale = tl.track(path, "scale");
    // A positive scaleY stays fixed through the whole animation, so that only x grows or shrinks.
    auto scaleKey = [&](int frame, double s, Ease ease) {
        if (f.scaleY > 0) {
            scale.key(frame, s, f.scaleY, ease);
        } else {
            scale.key(frame, s, ease);
        }
    };
    scaleKey(f.start, f.fromScale, "quadOut");
    if (f.peak > f.start) {
        scaleKey(f.peak, f.peakScale, "sineOut");
    }
    scaleKey(f.end, f.toScale, "linear");
    KeyTrack& fade = tl.track(path, "opacity");
    if (f.peak > f.start) {
        fade.key(f.start, 0);
    }
    fade.key(f.peak, f.peakOpacity, "quadIn").key(f.end, 0);
    if (f.spin != 0) {
        tl.track(path, "rotation").key(f.start, 0).key(f.end, f.spin);
    }
}

void addTwinkles(LNode& parent, Timeline& tl, const std::string& base, const std::string& prefix,
                 int count, double radius, int period, double scale, Rng& rng,
                 const ImageRef& image) {
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        // Directions are spread evenly round the circle, then moved by up to 20 degrees so the
        // ring does not look regular.
        const double a = (360.0 * i / count + rng.range(-20, 20)) * kPi / 180.0;
        const double d = radius * rng.range(0.55, 1.0);
        LNode s = LNode::sprite(name, image);
        s.at(std::cos(a) * d, std::sin(a) * d).scale(0).additive();
        parent.add(std::move(s));
        // Each twinkle lights up once per loop, at its own moment.
        const int on = (period * i / count + rng.below(6)) % std::max(1, period - 16);
        const std::string path = childPath(base, name);
        KeyTrack& sc = tl.track(path, "scale");
        if (on > 0) {
            sc.key(0, 0, "constant");
        }
        sc.key(on, 0, "sineOut").key(on + 8, scale, "sineIn").key(on + 16, 0);
        if (on + 16 < period) {
            sc.key(period, 0);
        }
        tl.track(path, "rotation").key(on, 0).key(on + 16, 90);
    }
}

// Samples each piece's path every kStep frames. period should be a multiple of 4, so that the last
// key lands on the loop's final frame, where fall gives the same values as at frame 0.
void addFallingLoop(LNode& parent, Timeline& tl, const std::string& base, const std::string& prefix,
                    const ImageRef& image, int count, double width, double top, double bottom,
                    int period, double scale, bool rainbow, Rng& rng) {
    constexpr int kStep = 4;
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        // Each piece gets its own slot of the cycle: with count = 10, piece 3 has a phase between
        // 0.30 and 0.38.
        const double phase = (i + rng.range(0, 0.8)) / count;
        const double x = -width / 2 + width * (i + 0.5) / count + rng.range(-12, 12);
        const double sway = rng.range(8, 22);
        const int turns = 1 + rng.below(2);
        // Whole turns, one or two either way, so the angle at the end of the loop looks the same
        // as at its start.
        const double spin = (rng.uniform() < 0.5 ? -360.0 : 360.0) * turns;
        const double startAngle = rng.range(0, 360);
        auto fall = [&](int frame, double& px, double& py, double& op) {
            const double u = std::fmod(phase + static_cast<double>(frame) / period, 1.0);
            // The sway makes two full swings per fall, so x is the same at u = 0 and u = 1.
            px = x + sway * std::sin(2 * kPi * (u * 2 + phase));
            py = top + (bottom - top) * u;
            // Fully clear within one key step of the wrap, so the jump back up is unseen.
            const double edge = static_cast<double>(kStep) / period + 0.001;
            // The tests run in order. With period = 100 edge is 0.041: opacity climbs from 0 at u
            // = 0.041 to 255 at 0.121, holds until 0.82, then drops to 0 at 0.959.
            op = u < edge          ? 0
                 : u < edge + 0.08 ? 255 * (u - edge) / 0.08
                 : u > 1 - edge    ? 0
                 : u > 0.82        ? 255 * (1 - edge - u) / (0.18 - edge)
                                   : 255;
        };
        double px, py, op;
        fall(0, px, py, op);
        LNode s = LNode::sprite(name, image);
        s.at(px, py).scale(scale).rotation(startAngle).opacity(static_cast<int>(op));
        if (rainbow) {
            int r, g, b;
            lightColour(i % 6 + 1, r, g, b);
            s.color(r, g, b);
        }
        parent.add(std::move(s));
        const std::string path = childPath(base, name);
        KeyTrack& pos = tl.track(path, "position");
        KeyTrack& fade = tl.track(path, "opacity");
        for (int f = 0; f <= period; f += kStep) {
            fall(f, px, py, op);
            pos.key(f, px, py);
            fade.key(f, std::round(op));
        }
        tl.track(path, "rotation").key(0, startAngle).key(period, startAngle + spin);
    }
}

// With start = 10 and period = 60 the keys fall on frames 10, 40 and 70. An odd period puts the
// middle key half a frame early.
void pulse(KeyTrack& t, int start, int period, double a, double b, Ease ease) {
    t.key(start, a, ease).key(start + period / 2, b, ease).key(start + period, a);
}

void pulse2(KeyTrack& t, int start, int period, double ax, double ay, double bx, double by,
            Ease ease) {
    t.key(start, ax, ay, ease).key(start + period / 2, bx, by, ease).key(start + period, ax, ay);
}

}  // namespace assetgen
