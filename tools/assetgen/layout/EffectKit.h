#pragma once

#include <string>

#include "tools/assetgen/core/Rng.h"
#include "tools/assetgen/layout/LayoutFile.h"

namespace assetgen {

// Building blocks of the animated layouts: bursts of particles, flashes and loops, each
// adding its sprites to a parent node and its tracks to a timeline. `base` is the parent's
// track path ("" for the file's root).

ImageRef efxFrame(const std::string& file);  // images/plist/efx/<file>
ImageRef uiFrame(const std::string& file);   // images/plist/ui/<file>

// A light version of piece colour 1..6, for tinting white particles and glows.
void lightColour(int colour, int& r, int& g, int& b);

// Sprites thrown out from the centre, spinning, shrinking and fading out.
struct Particles {
    std::string prefix;
    ImageRef image;
    int count = 8;
    double distance = 90;
    double spread = 0.35;  // each flies distance * (1 +- spread)
    double startRadius = 8;
    double fromScale = 0.7;
    double toScale = 0.25;
    double spin = 220;  // degrees over the flight, either way
    int start = 0;
    int end = 34;
    double rise = 0;   // up first, then this much below the straight flight: thrown bits
    double angle = 0;  // direction of the first particle, degrees counter-clockwise
    double arc = 360;  // the directions spread over this many degrees
    bool additive = false;
    bool tinted = false;
    int r = 255, g = 255, b = 255;
    bool rainbow = false;  // each particle tinted with the next piece colour
};
void addParticles(LNode& parent, Timeline& tl, const std::string& base, const Particles& p,
                  Rng& rng);

// One sprite that grows in, peaks and fades out: glows, rings, bursts.
struct Flash {
    std::string name;
    ImageRef image;
    double x = 0, y = 0;
    int start = 0;
    int peak = 4;
    int end = 20;
    double fromScale = 0.2;
    double peakScale = 1.0;
    double toScale = 1.3;
    int peakOpacity = 255;
    double spin = 0;
    bool additive = true;
    bool tinted = false;
    int r = 255, g = 255, b = 255;
    double scaleY = 0;  // a non-zero value scales y by this instead of uniformly
    int z = 0;
};
void addFlash(LNode& parent, Timeline& tl, const std::string& base, const Flash& f);

// Small twinkles blinking on and off at places around the centre for the whole loop; the
// effects sheet's twinkle unless another image is given.
void addTwinkles(LNode& parent, Timeline& tl, const std::string& base, const std::string& prefix,
                 int count, double radius, int period, double scale, Rng& rng,
                 const ImageRef& image = efxFrame("efx_twinkle.png"));

// Pieces falling for ever through a box `width` wide from `top` to `bottom`, each at its own
// phase, fading in at the top and out at the bottom, so that the loop has no seam.
void addFallingLoop(LNode& parent, Timeline& tl, const std::string& base, const std::string& prefix,
                    const ImageRef& image, int count, double width, double top, double bottom,
                    int period, double scale, bool rainbow, Rng& rng);

// Keys that return to their first value at `period`, so that a looping clip has no jump:
// value a at 0, b at period / 2, a at period.
void pulse(KeyTrack& t, int start, int period, double a, double b, Ease ease = "sineInOut");
void pulse2(KeyTrack& t, int start, int period, double ax, double ay, double bx, double by,
            Ease ease = "sineInOut");

// A seed for the particle layout of one file, so that every file looks a little different
// and the same on every run.
uint64_t seedFor(const std::string& path);

}  // namespace assetgen
