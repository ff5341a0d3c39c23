// Rubics (colour sweepers), rockets and the bomb, plus the light a special shows when it can
// combine with a neighbour.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const std::string kAni = "images/plist/candy_ani/";

// A glassy ball with a rainbow swirl; bound to one colour when `colour` > 0.
void drawRubic(cairo_t* cr, int colour, double w, double h) {
    // Every measure of the ball follows from the width, so the frame should be square. At 110 the
    // radius is 46.2.
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = w * 0.42;
    glow(cr, cx, cy, r * 1.25, kWhite, 0.5);
    cairo_save(cr);
    // The shadow is the ball's own circle moved down by 7% of the radius. The ball then covers all
    // but a thin crescent at the bottom.
    cairo_arc(cr, cx, cy + r * 0.07, r, 0, 2 * kPi);
    setColor(cr, kBlack, 0.3);
    cairo_fill(cr);
    // Swirled rainbow: each colour's wedge bends as it nears the rim.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // The wedges reach 1.2 r, and this clip trims them to the ball. It also bounds the cairo_paint
    // below.
    cairo_clip(cr);
    // Each wedge runs out along one curved edge and back along the same curve turned by 60
    // degrees, so neighbours share an edge and six fill the circle. The outer ends are joined by a
    // straight chord, which passes at 1.2 r * cos 30 = 1.04 r from the centre. A reach below about
    // 1.155 r would let that chord cut into the ball.
    for (int i = 0; i < 6; ++i) {
        double a0 = i * kPi / 3;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        for (int s = 0; s <= 12; ++s) {
            double t = s / 12.0;
            double a = a0 + t * 0.9;
            cairo_line_to(cr, cx + std::cos(a) * r * 1.2 * t, cy + std::sin(a) * r * 1.2 * t);
        }
        for (int s = 12; s >= 0; --s) {
            double t = s / 12.0;
            double a = a0 + kPi / 3 + t * 0.9;
            cairo_line_to(cr, cx + std::cos(a) * r * 1.2 * t, cy + std::sin(a) * r * 1.2 * t);
        }
        cairo_close_path(cr);
        setColor(cr, lighter(pieceColor(i + 1), 0.05));
        cairo_fill(cr);
    }
    // White light from the upper left fades out at 0.6 of the gradient, then black darkens towards
    // the rim.
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    addStop(shade, 0, kWhite, 0.55);
    addStop(shade, 0.6, kWhite, 0.0);
    addStop(shade, 1, kBlack, 0.35);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    // The clip is gone by now, since it would cut off the outer half of the rim's stroke.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColor(cr, rgb255(50, 30, 70));
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
    ellipsePath(cr, cx - r * 0.15, cy - r * 0.55, r * 0.5, r * 0.22);
    setColor(cr, kWhite, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    // Colour 0 means the ball is bound to no colour and gets a sparkle where the emblem would be.
    if (colour > 0) {
        drawEmblem(cr, colour, cx, cy + r * 0.05, r * 0.42);
    } else {
        sparkle(cr, cx, cy, r * 0.55, 1.0);
    }
}

void drawRocketPiece(cairo_t* cr, bool horizontal, double w, double h) {
    glow(cr, w / 2, h / 2, w * 0.5, rgb255(255, 240, 180), 0.55);
    // A double arrow under the rocket makes the cleared line obvious.
    const Rgb arrow = rgb255(255, 255, 255);
    // The two cases swap the axes: arrow and rocket share the canvas side by side across the
    // direction of travel. At 110 the arrow is 99 long and the rocket 88.
    if (horizontal) {
        drawDoubleArrow(cr, w / 2, h * 0.8, w * 0.9, true, arrow, rgb255(40, 40, 80));
        drawRocket(cr, w / 2, h * 0.42, w * 0.8, true);
    } else {
        drawDoubleArrow(cr, w * 0.8, h / 2, h * 0.9, false, arrow, rgb255(40, 40, 80));
        drawRocket(cr, w * 0.42, h / 2, h * 0.8, false);
    }
}

void drawBombPiece(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2 + h * 0.05, w * 0.5, rgb255(255, 120, 60), 0.45);
    // The centre sits left of and below the middle, leaving the spare room at the top and right.
    // At 110 the radius of 46.2 puts the left edge at 5.5 and the bottom at 107.8.
    drawBomb(cr, w * 0.47, h * 0.56, w * 0.42);
}

// The "can combine" light: a blue ring that the layouts show behind rubics and rockets.
void drawCombineGlow(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    glow(cr, cx, cy, w * 0.5, rgb255(80, 180, 255), 0.9);
    // The ring's outer edge is at 0.46 w, inside the canvas and inside the glow's radius of 0.5 w.
    cairo_arc(cr, cx, cy, w * 0.44, 0, 2 * kPi);
    setColor(cr, rgb255(180, 230, 255), 0.9);
    cairo_set_line_width(cr, w * 0.04);
    cairo_stroke(cr);
}

}  // namespace

// Colours 1 to 6 give candy_6_1 to candy_6_6, and candy_6_1_1 is the ball without a colour.
// candy_2_0 is the horizontal rocket and candy_3_0 the vertical one. The loop's lambda copies c,
// so each frame keeps its own colour.
void addSpecialFrames(FrameList& out) {
    const int S = kPieceSize;
    for (int c = 1; c <= 6; ++c) {
        out.push_back({kAni + "candy_6_" + std::to_string(c) + ".png", S, S,
                       [=](cairo_t* cr, double w, double h) { drawRubic(cr, c, w, h); }});
    }
    out.push_back({kAni + "candy_6_1_1.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawRubic(cr, 0, w, h); }});
    out.push_back({kAni + "candy_2_0.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawRocketPiece(cr, true, w, h); }});
    out.push_back({kAni + "candy_3_0.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawRocketPiece(cr, false, w, h); }});
    out.push_back({kAni + "candy_5_0.png", S, S, drawBombPiece});
    out.push_back({kAni + "candy_combine_glow.png", S, S, drawCombineGlow});
}

}  // namespace assetgen
