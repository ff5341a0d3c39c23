// Booster pictures (shown on the booster bar, in the buy dialog and as the daily reward) and
// the button faces around them.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

// Draws the booster icons, the two button faces and the count badge with cairo, and lists them as
// frames. addBoosterFrames only appends entries with a path, a pixel size and a drawing function;
// the drawing happens when such a function is called with a context and a size. The helpers work
// in fractions of that size, so a picture scales with its entry. Within a picture, later calls
// paint over earlier ones, so the call order decides what is in front.
constexpr double kPi = 3.14159265358979323846;
const std::string kBoost = "images/plist/boost/";

// Both arrows share centre, length and colours; where they meet, the second covers the first.
void drawFourWayArrow(cairo_t* cr, double cx, double cy, double len) {
    drawDoubleArrow(cr, cx, cy, len, true, rgb255(255, 230, 80), rgb255(120, 60, 0));
    drawDoubleArrow(cr, cx, cy, len, false, rgb255(255, 230, 80), rgb255(120, 60, 0));
}

void drawAreaBomb(cairo_t* cr, double w, double h) {
    // A 5 x 5 grid behind the bomb tells the area it clears.
    cairo_save(cr);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            // Cells are 0.15 wide at a pitch of 0.17, which leaves a gap of 0.02. At 100 pixels
            // they start at 8, 25, 42, 59 and 76, and the last ends at 91.
            roundedRect(cr, w * (0.08 + i * 0.17), h * (0.08 + j * 0.17), w * 0.15, h * 0.15,
                        w * 0.03);
            // Cells with an odd i + j are a little denser (0.45 against 0.35), which gives a faint
            // chequered pattern.
            setColor(cr, rgb255(255, 150, 60), 0.35 + 0.1 * ((i + j) % 2));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    drawBomb(cr, w * 0.47, h * 0.56, w * 0.36);
}

void drawButtonFace(cairo_t* cr, double w, double h, bool checked) {
    // The glow has to come first: it reaches 0.5 w and the face 0.42 w, so only its rim shows.
    if (checked) {
        glow(cr, w / 2, h / 2, w * 0.5, rgb255(255, 240, 120), 0.9);
    }
    auto face = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, w / 2, h / 2, w * 0.42, 0, 2 * kPi);
        cairo_close_path(c);
    };
    glossy(cr, face, checked ? rgb255(255, 200, 60) : rgb255(110, 80, 200), w / 2, h / 2, w * 0.42,
           w * 0.04);
    // Covers the middle of the face and leaves a ring 0.08 w wide, about 10 pixels of 124.
    cairo_arc(cr, w / 2, h / 2, w * 0.34, 0, 2 * kPi);
    setColor(cr, checked ? rgb255(255, 250, 210) : rgb255(70, 45, 150), 0.75);
    cairo_fill(cr);
}

// Draws the disc alone; no number is part of the picture.
void drawCountBadge(cairo_t* cr, double w, double h) {
    glossy(
        cr,
        [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, w / 2, h / 2, w * 0.44, 0, 2 * kPi);
            cairo_close_path(c);
        },
        rgb255(235, 50, 70), w / 2, h / 2, w * 0.44, w * 0.08);
}

}  // namespace

void addBoosterFrames(FrameList& out) {
    const int S = 100;
    out.push_back({kBoost + "b_fork.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawFork(cr, w / 2, h / 2, w * 0.95); }});
    out.push_back({kBoost + "b_vertical.png", S, S, [](cairo_t* cr, double w, double h) {
                       drawDoubleArrow(cr, w * 0.8, h / 2, h * 0.86, false, rgb255(255, 230, 80),
                                       rgb255(120, 60, 0));
                       drawRocket(cr, w * 0.45, h / 2, h * 0.86, false);
                   }});
    out.push_back({kBoost + "b_horizontal.png", S, S, [](cairo_t* cr, double w, double h) {
                       drawDoubleArrow(cr, w / 2, h * 0.8, w * 0.86, true, rgb255(255, 230, 80),
                                       rgb255(120, 60, 0));
                       drawRocket(cr, w / 2, h * 0.45, w * 0.86, true);
                   }});
    out.push_back({kBoost + "b_bomb.png", S, S, drawAreaBomb});
    out.push_back({kBoost + "b_xcross.png", S, S, [](cairo_t* cr, double w, double h) {
                       drawFourWayArrow(cr, w / 2, h / 2, w * 0.96);
                       glow(cr, w / 2, h / 2, w * 0.3, rgb255(255, 250, 200), 0.9);
                       sparkle(cr, w / 2, h / 2, w * 0.22, 1.0);
                   }});
    out.push_back({kBoost + "b_glove.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawGlove(cr, w / 2, h / 2, w * 0.9); }});
    out.push_back({kBoost + "b_button.png", 124, 124,
                   [](cairo_t* cr, double w, double h) { drawButtonFace(cr, w, h, false); }});
    out.push_back({kBoost + "b_button_checked.png", 124, 124,
                   [](cairo_t* cr, double w, double h) { drawButtonFace(cr, w, h, true); }});
    out.push_back({kBoost + "b_count.png", 44, 44, drawCountBadge});
}

}  // namespace assetgen
