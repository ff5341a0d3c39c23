/*
 * Draws the glossy pieces, emblems, discs and light effects of the art with cairo. One group of
 * functions only appends outlines to the current path; the painting functions start a path, call
 * such an outline builder, then fill, stroke or clip it. Shading painters take the outline as a
 * callback, so the same shading fits different shapes. A colour number selects both the base
 * colour and the silhouette, which keeps the two paired. Sizes are mostly fractions of a radius,
 * so pieces scale freely, and the painters save and restore the cairo state around their changes.
 */
#include "tools/assetgen/art/Paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Numbers outside 1 to 6, zero included, fall back to light grey instead of failing.
Rgb pieceColor(int colour) {
    switch (colour) {
        case 1:
            return rgb255(232, 36, 52);
        case 2:
            return rgb255(255, 206, 24);
        case 3:
            return rgb255(30, 118, 245);
        case 4:
            return rgb255(52, 196, 60);
        case 5:
            return rgb255(164, 58, 222);
        case 6:
            return rgb255(255, 128, 16);
        default:
            return rgb255(200, 200, 200);
    }
}

Rgb pieceDark(int colour) {
    return darker(pieceColor(colour), colour == 2 ? 0.45 : 0.55);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so opposite corners cannot overlap: a 10 by 4 box
    // asked for radius 3 gets 2.
    r = std::min(r, std::min(w, h) / 2);
    // Drops the current point; otherwise cairo_arc would first draw a line from it to the first
    // corner. The straight sides come from that same joining behaviour between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Restoring undoes the scale but keeps the path, which cairo does not save with its state. A
    // later stroke therefore has even width instead of being stretched with the ellipse.
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner vertices alternate at half the point spacing. With 5 points the step is
        // 36 degrees, and a rotation of -90 puts the first tip at the top, as y grows downwards.
        double a = rotationDeg * kPi / 180 + i * kPi / points;
        double rr = (i % 2 == 0) ? outer : inner;
        double x = cx + rr * std::cos(a);
        double y = cy + rr * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotationDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        double a = rotationDeg * kPi / 180 + i * 2 * kPi / sides;
        double x = cx + r * std::cos(a);
        double y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double r) {
    // Nudges the shape down to balance it: the bottom tip lands 0.95 r below the requested centre
    // and the notch 0.45 r above it.
    cy += r * 0.05;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.9 * r);
    cairo_curve_to(cr, cx - 0.25 * r, cy + 0.62 * r, cx - 1.02 * r, cy + 0.22 * r, cx - 1.0 * r,
                   cy - 0.3 * r);
    cairo_curve_to(cr, cx - 0.98 * r, cy - 0.82 * r, cx - 0.32 * r, cy - 1.0 * r, cx, cy - 0.5 * r);
    cairo_curve_to(cr, cx + 0.32 * r, cy - 1.0 * r, cx + 0.98 * r, cy - 0.82 * r, cx + 1.0 * r,
                   cy - 0.3 * r);
    cairo_curve_to(cr, cx + 1.02 * r, cy + 0.22 * r, cx + 0.25 * r, cy + 0.62 * r, cx,
                   cy + 0.9 * r);
    cairo_close_path(cr);
}

void dropPath(cairo_t* cr, double cx, double cy, double r) {
    const double br = 0.7 * r;
    const double by = cy + 0.28 * r;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // The second control point sits straight above the end point, so the side arrives vertically
    // and flows into the round bottom without a corner. The curve after the arc mirrors this one.
    cairo_curve_to(cr, cx + 0.22 * r, cy - 0.6 * r, cx + br, cy - 0.2 * r, cx + br, by);
    cairo_arc(cr, cx, by, br, 0, kPi);
    cairo_curve_to(cr, cx - br, cy - 0.2 * r, cx - 0.22 * r, cy - 0.6 * r, cx, cy - r);
    cairo_close_path(cr);
}

void diamondPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + 0.82 * r, cy - 0.05 * r);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - 0.82 * r, cy - 0.05 * r);
    cairo_close_path(cr);
}

