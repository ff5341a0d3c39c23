/*
 * Paints the small pictures that other art modules place in their frames, using cairo paths whose
 * coordinates are multiples of the size argument, so that a picture keeps its proportions at any
 * scale. Most functions describe an outline as a lambda and pass it to glossy or fillStroke, then
 * add details by hand. Shapes are laid down back to front, so the order of calls inside a function
 * is part of the picture. Translations, rotations and clips are wrapped in save and restore, but
 * some functions leave a changed colour or line width behind, so a caller must set its own before
 * drawing on.
 */
#include "tools/assetgen/art/Icons.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void drawRocket(cairo_t* cr, double cx, double cy, double length, bool horizontal) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (!horizontal) {
        // The rocket is modelled lying down with its nose towards +x. As y grows downwards, a
        // negative quarter turn sends (1, 0) to (0, -1), which is up.
        cairo_rotate(cr, -kPi / 2);
    }
    const double L = length;
    // Body thickness. The length argument is nominal: the nose is at 0.5L but the flame's tip at
    // -0.62L, so a rocket of length 110 reaches 55 ahead of its centre and about 68 behind it.
    const double h = L * 0.36;
    // Flame behind the tail.
    glow(cr, -L * 0.48, 0, L * 0.3, rgb255(255, 200, 40), 0.9);
    // Starts at -0.3L, inside the body, whose tail corners are at -0.36L. The body painted later
    // hides the flame's open end.
    auto flame = [&](cairo_t* c) {
        cairo_move_to(c, -L * 0.3, -h * 0.34);
        cairo_curve_to(c, -L * 0.45, -h * 0.4, -L * 0.55, -h * 0.1, -L * 0.62, 0);
        cairo_curve_to(c, -L * 0.55, h * 0.1, -L * 0.45, h * 0.4, -L * 0.3, h * 0.34);
        cairo_close_path(c);
    };
    fillStroke(cr, flame, rgb255(255, 150, 20), rgb255(230, 70, 0), L * 0.03);
    // Fins.
    auto fins = [&](cairo_t* c) {
        // Two mirrored triangles in one path. They are rooted at 0.45h, just inside the body's
        // half thickness of 0.5h, so the body covers the joint.
        cairo_move_to(c, -L * 0.18, -h * 0.45);
        cairo_line_to(c, -L * 0.38, -h * 0.95);
        cairo_line_to(c, -L * 0.36, -h * 0.3);
        cairo_close_path(c);
        cairo_move_to(c, -L * 0.18, h * 0.45);
        cairo_line_to(c, -L * 0.38, h * 0.95);
        cairo_line_to(c, -L * 0.36, h * 0.3);
        cairo_close_path(c);
    };
    fillStroke(cr, fins, rgb255(40, 120, 230), rgb255(10, 40, 110), L * 0.035);
    // Body with a pointed nose.
    auto body = [&](cairo_t* c) {
        cairo_move_to(c, -L * 0.36, -h * 0.5);
        cairo_line_to(c, L * 0.18, -h * 0.5);
        cairo_curve_to(c, L * 0.34, -h * 0.5, L * 0.46, -h * 0.2, L * 0.5, 0);
        cairo_curve_to(c, L * 0.46, h * 0.2, L * 0.34, h * 0.5, L * 0.18, h * 0.5);
        cairo_line_to(c, -L * 0.36, h * 0.5);
        cairo_curve_to(c, -L * 0.4, h * 0.2, -L * 0.4, -h * 0.2, -L * 0.36, -h * 0.5);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    // Shades across the body from -h / 2 to h / 2. The gradient lives in the turned coordinates,
    // so an upright rocket has its light edge on the left.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -h * 0.5, 0, h * 0.5);
    addStop(g, 0, rgb255(255, 255, 255));
    addStop(g, 0.45, rgb255(235, 235, 240));
    addStop(g, 1, rgb255(160, 165, 180));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // Cairo's context keeps its own reference to the source pattern, so ours can be given up once
    // it has been set.
    cairo_pattern_destroy(g);
    // The preserved body path becomes the clip, which lets the stripes and nose be plain
    // rectangles 2h tall. The nose rectangle runs on to 0.6L, past the tip at 0.5L, and is cut to
    // the curve. The restore below is what lifts the clip again.
    cairo_clip(cr);
    // Red stripes and nose.
    setColor(cr, rgb255(230, 40, 50));
    cairo_rectangle(cr, -L * 0.2, -h, L * 0.1, 2 * h);
    cairo_rectangle(cr, L * 0.02, -h, L * 0.1, 2 * h);
    cairo_rectangle(cr, L * 0.3, -h, L * 0.3, 2 * h);
    cairo_fill(cr);
    setColor(cr, kWhite, 0.55);
    cairo_rectangle(cr, -L * 0.36, -h * 0.38, L * 0.8, h * 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    // Clipping used up the path, so the body is built a second time. Its outline is stroked after
    // the restore; under the clip the outer half of the line would be cut away.
    cairo_new_path(cr);
    body(cr);
    setColor(cr, rgb255(60, 20, 30));
    cairo_set_line_width(cr, L * 0.04);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Window.
    cairo_arc(cr, -L * 0.05, 0, h * 0.2, 0, 2 * kPi);
    setColor(cr, rgb255(120, 210, 255));
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(30, 50, 90));
    cairo_set_line_width(cr, L * 0.025);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawBomb(cairo_t* cr, double cx, double cy, double r) {
    // Fuse and spark first, the body covers the fuse's root.
    cairo_save(cr);
    // The size r is nominal: the body's radius is 0.82r, while the fuse and spark reach up and to
    // the right beyond r. The fuse starts about 0.75r from the centre, inside the body.
    cairo_move_to(cr, cx + r * 0.45, cy - r * 0.6);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.0, cx + r * 0.95, cy - r * 0.9, cx + r * 0.95,
                   cy - r * 1.1);
    setColor(cr, rgb255(120, 80, 40));
    cairo_set_line_width(cr, r * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    glow(cr, cx + r * 0.95, cy - r * 1.12, r * 0.42, rgb255(255, 220, 60), 1.0);
    starPath(cr, cx + r * 0.95, cy - r * 1.12, r * 0.3, r * 0.12, 6, 0);
    setColor(cr, rgb255(255, 250, 200));
    cairo_fill(cr);
    glossy(
        cr,
        [=](cairo_t* c) {
            // Starts a fresh sub-path so that no line runs from an earlier current point to the
            // circle.
            cairo_new_sub_path(c);
            cairo_arc(c, cx, cy, r * 0.82, 0, 2 * kPi);
            cairo_close_path(c);
        },
        rgb255(58, 58, 72), cx, cy, r * 0.82, r * 0.08);
    // Cap where the fuse enters.
    roundedRect(cr, cx + r * 0.28, cy - r * 0.8, r * 0.34, r * 0.26, r * 0.06);
    setColor(cr, rgb255(150, 150, 165));
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(30, 30, 40));
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
}

