// Pictures the game uses both as frames and as plain files: the empty piece, the rainbow orb of
// the colour sweep, the clouds over the map, and the placeholder piece.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Paint.h"
#include "tools/assetgen/core/Fonts.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Paints nothing, so the frame keeps its name and size but adds no pixels of its own.
void drawNothing(cairo_t*, double, double) {}

void drawRainbowOrb(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w * 0.5, kWhite, 0.9);
    cairo_save(cr);
    for (int i = 0; i < 6; ++i) {
        // Discs are painted from largest to smallest, each leaving a ring of the one before
        // visible. At a width of 100 the radii run from 36 down to 13.5 in steps of 4.5.
        cairo_arc(cr, w / 2, h / 2, w * (0.36 - i * 0.045), 0, 2 * kPi);
        setColor(cr, lighter(pieceColor(i + 1), 0.2), 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    sparkle(cr, w / 2, h / 2, w * 0.3, 1.0);
}

// Adds one closed circle to the current path without painting, so that a caller can collect
// several and fill them at once.
void puff(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void drawCloud(cairo_t* cr, double w, double h, bool comingSoon) {
    const double puffs[9][3] = {{0.12, 0.62, 0.16}, {0.28, 0.5, 0.2},   {0.46, 0.42, 0.24},
                                {0.64, 0.46, 0.22}, {0.82, 0.56, 0.18}, {0.22, 0.74, 0.16},
                                {0.5, 0.72, 0.22},  {0.78, 0.74, 0.16}, {0.36, 0.66, 0.2}};
    // Table radii are scaled by 0.62 of the width: the third puff in a 700 by 360 frame is centred
    // at (322, 151.2) with a radius of about 104. Filling the circles as one path merges them, so
    // overlaps in the translucent shadow do not turn darker.
    auto shape = [&](cairo_t* c, double dy) {
        for (const auto& p : puffs) {
            puff(c, w * p[0], h * p[1] + dy, w * p[2] * 0.62);
        }
    };
    cairo_save(cr);
    cairo_new_path(cr);
    // The shadow is the same outline 8 units lower, and has to be painted before the cloud.
    shape(cr, 8);
    setColor(cr, rgb255(150, 170, 220), 0.6);
    cairo_fill(cr);
    cairo_new_path(cr);
    shape(cr, 0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.2, 0, h);
    addStop(g, 0, kWhite);
    addStop(g, 1, rgb255(215, 225, 245));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this only gives up the local
    // one.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    if (comingSoon) {
        // The text is measured here and drawn below from separate literals; change both together
        // or the fitted size will be wrong.
        double size = fitTextSize(cr, "More levels coming soon!", 40, w * 0.7);
        drawText(cr, "More levels coming soon!", w / 2, h * 0.66, size, rgb255(255, 160, 60),
                 rgb255(90, 40, 110), 3);
    }
}

void drawNoInit(cairo_t* cr, double w, double h) {
    roundedRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.8, w * 0.18);
    setColor(cr, rgb255(120, 120, 140), 0.7);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, kWhite);
    cairo_stroke(cr);
    // Dashes belong to the context and nothing is saved here, so they are switched off before the
    // text is drawn.
    cairo_set_dash(cr, nullptr, 0, 0);
    drawText(cr, "?", w / 2, h * 0.68, h * 0.5, kWhite, rgb255(60, 60, 80), 3);
}

}  // namespace

void addCommonFrames(FrameList& out) {
    const int S = kPieceSize;
    out.push_back({"images/atlas3/transparent_candy_sprite.png", S, S, drawNothing});
    out.push_back({"images/atlas3/1.png", 100, 100, drawRainbowOrb});
    out.push_back({"images/atlas3/cloud.png", 700, 360,
                   [](cairo_t* cr, double w, double h) { drawCloud(cr, w, h, false); }});
    out.push_back({"images/atlas3/cloud_comingsoon.png", 700, 360,
                   [](cairo_t* cr, double w, double h) { drawCloud(cr, w, h, true); }});
    out.push_back({"my_noinit.png", S, S, drawNoInit});
}

// These three entries repeat names, sizes and drawing functions from addCommonFrames; a change to
// one list needs the same change in the other. The plain cloud and the dashed placeholder exist as
// frames only.
void addCommonPictures(PictureList& out) {
    // The same pictures as plain files, for the code that builds sprites from files.
    out.push_back(
        {"images/atlas3/transparent_candy_sprite.png", kPieceSize, kPieceSize, drawNothing});
    out.push_back({"images/atlas3/1.png", 100, 100, drawRainbowOrb});
    out.push_back({"images/atlas3/cloud_comingsoon.png", 700, 360,
                   [](cairo_t* cr, double w, double h) { drawCloud(cr, w, h, true); }});
}

}  // namespace assetgen