void colourShapePath(cairo_t* cr, int colour, double cx, double cy, double r) {
    switch (colour) {
        case 1:
            heartPath(cr, cx, cy, r);
            break;
        case 2:
            // The larger radius and lowered centre cancel at the top, leaving the upper tip
            // exactly r above cy, while the lower tips reach about 0.95 r below it.
            starPath(cr, cx, cy + 0.08 * r, 1.08 * r, 0.52 * r, 5, -90);
            break;
        case 3:
            dropPath(cr, cx, cy, r);
            break;
        case 4:
            roundedRect(cr, cx - 0.8 * r, cy - 0.8 * r, 1.6 * r, 1.6 * r, 0.32 * r);
            break;
        case 5:
            diamondPath(cr, cx, cy, r);
            break;
        // Colour 6 and unknown numbers share the circle.
        default:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, 0.88 * r, 0, 2 * kPi);
            cairo_close_path(cr);
            break;
    }
}

// Layers shadow, body, reflections and a bright spot, in that order. The callback runs three
// times, so it must append the same outline on each call. cx, cy and r place the gradients and
// should match the shape it draws.
void glossy(cairo_t* cr, const PathFn& path, Rgb base, double cx, double cy, double r,
            double outline) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drop shadow, so pieces stand off the board.
    cairo_save(cr);
    cairo_translate(cr, 0, r * 0.08);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, kBlack, 0.3);
    cairo_set_line_width(cr, outline);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Body.
    cairo_new_path(cr);
    path(cr);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - 0.3 * r, cy - 0.4 * r, 0.05 * r, cx, cy, 1.25 * r);
    addStop(g, 0.0, lighter(base, 0.65));
    addStop(g, 0.35, lighter(base, 0.12));
    addStop(g, 0.78, base);
    addStop(g, 1.0, darker(base, 0.35));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern set as source, so ours can be released
    // here.
    cairo_pattern_destroy(g);
    setColor(cr, darker(base, 0.5));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    // Light coming back from below and the glossy cap on top, both kept inside the body.
    cairo_new_path(cr);
    path(cr);
    // A clip can only be narrowed, so the restore further down is what lifts it before the bright
    // spot is drawn.
    cairo_clip(cr);
    cairo_pattern_t* b =
        cairo_pattern_create_radial(cx, cy + 0.85 * r, 0, cx, cy + 0.85 * r, 0.7 * r);
    addStop(b, 0, lighter(base, 0.5), 0.45);
    addStop(b, 1, lighter(base, 0.5), 0.0);
    cairo_set_source(cr, b);
    cairo_paint(cr);
    cairo_pattern_destroy(b);
    // This ellipse spans cy - 0.8 r to cy - 0.2 r, the same range as the white gradient that fades
    // down it.
    ellipsePath(cr, cx - 0.12 * r, cy - 0.5 * r, 0.6 * r, 0.3 * r);
    cairo_pattern_t* h = cairo_pattern_create_linear(0, cy - 0.8 * r, 0, cy - 0.2 * r);
    addStop(h, 0, kWhite, 0.85);
    addStop(h, 1, kWhite, 0.05);
    cairo_set_source(cr, h);
    cairo_fill(cr);
    cairo_pattern_destroy(h);
    cairo_restore(cr);
    // A small bright spot sells the shine.
    cairo_save(cr);
    ellipsePath(cr, cx - 0.42 * r, cy - 0.18 * r, 0.08 * r, 0.11 * r);
    setColor(cr, kWhite, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Variant for bars and other wide shapes: shading runs top to bottom over the box instead of
// radially, and there is no drop shadow. The callback runs twice.
void glossyWide(cairo_t* cr, const PathFn& path, Rgb base, double x, double y, double w, double h,
                double outline) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(g, 0, lighter(base, 0.35));
    addStop(g, 0.5, base);
    addStop(g, 1, darker(base, 0.25));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, darker(base, 0.5));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    // The smaller limit wins, so the highlight suits long and narrow boxes alike. A 200 by 40 box
    // gets an inset of 10, giving a band 180 wide and 14.4 high with fully rounded ends.
    const double inset = std::min(h * 0.25, w * 0.1);
    roundedRect(cr, x + inset, y + h * 0.08, w - 2 * inset, h * 0.36, h * 0.18);
    cairo_pattern_t* hl = cairo_pattern_create_linear(0, y + h * 0.08, 0, y + h * 0.44);
    addStop(hl, 0, kWhite, 0.75);
    addStop(hl, 1, kWhite, 0.08);
    cairo_set_source(cr, hl);
    cairo_fill(cr);
    cairo_pattern_destroy(hl);
    cairo_restore(cr);
}