void drawDoubleArrow(cairo_t* cr, double cx, double cy, double length, bool horizontal, Rgb fill,
                     Rgb outline) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (!horizontal) {
        cairo_rotate(cr, kPi / 2);
    }
    // L is half the length, t half the shaft's thickness. For length 100 the tips are at -50 and
    // 50, the heads are 26 long and reach 20.8 to either side, and the shaft is 24 thick.
    const double L = length / 2;
    const double t = length * 0.12;
    const double head = length * 0.26;
    auto path = [&](cairo_t* c) {
        cairo_move_to(c, -L, 0);
        cairo_line_to(c, -L + head, -head * 0.8);
        cairo_line_to(c, -L + head, -t);
        cairo_line_to(c, L - head, -t);
        cairo_line_to(c, L - head, -head * 0.8);
        cairo_line_to(c, L, 0);
        cairo_line_to(c, L - head, head * 0.8);
        cairo_line_to(c, L - head, t);
        cairo_line_to(c, -L + head, t);
        cairo_line_to(c, -L + head, head * 0.8);
        cairo_close_path(c);
    };
    fillStroke(cr, path, fill, outline, length * 0.07);
    cairo_restore(cr);
}

void drawStar(cairo_t* cr, double cx, double cy, double r, bool filled) {
    if (filled) {
        // A star standing on two points reaches r above its centre but only about 0.81r below it.
        // Moving it down by 0.08r evens that out: for r = 48 it spans roughly 44 above cy and 43
        // below.
        glossy(
            cr, [=](cairo_t* c) { starPath(c, cx, cy + r * 0.08, r, r * 0.5, 5, -90); },
            rgb255(255, 200, 30), cx, cy, r, r * 0.1);
    } else {
        fillStroke(
            cr, [=](cairo_t* c) { starPath(c, cx, cy + r * 0.08, r, r * 0.5, 5, -90); },
            rgb255(120, 90, 130), rgb255(70, 40, 80), r * 0.1);
        // The smaller star lies 0.06r lower than the outer one, so the rim is wider at the top and
        // the socket looks sunken. One colour for fill and outline keeps its edge from showing.
        fillStroke(
            cr, [=](cairo_t* c) { starPath(c, cx, cy + r * 0.14, r * 0.7, r * 0.35, 5, -90); },
            rgb255(95, 65, 105), rgb255(95, 65, 105), 0);
    }
}

