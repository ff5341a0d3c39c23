// Particles and parts that the effect layouts animate: sparks, rings, beams, bits of broken
// obstacles, the reshuffle cup and the moves-left banner.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Paint.h"
#include "tools/assetgen/core/Fonts.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const std::string kEfx = "images/plist/efx/";

// Builds a light bar in two passes: a gradient across the height with a white core and clear
// edges, then a mask that rubs out both ends.
void drawBeam(cairo_t* cr, double w, double h, Rgb c) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(g, 0, c, 0);
    addStop(g, 0.35, c, 0.8);
    addStop(g, 0.5, kWhite, 1);
    addStop(g, 0.65, c, 0.8);
    addStop(g, 1, c, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Fade the ends so the beam can be stretched across any row.
    cairo_pattern_t* m = cairo_pattern_create_linear(0, 0, w, 0);
    addStop(m, 0, kBlack, 1);
    addStop(m, 0.1, kBlack, 0);
    addStop(m, 0.9, kBlack, 0);
    addStop(m, 1, kBlack, 1);
    // DEST_OUT removes what is already painted in proportion to the source's alpha, so the black
    // of the mask never shows. At a width of 256, about 25.6 units fade at each end. The paint
    // covers the whole surface, so the beam must be alone on it.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source(cr, m);
    cairo_paint(cr);
    cairo_pattern_destroy(m);
    // No save surrounds the operator change, so it is put back by hand; later drawing would
    // otherwise erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Soft rays of light fanning out from the centre, for turning behind rewards and stars.
void drawRays(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = w / 2;
    constexpr int kRays = 12;
    cairo_save(cr);
    for (int i = 0; i < kRays; ++i) {
        const double a = 2 * kPi * i / kRays;
        // Rays are 30 degrees apart and this half angle is 15 * 0.45 = 6.75 degrees, so a ray is
        // 13.5 degrees wide and the gaps are slightly wider than the rays.
        const double half = kPi / kRays * 0.45;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - half) * r, cy + std::sin(a - half) * r);
        cairo_line_to(cr, cx + std::cos(a + half) * r, cy + std::sin(a + half) * r);
        cairo_close_path(cr);
    }
    // One gradient serves all the rays, which are filled as a single path. It reaches zero alpha
    // at radius r, where the ray corners lie, so no hard outer edge is visible.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(g, 0, kWhite, 0.9);
    addStop(g, 0.5, kWhite, 0.45);
    addStop(g, 1, kWhite, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Three layers, each smaller and paler than the one below: an orange glow, a yellow star and a
// cream star. The stars differ in point count and start angle, so their spikes do not line up all
// the way round.
void drawBurst(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w * 0.5, rgb255(255, 160, 40), 0.9);
    starPath(cr, w / 2, h / 2, w * 0.46, w * 0.22, 12, -90);
    setColor(cr, rgb255(255, 220, 80), 0.95);
    cairo_fill(cr);
    starPath(cr, w / 2, h / 2, w * 0.3, w * 0.15, 10, -72);
    setColor(cr, rgb255(255, 255, 220));
    cairo_fill(cr);
}

// The seed moves two corners: its remainder by 2 sets the right one and its remainder by 3 the
// lower left one. Seed 5 gives 0.9 w and 0.8 h. Seeds 1 to 6 give six different shapes, the same
// on each run.
void drawShard(cairo_t* cr, double w, double h, Rgb c, int seed) {
    auto p = [=](cairo_t* q) {
        cairo_move_to(q, w * 0.5, h * 0.06);
        cairo_line_to(q, w * (0.86 + 0.04 * (seed % 2)), h * 0.4);
        cairo_line_to(q, w * 0.66, h * 0.92);
        cairo_line_to(q, w * 0.14, h * (0.7 + 0.05 * (seed % 3)));
        cairo_close_path(q);
    };
    glossy(cr, p, c, w / 2, h / 2, w * 0.4, 1.5);
}

void drawSmoke(cairo_t* cr, double w, double h) {
    const double puffs[5][3] = {{0.5, 0.5, 0.3},
                                {0.32, 0.42, 0.2},
                                {0.68, 0.44, 0.22},
                                {0.4, 0.66, 0.2},
                                {0.64, 0.64, 0.2}};
    for (const auto& p : puffs) {
        // The factor 1.4 lets the soft puffs overlap into one cloud. The one furthest right
        // reaches 0.68 + 0.22 * 1.4 = 0.988 of the width, so larger values would soon be cut off
        // by the frame.
        glow(cr, w * p[0], h * p[1], w * p[2] * 1.4, rgb255(235, 235, 245), 0.8);
    }
}