// Alpha reaches zero at the rim, so the disc has no visible edge. The arc is added to the current
// path, so that path should be empty on entry.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(g, 0, c, alpha);
    addStop(g, 0.4, c, alpha * 0.55);
    addStop(g, 1, c, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void fillStroke(cairo_t* cr, const PathFn& path, Rgb fill, Rgb stroke, double width, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, fill, alpha);
    cairo_fill_preserve(cr);
    // A zero or negative width means fill only.
    if (width > 0) {
        setColor(cr, stroke, alpha);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Without a stroke the preserved outline is still current, and restoring the state would not
    // remove it, so it is cleared before it can leak into the next drawing.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// y0 and y1 set where the blend starts and ends, independently of the shape's extent; beyond them
// the end colours continue.
void fillVertical(cairo_t* cr, const PathFn& path, Rgb top, Rgb bottom, double y0, double y1) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(g, 0, top);
    addStop(g, 1, bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void drawColourPiece(cairo_t* cr, int colour, double cx, double cy, double r) {
    glossy(
        cr, [=](cairo_t* c) { colourShapePath(c, colour, cx, cy, r); }, pieceColor(colour), cx, cy,
        r, r * 0.09);
}

void drawEmblem(cairo_t* cr, int colour, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    colourShapePath(cr, colour, cx, cy, r);
    setColor(cr, kWhite);
    // Half the stroke lies outside the shape and the piece painted next hides the rest. At r = 100
    // the halo reaches 22.5 out, the piece's own outline covers 7, and 15.5 of white remains.
    cairo_set_line_width(cr, r * 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
    glossy(
        cr, [=](cairo_t* c) { colourShapePath(c, colour, cx, cy, r); }, pieceColor(colour), cx, cy,
        r, r * 0.14);
}

void rainbowDisc(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    for (int i = 0; i < 6; ++i) {
        // Six 60 degree wedges run clockwise from the top, using colours 1 to 6 in order.
        double a0 = -kPi / 2 + i * kPi / 3;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a0 + kPi / 3);
        cairo_close_path(cr);
        setColor(cr, lighter(pieceColor(i + 1), 0.1));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points coincide close to the centre, pulling each side inwards to form four
    // thin spikes.
    cairo_curve_to(cr, cx + 0.12 * r, cy - 0.12 * r, cx + 0.12 * r, cy - 0.12 * r, cx + r, cy);
    cairo_curve_to(cr, cx + 0.12 * r, cy + 0.12 * r, cx + 0.12 * r, cy + 0.12 * r, cx, cy + r);
    cairo_curve_to(cr, cx - 0.12 * r, cy + 0.12 * r, cx - 0.12 * r, cy + 0.12 * r, cx - r, cy);
    cairo_curve_to(cr, cx - 0.12 * r, cy - 0.12 * r, cx - 0.12 * r, cy - 0.12 * r, cx, cy - r);
    cairo_close_path(cr);
    setColor(cr, kWhite, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill has already emptied the path, as the glow needs. It adds a soft core that stops at
    // 0.6 r, leaving the spike tips sharp.
    glow(cr, cx, cy, r * 0.6, kWhite, alpha * 0.6);
}

}  // namespace assetgen