void drawCoin(cairo_t* cr, double cx, double cy, double r) {
    glossy(
        cr,
        [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, cx, cy, r, 0, 2 * kPi);
            cairo_close_path(c);
        },
        rgb255(255, 190, 20), cx, cy, r, r * 0.1);
    cairo_save(cr);
    // The ring covers 0.63r to 0.73r, leaving room for the star of radius 0.42r inside it. The
    // star is moved down slightly for the same balance as in drawStar.
    cairo_arc(cr, cx, cy, r * 0.68, 0, 2 * kPi);
    setColor(cr, rgb255(200, 120, 0), 0.9);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    starPath(cr, cx, cy + r * 0.04, r * 0.42, r * 0.2, 5, -90);
    setColor(cr, rgb255(210, 130, 0));
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawTick(cairo_t* cr, double cx, double cy, double r) {
    // A solid six-cornered outline, not a thick line. The inner corner at (-0.15r, 0) and the
    // outer one at (-0.15r, 0.75r) give the bend its thickness.
    auto path = [=](cairo_t* c) {
        cairo_move_to(c, cx - r * 0.85, cy - r * 0.05);
        cairo_line_to(c, cx - r * 0.5, cy - r * 0.4);
        cairo_line_to(c, cx - r * 0.15, cy + r * 0.0);
        cairo_line_to(c, cx + r * 0.55, cy - r * 0.8);
        cairo_line_to(c, cx + r * 0.9, cy - r * 0.45);
        cairo_line_to(c, cx - r * 0.15, cy + r * 0.75);
        cairo_close_path(c);
    };
    glossy(cr, path, rgb255(70, 205, 60), cx, cy, r, r * 0.12);
}

void drawCrossMark(cairo_t* cr, double cx, double cy, double r) {
    auto path = [=](cairo_t* c) {
        // b is how far the arms reach and a sets both the cut at their ends and the distance of
        // the notches from the centre. With r = 50, a is 14 and b is 40, so an edge runs from
        // (-26, -40) to (0, -14), exactly 45 degrees.
        const double a = r * 0.28;
        const double b = r * 0.8;
        cairo_move_to(c, cx - b, cy - b + a);
        cairo_line_to(c, cx - b + a, cy - b);
        cairo_line_to(c, cx, cy - a);
        cairo_line_to(c, cx + b - a, cy - b);
        cairo_line_to(c, cx + b, cy - b + a);
        cairo_line_to(c, cx + a, cy);
        cairo_line_to(c, cx + b, cy + b - a);
        cairo_line_to(c, cx + b - a, cy + b);
        cairo_line_to(c, cx, cy + a);
        cairo_line_to(c, cx - b + a, cy + b);
        cairo_line_to(c, cx - b, cy + b - a);
        cairo_line_to(c, cx - a, cy);
        cairo_close_path(c);
    };
    glossy(cr, path, rgb255(235, 50, 50), cx, cy, r, r * 0.12);
}

