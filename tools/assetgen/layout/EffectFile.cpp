/*
 * Assembles the parts of a blast by filling in Flash and Particles settings and handing them to
 * addFlash and addParticles. The sprites go straight under the effect's root, so two parts given
 * the same name would also share their tracks. The particle parts draw from one random stream, so
 * the order of the calls helps fix the result: adding or moving one shifts the numbers that later
 * parts get.
 */
#include "tools/assetgen/layout/EffectFile.h"

namespace assetgen {

// The seed comes from the path, so renaming a layout file rearranges its particles.
EffectFile::EffectFile(const std::string& path, const std::string& comment)
    : file{path, comment, LNode::node("effect"), Timeline()}, rng(seedFor(path)) {}

void addColourFlash(EffectFile& e, int colour, double size, int end) {
    Flash glow;
    glow.name = "glow";
    glow.image = efxFrame("efx_glow.png");
    glow.fromScale = 0.3 * size;
    glow.peakScale = 1.1 * size;
    glow.toScale = 1.3 * size;
    glow.peak = 3;
    glow.end = end;
    if (colour > 0) {
        glow.tinted = true;
        lightColour(colour, glow.r, glow.g, glow.b);
    }
    addFlash(e.root(), e.tl(), "", glow);
    Flash flash;
    flash.name = "flash";
    flash.image = efxFrame("efx_flash.png");
    flash.fromScale = 0.2 * size;
    flash.peakScale = 0.7 * size;
    flash.toScale = 0.4 * size;
    flash.peak = 2;
    // Integer division: with end = 20 the flash is gone at frame 13, ahead of the glow. end must
    // be at least 5 for this to fall after the peak at frame 2.
    flash.end = end * 2 / 3;
    flash.spin = 45;
    addFlash(e.root(), e.tl(), "", flash);
}

// The peak is fixed two frames after start, so end must be later than start + 2.
void addRing(EffectFile& e, const std::string& name, int start, int end, double toScale) {
    Flash ring;
    ring.name = name;
    ring.image = efxFrame("efx_ring.png");
    ring.start = start;
    ring.peak = start + 2;
    ring.end = end;
    ring.fromScale = 0.2 * toScale;
    ring.peakScale = 0.45 * toScale;
    ring.toScale = toScale;
    ring.peakOpacity = 230;
    addFlash(e.root(), e.tl(), "", ring);
}

void addSmoke(EffectFile& e, int count, double distance, int start, int end, int r, int g, int b) {
    Particles p;
    p.prefix = "smoke";
    p.image = efxFrame("efx_smoke.png");
    p.count = count;
    p.distance = distance;
    p.startRadius = 4;
    p.fromScale = 0.35;
    p.toScale = 1.0;
    p.spin = 40;
    p.start = start;
    p.end = end;
    // White means no tint, so no colour is set on the sprites then.
    p.tinted = r != 255 || g != 255 || b != 255;
    p.r = r;
    p.g = g;
    p.b = b;
    addParticles(e.root(), e.tl(), "", p, e.rng);
}

void addBits(EffectFile& e, const std::string& prefix, const std::string& frame, int count,
             double distance, int start, int end, double rise) {
    Particles p;
    p.prefix = prefix;
    p.image = efxFrame(frame);
    p.count = count;
    p.distance = distance;
    p.fromScale = 0.75;
    p.toScale = 0.4;
    p.spin = 300;
    p.start = start;
    p.end = end;
    p.rise = rise;
    p.angle = 15;
    addParticles(e.root(), e.tl(), "", p, e.rng);
}

void addSparks(EffectFile& e, int count, double distance, int start, int end) {
    Particles p;
    p.prefix = "spark";
    p.image = efxFrame("efx_spark.png");
    p.count = count;
    p.distance = distance;
    p.fromScale = 1.0;
    p.toScale = 0.3;
    // A spark does not turn in flight, but addParticles still gives it a random fixed angle.
    p.spin = 0;
    p.start = start;
    p.end = end;
    p.additive = true;
    p.angle = 30;
    addParticles(e.root(), e.tl(), "", p, e.rng);
}

}  // namespace assetgen