void drawLightning(cairo_t* cr, double w, double h) {
    auto bolt = [&](double width, Rgb c, double alpha) {
        // The zigzag is rebuilt on each call because cairo_stroke clears the path. It enters and
        // leaves at half height, so copies placed end to end connect.
        cairo_move_to(cr, 0, h * 0.5);
        const double ys[] = {0.3, 0.7, 0.2, 0.6, 0.35, 0.75, 0.4, 0.5};
        for (int i = 0; i < 8; ++i) {
            cairo_line_to(cr, w * (i + 1) / 8.0, h * ys[i]);
        }
        setColor(cr, c, alpha);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    // Widest and faintest first, thin white core last. At a height of 48 the widths are 24, 9.6
    // and 3.36.
    bolt(h * 0.5, rgb255(120, 200, 255), 0.35);
    bolt(h * 0.2, rgb255(180, 230, 255), 0.8);
    bolt(h * 0.07, kWhite, 1);
}

void drawCup(cairo_t* cr, double w, double h) {
    auto cup = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.14, h * 0.24);
        cairo_line_to(c, w * 0.86, h * 0.24);
        cairo_line_to(c, w * 0.74, h * 0.94);
        cairo_line_to(c, w * 0.26, h * 0.94);
        cairo_close_path(c);
    };
    glossy(cr, cup, rgb255(240, 80, 120), w / 2, h * 0.58, w * 0.36, 3);
    roundedRect(cr, w * 0.08, h * 0.16, w * 0.84, h * 0.12, h * 0.04);
    setColor(cr, rgb255(255, 200, 60));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // The pieces are drawn after the cup and its rim and so appear in front of them. The
        // formula picks colours 1, 3 and 5 at 0.3, 0.5 and 0.7 of the width.
        drawColourPiece(cr, i * 2 + 1, w * (0.3 + i * 0.2), h * 0.14, w * 0.1);
    }
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, w * 0.5, h * 0.6, w * (0.08 + i * 0.06), -0.5, 0.5);
    }
    drawDoubleArrow(cr, w * 0.5, h * 0.6, w * 0.4, true, kWhite, rgb255(120, 30, 60));
}

void drawAlarmBanner(cairo_t* cr, double w, double h) {
    glossyWide(
        cr, [=](cairo_t* c) { roundedRect(c, 6, 6, w - 12, h - 12, h / 2 - 6); },
        rgb255(240, 70, 80), 6, 6, w - 12, h - 12, 4);
    // Measures the same words that are drawn next; the two literals must stay equal. The limit
    // leaves 30 units free on either side.
    double size = fitTextSize(cr, "10 moves left!", 56, w - 60);
    drawText(cr, "10 moves left!", w / 2, h * 0.66, size, kWhite, rgb255(110, 20, 40), 4);
}

// One outline serves debris of different materials: an oval when round is set, otherwise an uneven
// four-sided chip. Only the colour and this flag vary between callers.
void drawBit(cairo_t* cr, double w, double h, Rgb c, bool round) {
    auto p = [=](cairo_t* q) {
        if (round) {
            ellipsePath(q, w / 2, h / 2, w * 0.4, h * 0.32);
        } else {
            cairo_move_to(q, w * 0.1, h * 0.3);
            cairo_line_to(q, w * 0.8, h * 0.12);
            cairo_line_to(q, w * 0.9, h * 0.6);
            cairo_line_to(q, w * 0.3, h * 0.88);
            cairo_close_path(q);
        }
    };
    glossy(cr, p, c, w / 2, h / 2, w * 0.4, 1.5);
}

}  // namespace