void drawPadlock(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    // Shackle.
    cairo_new_path(cr);
    // With y growing downwards, going from pi to 2 pi passes over the top and ends on the right,
    // where the right leg continues. The left leg needs its own move back to the arc's start.
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.27, kPi, 2 * kPi);
    cairo_line_to(cr, cx + s * 0.27, cy + s * 0.05);
    cairo_move_to(cr, cx - s * 0.27, cy - s * 0.12);
    cairo_line_to(cr, cx - s * 0.27, cy + s * 0.05);
    setColor(cr, rgb255(60, 60, 70));
    cairo_set_line_width(cr, s * 0.17);
    // The path is kept and stroked again with a thinner light line, which leaves a dark edge of
    // 0.04s on both sides. The legs end 0.07s below the top of the lock body, which is painted
    // next and hides them.
    cairo_stroke_preserve(cr);
    setColor(cr, rgb255(200, 205, 215));
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
    cairo_restore(cr);
    glossy(
        cr,
        [=](cairo_t* c) {
            roundedRect(c, cx - s * 0.42, cy - s * 0.02, s * 0.84, s * 0.62, s * 0.12);
        },
        rgb255(250, 190, 40), cx, cy + s * 0.28, s * 0.42, s * 0.06);
    cairo_save(cr);
    // Circle and slot overlap in one path and both run clockwise, so cairo's default winding rule
    // fills them as a single keyhole. Reversing one would punch a hole where they meet.
    cairo_arc(cr, cx, cy + s * 0.22, s * 0.08, 0, 2 * kPi);
    cairo_move_to(cr, cx - s * 0.035, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.035, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.44);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.44);
    cairo_close_path(cr);
    setColor(cr, rgb255(90, 50, 10));
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawChain(cairo_t* cr, double x0, double y0, double x1, double y1, double linkSize) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Number of gaps, spaced a little under a link's length so that neighbours overlap: a length
    // of 100 with linkSize 20 gives 100 / 15, so 6. The minimum of 2 also keeps the division by
    // links below valid when both ends coincide. linkSize must be above zero.
    const int links = std::max(2, static_cast<int>(len / (linkSize * 0.75)));
    const double ang = std::atan2(dy, dx);
    // Runs to links inclusive, so a ring is centred on both end points and 6 gaps make 7 rings.
    // The end rings stick out by half a link.
    for (int i = 0; i <= links; ++i) {
        double t = static_cast<double>(i) / links;
        cairo_save(cr);
        cairo_translate(cr, x0 + dx * t, y0 + dy * t);
        cairo_rotate(cr, ang);
        // Even links are seen from the front, odd ones nearly edge-on: flatter and darker. The
        // alternation is what makes the row read as a chain.
        bool flat = i % 2 == 0;
        double rx = linkSize * 0.5;
        double ry = flat ? linkSize * 0.3 : linkSize * 0.12;
        cairo_new_path(cr);
        ellipsePath(cr, 0, 0, rx, ry);
        setColor(cr, rgb255(50, 55, 65));
        cairo_set_line_width(cr, linkSize * 0.26);
        cairo_stroke_preserve(cr);
        setColor(cr, flat ? rgb255(205, 210, 220) : rgb255(160, 165, 180));
        cairo_set_line_width(cr, linkSize * 0.13);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void drawFork(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Modelled upright with the tines up; an eighth of a turn clockwise leans them to the upper
    // right.
    cairo_rotate(cr, kPi / 4);
    auto path = [=](cairo_t* c) {
        // Handle.
        roundedRect(c, -s * 0.07, -s * 0.02, s * 0.14, s * 0.5, s * 0.07);
        // Head and tines.
        cairo_new_sub_path(c);
        cairo_move_to(c, -s * 0.2, -s * 0.45);
        cairo_line_to(c, -s * 0.2, -s * 0.12);
        cairo_curve_to(c, -s * 0.2, s * 0.02, s * 0.2, s * 0.02, s * 0.2, -s * 0.12);
        cairo_line_to(c, s * 0.2, -s * 0.45);
        cairo_line_to(c, s * 0.13, -s * 0.45);
        cairo_line_to(c, s * 0.13, -s * 0.18);
        cairo_line_to(c, s * 0.035, -s * 0.18);
        cairo_line_to(c, s * 0.035, -s * 0.45);
        cairo_line_to(c, -s * 0.035, -s * 0.45);
        cairo_line_to(c, -s * 0.035, -s * 0.18);
        cairo_line_to(c, -s * 0.13, -s * 0.18);
        cairo_line_to(c, -s * 0.13, -s * 0.45);
        cairo_close_path(c);
    };
    cairo_new_path(cr);
    path(cr);
    // Runs across the fork from its left tine to its right one, in turned coordinates, so the
    // bright streak follows the handle.
    cairo_pattern_t* g = cairo_pattern_create_linear(-s * 0.2, 0, s * 0.2, 0);
    addStop(g, 0, rgb255(150, 155, 170));
    addStop(g, 0.4, rgb255(250, 250, 255));
    addStop(g, 1, rgb255(130, 135, 150));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb255(40, 45, 60));
    cairo_set_line_width(cr, s * 0.035);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawGlove(cairo_t* cr, double cx, double cy, double s) {
    auto path = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        // Palm with four fingers and a thumb, as one outline.
        cairo_move_to(c, cx - s * 0.3, cy + s * 0.42);
        cairo_line_to(c, cx - s * 0.32, cy - s * 0.05);
        cairo_curve_to(c, cx - s * 0.48, cy - s * 0.12, cx - s * 0.5, cy - s * 0.3, cx - s * 0.36,
                       cy - s * 0.3);
        cairo_line_to(c, cx - s * 0.28, cy - s * 0.2);
        cairo_line_to(c, cx - s * 0.28, cy - s * 0.4);
        cairo_curve_to(c, cx - s * 0.28, cy - s * 0.5, cx - s * 0.14, cy - s * 0.5, cx - s * 0.14,
                       cy - s * 0.4);
        cairo_line_to(c, cx - s * 0.13, cy - s * 0.45);
        cairo_curve_to(c, cx - s * 0.13, cy - s * 0.56, cx + s * 0.01, cy - s * 0.56, cx + s * 0.01,
                       cy - s * 0.45);
        cairo_line_to(c, cx + s * 0.02, cy - s * 0.42);
        cairo_curve_to(c, cx + s * 0.02, cy - s * 0.52, cx + s * 0.16, cy - s * 0.52, cx + s * 0.16,
                       cy - s * 0.42);
        cairo_line_to(c, cx + s * 0.17, cy - s * 0.32);
        cairo_curve_to(c, cx + s * 0.17, cy - s * 0.42, cx + s * 0.3, cy - s * 0.42, cx + s * 0.3,
                       cy - s * 0.32);
        cairo_line_to(c, cx + s * 0.3, cy + s * 0.1);
        cairo_curve_to(c, cx + s * 0.3, cy + s * 0.3, cx + s * 0.2, cy + s * 0.42, cx + s * 0.1,
                       cy + s * 0.42);
        cairo_close_path(c);
    };
    glossy(cr, path, rgb255(250, 250, 250), cx, cy, s * 0.45, s * 0.05);
    // Covers the glove's lower edge: the outline ends at 0.42s and the red band spans 0.36s to
    // 0.5s.
    roundedRect(cr, cx - s * 0.33, cy + s * 0.36, s * 0.46, s * 0.14, s * 0.05);
    setColor(cr, rgb255(230, 60, 60));
    cairo_fill(cr);
}

}  // namespace assetgen
