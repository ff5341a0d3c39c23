// Board tiles, the outline around the playable cells, drop markers and portal rings.
//
// The outline pieces are placed by the board in the node space of one cell outline node,
// where a cell spans x -43..43 and y -50..50 and the pieces hang off the points (+-20, +-20)
// (see the border table of the board code). Every piece below is cut so that its band lies
// across the cell edge: about 4 points inside and 12 outside, in screen points.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const std::string kBorders = "images/plist/borders/";
const std::string kTile = "images/plist/tile/";

const Rgb kBand = rgb255(255, 242, 220);
const Rgb kBandInner = rgb255(196, 140, 110);
const Rgb kBandOuter = rgb255(110, 60, 120);

// Band geometry in piece pixels: horizontal edge pieces are 40 x 45 with the band in the 20
// rows nearest the outside; vertical edge pieces are 36 x 40 with the band in the 17 columns
// nearest the outside.
constexpr double kRows = 20;
constexpr double kCols = 17;
constexpr double kOuterRadius = 16;
constexpr double kInnerRadius = 5;

struct Band {
    // The outside lies toward these sides of the piece.
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
};

// Fills the band of an edge or outer-corner piece: the strip(s) along the outside sides,
// rounded where two meet, with a dark line on the outside and a warm line on the inside.
void drawBand(cairo_t* cr, double w, double h, Band b) {
    const double x0 = b.left ? 0 : (b.right ? w - kCols : 0);
    const double x1 = b.right ? w : (b.left ? kCols : w);
    const double y0 = b.top ? 0 : (b.bottom ? h - kRows : 0);
    const double y1 = b.bottom ? h : (b.top ? kRows : h);
    const bool corner = (b.top || b.bottom) && (b.left || b.right);
    cairo_save(cr);
    cairo_new_path(cr);
    if (!corner) {
        if (b.top || b.bottom) {
            cairo_rectangle(cr, 0, y0, w, y1 - y0);
        } else {
            cairo_rectangle(cr, x0, 0, x1 - x0, h);
        }
    } else {
        // L-shape: a rounded square corner with the inner quarter cut away.
        const double cx = b.left ? 0 : w;
        const double cy = b.top ? 0 : h;
        const double sx = b.left ? 1 : -1;
        const double sy = b.top ? 1 : -1;
        cairo_move_to(cr, cx + sx * w, cy);
        cairo_line_to(cr, cx + sx * kOuterRadius, cy);
        cairo_curve_to(cr, cx, cy, cx, cy, cx, cy + sy * kOuterRadius);
        cairo_line_to(cr, cx, cy + sy * h);
        cairo_line_to(cr, cx + sx * kCols, cy + sy * h);
        cairo_line_to(cr, cx + sx * kCols, cy + sy * (kRows + kInnerRadius));
        cairo_curve_to(cr, cx + sx * kCols, cy + sy * kRows, cx + sx * kCols, cy + sy * kRows,
                       cx + sx * (kCols + kInnerRadius), cy + sy * kRows);
        cairo_line_to(cr, cx + sx * w, cy + sy * kRows);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(g, 0, lighter(kBand, 0.3));
    addStop(g, 1, kBand);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Edge lines, drawn as thin strips so that neighbouring pieces continue them exactly.
    setColor(cr, kBandOuter);
    if (b.top)
        cairo_rectangle(cr, corner ? (b.left ? kOuterRadius : 0) : 0, 0,
                        corner ? w - kOuterRadius : w, 3);
    if (b.bottom)
        cairo_rectangle(cr, corner ? (b.left ? kOuterRadius : 0) : 0, h - 3,
                        corner ? w - kOuterRadius : w, 3);
    if (b.left)
        cairo_rectangle(cr, 0, corner ? (b.top ? kOuterRadius : 0) : 0, 3,
                        corner ? h - kOuterRadius : h);
    if (b.right)
        cairo_rectangle(cr, w - 3, corner ? (b.top ? kOuterRadius : 0) : 0, 3,
                        corner ? h - kOuterRadius : h);
    cairo_fill(cr);
    if (corner) {
        const double cx = b.left ? kOuterRadius : w - kOuterRadius;
        const double cy = b.top ? kOuterRadius : h - kOuterRadius;
        double a0 = b.left ? (b.top ? kPi : kPi / 2) : (b.top ? 1.5 * kPi : 0);
        cairo_arc(cr, cx, cy, kOuterRadius - 1.5, a0, a0 + kPi / 2);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    setColor(cr, kBandInner);
    if (!corner) {
        if (b.top)
            cairo_rectangle(cr, 0, kRows - 2.5, w, 2.5);
        if (b.bottom)
            cairo_rectangle(cr, 0, h - kRows, w, 2.5);
        if (b.left)
            cairo_rectangle(cr, kCols - 2.5, 0, 2.5, h);
        if (b.right)
            cairo_rectangle(cr, w - kCols, 0, 2.5, h);
        cairo_fill(cr);
    } else {
        const double cx = b.left ? 0 : w;
        const double cy = b.top ? 0 : h;
        const double sx = b.left ? 1 : -1;
        const double sy = b.top ? 1 : -1;
        cairo_move_to(cr, cx + sx * (kCols - 1.25), cy + sy * h);
        cairo_line_to(cr, cx + sx * (kCols - 1.25), cy + sy * (kRows + kInnerRadius));
        cairo_curve_to(cr, cx + sx * (kCols - 1.25), cy + sy * (kRows - 1.25),
                       cx + sx * (kCols - 1.25), cy + sy * (kRows - 1.25),
                       cx + sx * (kCols + kInnerRadius), cy + sy * (kRows - 1.25));
        cairo_line_to(cr, cx + sx * w, cy + sy * (kRows - 1.25));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The joint where a hole touches a cell only at its corner: a band-coloured block, 21 x 20,
// rounded at the block corner that points at the cell (right/left, bottom/top).
void drawInnerCorner(cairo_t* cr, double bx, double by, bool roundRight, bool roundBottom) {
    const double w = 21;
    const double h = 20;
    const double r = kInnerRadius;
    cairo_save(cr);
    cairo_new_path(cr);
    const double x0 = bx;
    const double y0 = by;
    const double x1 = bx + w;
    const double y1 = by + h;
    const double cx = roundRight ? x1 : x0;
    const double cy = roundBottom ? y1 : y0;
    // Rectangle with one rounded corner at (cx, cy).
    const double pts[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        const double px = pts[i][0];
        const double py = pts[i][1];
        if (px == cx && py == cy) {
            const double prevX = pts[(i + 3) % 4][0];
            const double prevY = pts[(i + 3) % 4][1];
            const double nextX = pts[(i + 1) % 4][0];
            const double nextY = pts[(i + 1) % 4][1];
            const double ax = px + (prevX > px ? r : prevX < px ? -r : 0);
            const double ay = py + (prevY > py ? r : prevY < py ? -r : 0);
            const double bx2 = px + (nextX > px ? r : nextX < px ? -r : 0);
            const double by2 = py + (nextY > py ? r : nextY < py ? -r : 0);
            if (i == 0) {
                cairo_move_to(cr, ax, ay);
            } else {
                cairo_line_to(cr, ax, ay);
            }
            cairo_curve_to(cr, px, py, px, py, bx2, by2);
        } else if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
    setColor(cr, lighter(kBand, 0.15));
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawTile(cairo_t* cr, double w, double h, Rgb c) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(g, 0, lighter(c, 0.08));
    addStop(g, 1, darker(c, 0.08));
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    roundedRect(cr, 4, 4, w - 8, h - 8, 10);
    setColor(cr, kWhite, 0.06);
    cairo_fill(cr);
}

void drawDropEntry(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w * 0.5, rgb255(120, 255, 140), 0.5);
    for (int i = 0; i < 2; ++i) {
        const double y = h * (0.2 + i * 0.32);
        auto chevron = [=](cairo_t* c) {
            cairo_move_to(c, w * 0.12, y);
            cairo_line_to(c, w * 0.5, y + h * 0.3);
            cairo_line_to(c, w * 0.88, y);
            cairo_line_to(c, w * 0.88, y + h * 0.14);
            cairo_line_to(c, w * 0.5, y + h * 0.44);
            cairo_line_to(c, w * 0.12, y + h * 0.14);
            cairo_close_path(c);
        };
        fillStroke(cr, chevron, rgb255(90, 230, 110), rgb255(20, 100, 40), 2.0,
                   i == 0 ? 0.75 : 1.0);
    }
}

void drawDropExit(cairo_t* cr, double w, double h) {
    auto basket = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.04, h * 0.18);
        cairo_line_to(c, w * 0.96, h * 0.18);
        cairo_line_to(c, w * 0.86, h * 0.92);
        cairo_line_to(c, w * 0.14, h * 0.92);
        cairo_close_path(c);
    };
    glossy(cr, basket, rgb255(200, 140, 70), w / 2, h * 0.55, w * 0.42, 2.0);
    cairo_save(cr);
    basket(cr);
    cairo_clip(cr);
    setColor(cr, rgb255(130, 80, 30), 0.8);
    cairo_set_line_width(cr, 2);
    for (int i = -4; i < 14; ++i) {
        cairo_move_to(cr, i * w * 0.1, h * 0.18);
        cairo_line_to(cr, i * w * 0.1 + w * 0.15, h);
        cairo_move_to(cr, i * w * 0.1 + w * 0.15, h * 0.18);
        cairo_line_to(cr, i * w * 0.1, h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    roundedRect(cr, w * 0.02, h * 0.08, w * 0.96, h * 0.16, h * 0.08);
    setColor(cr, rgb255(150, 95, 40));
    cairo_fill(cr);
}

void drawPortalRing(cairo_t* cr, double w, double h, Rgb c) {
    glow(cr, w / 2, h / 2, w * 0.5, c, 0.6);
    ellipsePath(cr, w / 2, h / 2, w * 0.44, h * 0.36);
    setColor(cr, darker(c, 0.6));
    cairo_fill_preserve(cr);
    setColor(cr, lighter(c, 0.4));
    cairo_set_line_width(cr, h * 0.16);
    cairo_stroke(cr);
    ellipsePath(cr, w / 2, h / 2, w * 0.32, h * 0.2);
    setColor(cr, c, 0.8);
    cairo_set_line_width(cr, h * 0.06);
    cairo_stroke(cr);
}

}  // namespace

void addBoardFrames(FrameList& out) {
    auto band = [&](const std::string& name, int w, int h, Band b) {
        out.push_back({kBorders + name, w, h,
                       [=](cairo_t* cr, double ww, double hh) { drawBand(cr, ww, hh, b); }});
    };
    // Edges.
    band("borders_8.png", 40, 45, Band{true, false, false, false});
    band("borders_2.png", 40, 45, Band{false, true, false, false});
    band("borders_4.png", 36, 40, Band{false, false, true, false});
    band("borders_6.png", 36, 40, Band{false, false, false, true});
    // Outer corners, named like a phone keypad: 7 up-left, 9 up-right, 3 down-right, 1 down-left.
    band("borders_7.png", 36, 45, Band{true, false, true, false});
    band("borders_9.png", 36, 45, Band{true, false, false, true});
    band("borders_3.png", 36, 45, Band{false, true, false, true});
    band("borders_1.png", 36, 45, Band{false, true, true, false});
    // Where a hole touches only diagonally.
    out.push_back({kBorders + "interior_borders_7.png", 40, 45,
                   [](cairo_t* cr, double, double) { drawInnerCorner(cr, 0, 0, true, true); }});
    out.push_back({kBorders + "interior_borders_9.png", 40, 45,
                   [](cairo_t* cr, double, double) { drawInnerCorner(cr, 19, 0, false, true); }});
    out.push_back({kBorders + "interior_borders_3.png", 40, 45,
                   [](cairo_t* cr, double, double) { drawInnerCorner(cr, 19, 25, false, false); }});
    out.push_back({kBorders + "interior_borders_1.png", 40, 45,
                   [](cairo_t* cr, double, double) { drawInnerCorner(cr, 0, 25, true, false); }});
    // Both sides outside but the diagonal cell playable: the two bands cross square.
    out.push_back({kBorders + "cross_border_1.png", 36, 45, [](cairo_t* cr, double w, double h) {
                       drawBand(cr, w, h, Band{true, false, false, false});
                       drawBand(cr, w, h, Band{false, false, true, false});
                   }});
    out.push_back({kBorders + "cross_border_2.png", 36, 45, [](cairo_t* cr, double w, double h) {
                       drawBand(cr, w, h, Band{true, false, false, false});
                       drawBand(cr, w, h, Band{false, false, false, true});
                   }});
    out.push_back({kBorders + "map_cell_1.png", 81, 81, [](cairo_t* cr, double w, double h) {
                       drawTile(cr, w, h, rgb255(58, 62, 132));
                   }});
    out.push_back({kBorders + "map_cell_2.png", 81, 81, [](cairo_t* cr, double w, double h) {
                       drawTile(cr, w, h, rgb255(78, 84, 160));
                   }});
    out.push_back({kTile + "tile_map_drop_enter.png", 60, 44, drawDropEntry});
    out.push_back({kTile + "tile_map_dropbox.png", 81, 40, drawDropExit});
    out.push_back({kTile + "tile_portal_a.png", 88, 30, [](cairo_t* cr, double w, double h) {
                       drawPortalRing(cr, w, h, rgb255(255, 150, 40));
                   }});
    out.push_back({kTile + "tile_portal_b.png", 88, 30, [](cairo_t* cr, double w, double h) {
                       drawPortalRing(cr, w, h, rgb255(60, 170, 255));
                   }});
}

}  // namespace assetgen
