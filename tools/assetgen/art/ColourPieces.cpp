// Plain colour pieces with their group marks, time bombs, jewels and the glow behind a piece
// that is about to merge.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const std::string kCandy2 = "images/plist/candy2/";

// The badge in the lower right corner that tells which special a tap on the group makes.
void drawMarkBadge(cairo_t* cr, int mark, double cx, double cy, double r) {
    // Offset and size are fractions of the piece radius, so the disc reaches 0.55 + 0.4 = 0.95 r
    // from the centre on each axis and stays within the piece's bounding square. In a frame 100
    // wide, r is 42, the disc centre lies at 73.1 and its radius is 16.8.
    const double bx = cx + r * 0.55;
    const double by = cy + r * 0.55;
    const double br = r * 0.4;
    glossy(
        cr,
        [=](cairo_t* c) {
            // A new subpath keeps cairo_arc from joining the disc to a current point left by
            // earlier drawing.
            cairo_new_sub_path(c);
            cairo_arc(c, bx, by, br, 0, 2 * kPi);
            cairo_close_path(c);
        },
        rgb255(250, 250, 255), bx, by, br, br * 0.16);
    switch (mark) {
        case 2:
            drawDoubleArrow(cr, bx, by, br * 1.5, true, rgb255(230, 40, 50), rgb255(90, 10, 20));
            break;
        case 3:
            drawDoubleArrow(cr, bx, by, br * 1.5, false, rgb255(30, 110, 230), rgb255(10, 30, 90));
            break;
        case 5:
            drawBomb(cr, bx - br * 0.05, by + br * 0.1, br * 0.62);
            break;
        case 6:
            rainbowDisc(cr, bx, by, br * 0.72);
            // The arc repeats the disc's centre and radius, so the thin stroke sits exactly on its
            // rim. Change both together.
            cairo_arc(cr, bx, by, br * 0.72, 0, 2 * kPi);
            setColor(cr, rgb255(60, 40, 80));
            cairo_set_line_width(cr, br * 0.1);
            cairo_stroke(cr);
            sparkle(cr, bx, by, br * 0.45, 0.9);
            break;
        // A mark without a case leaves the disc blank; drawMarkedPiece keeps mark 1 from getting
        // here.
        default:
            break;
    }
}

void drawMarkedPiece(cairo_t* cr, int colour, int mark, double w, double h) {
    const double r = w * 0.42;
    drawColourPiece(cr, colour, w / 2, h / 2, r);
    if (mark != 1) {
        drawMarkBadge(cr, mark, w / 2, h / 2, r);
    }
}