void addEffectFrames(FrameList& out) {
    // Adds the common path prefix and moves the drawing function into the list, so the calls below
    // give bare file names.
    auto add = [&](const std::string& n, int w, int h, DrawFn f) {
        out.push_back({kEfx + n, w, h, std::move(f)});
    };
    add("efx_spark.png", 32, 32,
        [](cairo_t* cr, double w, double h) { glow(cr, w / 2, h / 2, w / 2, kWhite, 1); });
    add("efx_twinkle.png", 48, 48,
        [](cairo_t* cr, double w, double h) { sparkle(cr, w / 2, h / 2, w * 0.48, 1); });
    add("efx_star.png", 48, 48, [](cairo_t* cr, double w, double h) {
        // The star's centre is 2 units low because, with one point up, it reaches 0.46 w above the
        // centre but only about 0.37 w below. At 48 units this leaves margins of about 3.9 at the
        // top and 4.1 at the bottom.
        glossy(
            cr, [=](cairo_t* c) { starPath(c, w / 2, h / 2 + 2, w * 0.46, w * 0.22, 5, -90); },
            rgb255(255, 215, 50), w / 2, h / 2, w * 0.46, 2);
    });
    add("efx_ring.png", 128, 128, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w * 0.42, 0, 2 * kPi);
        setColor(cr, kWhite, 0.9);
        cairo_set_line_width(cr, w * 0.06);
        cairo_stroke(cr);
        // The circle is set again because the stroke above cleared it. This wider, fainter band
        // softens the ring; at 128 units its outer edge is at about 62.7, just inside the half
        // width of 64.
        cairo_arc(cr, w / 2, h / 2, w * 0.42, 0, 2 * kPi);
        setColor(cr, rgb255(255, 240, 160), 0.4);
        cairo_set_line_width(cr, w * 0.14);
        cairo_stroke(cr);
    });
    add("efx_glow.png", 128, 128, [](cairo_t* cr, double w, double h) {
        glow(cr, w / 2, h / 2, w / 2, rgb255(255, 250, 220), 1);
    });
    add("efx_flash.png", 160, 160, [](cairo_t* cr, double w, double h) {
        glow(cr, w / 2, h / 2, w / 2, kWhite, 1);
        sparkle(cr, w / 2, h / 2, w * 0.48, 1);
    });
    add("efx_beam.png", 256, 56,
        [](cairo_t* cr, double w, double h) { drawBeam(cr, w, h, rgb255(255, 200, 60)); });
    add("efx_beam_blue.png", 256, 56,
        [](cairo_t* cr, double w, double h) { drawBeam(cr, w, h, rgb255(90, 180, 255)); });
    add("efx_rainbow_line.png", 256, 40, [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 6; ++i) {
            // Stripes are 40 / 6 = 6.67 units high and do not end on whole pixels, so each is half
            // a unit taller to overlap the next and hide the seam.
            cairo_rectangle(cr, 0, h * i / 6.0, w, h / 6.0 + 0.5);
            setColor(cr, lighter(pieceColor(i + 1), 0.1), 0.9);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 0, h * 0.45, w, h * 0.1);
        setColor(cr, kWhite, 0.8);
        cairo_fill(cr);
        // Fade both ends like the plain beams.
        cairo_pattern_t* m = cairo_pattern_create_linear(0, 0, w, 0);
        addStop(m, 0, kBlack, 1);
        addStop(m, 0.12, kBlack, 0);
        addStop(m, 0.88, kBlack, 0);
        addStop(m, 1, kBlack, 1);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_set_source(cr, m);
        cairo_paint(cr);
        cairo_pattern_destroy(m);
    });
    add("efx_lightning.png", 256, 48, drawLightning);
    add("efx_burst.png", 200, 200, drawBurst);
    add("efx_rays.png", 420, 420, drawRays);
    add("efx_smoke.png", 96, 96, drawSmoke);
    for (int c = 1; c <= 6; ++c) {
        // The colour number also serves as the shard's seed, so each colour has its own outline as
        // well as its own tint.
        add("efx_shard_" + std::to_string(c) + ".png", 40, 40,
            [=](cairo_t* cr, double w, double h) { drawShard(cr, w, h, pieceColor(c), c); });
    }
    add("efx_bit_wood.png", 40, 40,
        [](cairo_t* cr, double w, double h) { drawBit(cr, w, h, rgb255(196, 128, 64), false); });
    add("efx_bit_choco.png", 40, 40,
        [](cairo_t* cr, double w, double h) { drawBit(cr, w, h, rgb255(120, 66, 36), false); });
    add("efx_bit_ice.png", 40, 40,
        [](cairo_t* cr, double w, double h) { drawBit(cr, w, h, rgb255(170, 225, 250), false); });
    add("efx_bit_metal.png", 40, 40,
        [](cairo_t* cr, double w, double h) { drawBit(cr, w, h, rgb255(150, 160, 178), false); });
    add("efx_bit_paper.png", 40, 40,
        [](cairo_t* cr, double w, double h) { drawBit(cr, w, h, rgb255(245, 245, 250), false); });
    add("efx_bit_pink.png", 40, 40,
        [](cairo_t* cr, double w, double h) { drawBit(cr, w, h, rgb255(255, 160, 180), true); });
    add("efx_bit_chain.png", 40, 40, [](cairo_t* cr, double w, double h) {
        drawChain(cr, w * 0.2, h * 0.5, w * 0.8, h * 0.5, w * 0.4);
    });
    add("efx_cup.png", 140, 160, drawCup);
    add("efx_alarm_banner.png", 560, 110, drawAlarmBanner);
    add("efx_confetti.png", 24, 12, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 0, 0, w, h, 3);
        setColor(cr, kWhite);
        cairo_fill(cr);
    });
}

}  // namespace assetgen