// A colour piece carrying a countdown face; the counter itself is a label of the layout.
void drawTimeBomb(cairo_t* cr, int colour, double w, double h) {
    const double cx = w / 2;
    // The centre drops by 0.03 w and the radius is smaller than a plain piece's, which leaves room
    // for the fuse. In a 100 by 100 frame the centre is (50, 53), r is 40 and the fuse tip ends at
    // (72, 7).
    const double cy = h / 2 + w * 0.03;
    const double r = w * 0.4;
    // Fuse out of the top.
    cairo_save(cr);
    // The fuse starts 0.8 r above the centre, inside the piece's radius, and is drawn before the
    // piece so that its root ends up behind it.
    cairo_move_to(cr, cx, cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.1, cx + r * 0.5, cy - r * 1.0, cx + r * 0.55,
                   cy - r * 1.15);
    setColor(cr, rgb255(110, 70, 30));
    cairo_set_line_width(cr, r * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    glow(cr, cx + r * 0.56, cy - r * 1.17, r * 0.3, rgb255(255, 220, 60), 1.0);
    drawColourPiece(cr, colour, cx, cy, r);
    // Clock face.
    const double fr = r * 0.5;
    cairo_save(cr);
    cairo_arc(cr, cx, cy + r * 0.05, fr, 0, 2 * kPi);
    setColor(cr, rgb255(40, 30, 50), 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.09);
    cairo_stroke(cr);
    // Twelve ticks, 30 degrees apart, go into one path and are stroked together. They run from
    // 0.78 to 0.9 of the face radius, which leaves the middle free for the counter.
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        cairo_move_to(cr, cx + std::cos(a) * fr * 0.78, cy + r * 0.05 + std::sin(a) * fr * 0.78);
        cairo_line_to(cr, cx + std::cos(a) * fr * 0.9, cy + r * 0.05 + std::sin(a) * fr * 0.9);
    }
    setColor(cr, kWhite, 0.7);
    cairo_set_line_width(cr, r * 0.04);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A cut gem in the colour's silhouette, set in a gold rim, with facets.
void drawJewel(cairo_t* cr, int colour, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = w * 0.43;
    const Rgb base = pieceColor(colour);
    auto outer = [=](cairo_t* c) { colourShapePath(c, colour, cx, cy, r); };
    // Gold setting.
    cairo_save(cr);
    cairo_new_path(cr);
    outer(cr);
    setColor(cr, rgb255(120, 80, 10));
    // The wide dark stroke goes first and the narrower gold one over it, leaving a dark edge of
    // (0.3 - 0.18) / 2 = 0.06 r on both sides of the gold. The gem is drawn afterwards over the
    // inner half of the rim.
    cairo_set_line_width(cr, r * 0.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb255(255, 210, 70));
    cairo_set_line_width(cr, r * 0.18);
    cairo_stroke(cr);
    cairo_restore(cr);
    glossy(cr, outer, base, cx, cy, r, r * 0.05);
    // Facets: alternating light and dark wedges from the centre, clipped to the gem.
    cairo_save(cr);
    cairo_new_path(cr);
    outer(cr);
    // The wedges have radius 1.5 r and overshoot the silhouette on purpose; this clip trims them.
    // It lasts until the restore, so the small inner facet is drawn under it too.
    cairo_clip(cr);
    for (int i = 0; i < 12; ++i) {
        // Wedge 0 starts straight up, because cairo's y axis points down and -90 degrees is the
        // top. An even count of wedges keeps light and dark alternating across the join between
        // the last and the first.
        double a0 = i * kPi / 6 - kPi / 2;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r * 1.5, a0, a0 + kPi / 6);
        cairo_close_path(cr);
        if (i % 2 == 0) {
            setColor(cr, kWhite, 0.22);
        } else {
            setColor(cr, kBlack, 0.14);
        }
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    colourShapePath(cr, colour, cx, cy, r * 0.5);
    setColor(cr, lighter(base, 0.45), 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, kWhite, 0.8);
    cairo_set_line_width(cr, r * 0.04);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The sparkles come after the restore, so their rays may cross the gem's edge.
    sparkle(cr, cx - r * 0.4, cy - r * 0.45, r * 0.28, 0.95);
    sparkle(cr, cx + r * 0.45, cy + r * 0.3, r * 0.16, 0.8);
}

// Shown behind a piece that is about to merge or combine: a warm halo on a rounded tile.
void drawMergeBackground(cairo_t* cr, double w, double h) {
    // The halo is painted first and shows through the tile, whose fill has an alpha of only 0.35.
    glow(cr, w / 2, h / 2, w * 0.55, rgb255(255, 240, 150), 0.95);
    roundedRect(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.2);
    setColor(cr, rgb255(255, 255, 220), 0.35);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(255, 230, 120), 0.9);
    cairo_set_line_width(cr, w * 0.035);
    cairo_stroke(cr);
}

}  // namespace

// Each colour from 1 to 6 yields five marked pieces, a time bomb and a jewel, which with the
// single merge background makes 6 * 7 + 1 = 43 frames. The numbers in a name are the drawing
// arguments: candy_1_3_5.png is colour 3 with mark 5.
void addColourPieceFrames(FrameList& out) {
    const int S = kPieceSize;
    for (int c = 1; c <= 6; ++c) {
        for (int mark : {1, 2, 3, 5, 6}) {
            // The drawing functions are stored in the list and outlive the loop, so colour and
            // mark must be captured by value.
            out.push_back(
                {kCandy2 + "candy_1_" + std::to_string(c) + "_" + std::to_string(mark) + ".png", S,
                 S, [=](cairo_t* cr, double w, double h) { drawMarkedPiece(cr, c, mark, w, h); }});
        }
        out.push_back({kCandy2 + "candy_12_" + std::to_string(c) + ".png", S, S,
                       [=](cairo_t* cr, double w, double h) { drawTimeBomb(cr, c, w, h); }});
        out.push_back({kCandy2 + "candy_30_" + std::to_string(c) + "_0.png", S, S,
                       [=](cairo_t* cr, double w, double h) { drawJewel(cr, c, w, h); }});
    }
    out.push_back({kCandy2 + "candy_bg_01.png", S, S, drawMergeBackground});
}

}  // namespace assetgen
