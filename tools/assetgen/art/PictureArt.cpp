// Full-screen pictures: the play background, the four loading pictures and the title screen.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Paint.h"
#include "tools/assetgen/core/Fonts.h"
#include "tools/assetgen/core/Rng.h"

namespace assetgen {

namespace {

// Full turns and half turns in this part are written with it, as cairo measures angles in radians.
constexpr double kPi = 3.14159265358979323846;
// Size of the play background, the four loading pictures and the title background. The title logo
// is registered with its own 620 x 260 instead.
constexpr int kDesignW = 768;
constexpr int kDesignH = 1356;

// Covers the whole canvas, so it has to be the first thing a picture paints. cairo_set_source
// takes its own reference to the pattern, and the destroy at the end gives back the one held here.
void gradientFill(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(g, 0, top);
    addStop(g, 1, bottom);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Soft out-of-focus lights.
void bokeh(cairo_t* cr, double w, double h, int count, Rgb c, uint64_t seed) {
    // The seed selects the arrangement of lights, so each picture passes its own number: 11 for
    // play, 200 to 203 for loading, 400 for the title.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.range(0, w);
        double y = rng.range(0, h);
        double r = rng.range(20, 90);
        // The + 1 moves the draw into the 1..6 range that pieceColor takes.
        glow(cr, x, y, r, mix(c, pieceColor(rng.below(6) + 1), 0.3), rng.range(0.08, 0.25));
    }
}

void drawPlayBackground(cairo_t* cr, double w, double h) {
    gradientFill(cr, w, h, rgb255(96, 60, 170), rgb255(40, 26, 90));
    cairo_save(cr);
    // Bands are 30 wide on a pitch of 60 and lean left by 0.6 h, which is 813.6 at h = 1356. The
    // band that reaches the bottom right corner therefore starts near x = 1582 at the top, about i
    // = 26, so the loop has to run far past w / 60.
    for (int i = -20; i < 40; ++i) {
        cairo_move_to(cr, i * 60, 0);
        cairo_line_to(cr, i * 60 + 30, 0);
        cairo_line_to(cr, i * 60 + 30 - h * 0.6, h);
        cairo_line_to(cr, i * 60 - h * 0.6, h);
        cairo_close_path(cr);
    }
    setColor(cr, kWhite, 0.035);
    cairo_fill(cr);
    cairo_restore(cr);
    bokeh(cr, w, h, 40, rgb255(255, 200, 255), 11);
    // Candy hills at the bottom, under the booster bar.
    for (int layer = 0; layer < 2; ++layer) {
        // Each hill is a sine edge closed through the two bottom corners. Steps of 8 land exactly
        // on the right edge at w = 768. The mean crest is h - 170 for the back layer and h - 110
        // for the front one, each swinging by 40.
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 8) {
            cairo_line_to(cr, x,
                          h - 170 + layer * 60 - 40 * std::sin(x / (90.0 + layer * 40) + layer));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setColor(cr, layer == 0 ? rgb255(150, 80, 200) : rgb255(200, 100, 190), 0.7);
        cairo_fill(cr);
    }
}

// Draws the title letter by letter so that each can have its own colour and height. It steps
// through single bytes, so the text has to stay ASCII: a multi-byte character would be cut apart.
void drawLogo(cairo_t* cr, double cx, double cy, double size) {
    const std::string title = "Jellomere";
    double x = cx - textWidth(cr, title, size) / 2;
    for (size_t i = 0; i < title.size(); ++i) {
        std::string ch(1, title[i]);
        double cw = textWidth(cr, ch, size);
        // The letters ride a wave of 6% of the size, for example 7.2 up or down at size 120.
        double bob = std::sin(i * 1.1) * size * 0.06;
        // x is the left edge of the letter, so half its width is added to get its middle. Colours
        // run 1 to 6 and then start again at 1.
        drawText(cr, ch, x + cw / 2, cy + bob, size,
                 lighter(pieceColor(static_cast<int>(i % 6) + 1), 0.1), rgb255(70, 20, 90),
                 size * 0.08);
        x += cw;
    }
}

// variant indexes both colour tables without a check, so it must be 0 to 3. The layers go from
// back to front, with the logo last so that nothing covers it.
void drawLoadingPicture(cairo_t* cr, double w, double h, int variant) {
    const Rgb tops[4] = {rgb255(255, 150, 190), rgb255(60, 60, 160), rgb255(90, 200, 230),
                         rgb255(140, 210, 100)};
    const Rgb bottoms[4] = {rgb255(255, 210, 150), rgb255(20, 20, 60), rgb255(30, 90, 170),
                            rgb255(40, 120, 60)};
    gradientFill(cr, w, h, tops[variant], bottoms[variant]);
    bokeh(cr, w, h, 30, kWhite, 200 + variant);
    if (variant == 1) {
        // This generator lives only in this block, so the 80 sparkles of variant 1 do not disturb
        // the sequence that places the pieces below.
        Rng rng(77);
        for (int i = 0; i < 80; ++i) {
            sparkle(cr, rng.range(0, w), rng.range(0, h * 0.7), rng.range(3, 9),
                    rng.range(0.5, 1.0));
        }
    }
    // A tumble of pieces.
    Rng rng(300 + variant);
    // The side margin of 60 equals the largest radius, so a piece's nominal circle stays inside
    // the picture. The height range keeps the tumble below the logo, which is placed at 0.3 h.
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(60, w - 60);
        double y = rng.range(h * 0.55, h * 0.92);
        drawColourPiece(cr, rng.below(6) + 1, x, y, rng.range(34, 60));
    }
    if (variant == 2) {
        drawRocket(cr, w * 0.25, h * 0.5, 160, true);
    } else if (variant == 3) {
        drawBomb(cr, w * 0.78, h * 0.5, 60);
    }
    drawLogo(cr, w / 2, h * 0.3, 120);
}

// The title screen has its own logo picture on top, so its background carries none: a sky
// over candy hills under a rainbow.
void drawTitleBackground(cairo_t* cr, double w, double h) {
    gradientFill(cr, w, h, rgb255(110, 200, 255), rgb255(255, 220, 240));
    bokeh(cr, w, h, 24, kWhite, 400);
    for (int i = 0; i < 6; ++i) {
        // Radii shrink by 0.05 w and each stroke is 0.05 w wide, so the bands touch without gaps.
        // At w = 768 the first radii are about 476 and 438 with lines of 38.4. With y pointing
        // down, the angles from pi to 2 pi give the upper half.
        cairo_arc(cr, w / 2, h * 0.62, w * (0.62 - i * 0.05), kPi, 2 * kPi);
        setColor(cr, lighter(pieceColor(i + 1), 0.25), 0.8);
        cairo_set_line_width(cr, w * 0.05);
        cairo_stroke(cr);
    }
    // The hills are opaque and start lower with each layer, at 0.66, 0.76 and 0.86 of the height,
    // so each nearer one covers the foot of the one behind it.
    for (int layer = 0; layer < 3; ++layer) {
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 8) {
            cairo_line_to(
                cr, x,
                h * (0.66 + layer * 0.1) - 50 * std::sin(x / (110.0 + layer * 30) + layer * 2));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        const Rgb hills[3] = {rgb255(150, 220, 110), rgb255(255, 150, 190), rgb255(180, 110, 220)};
        setColor(cr, hills[layer]);
        cairo_fill(cr);
    }
    Rng rng(500);
    for (int i = 0; i < 10; ++i) {
        drawColourPiece(cr, i % 6 + 1, rng.range(60, w - 60), rng.range(h * 0.8, h * 0.95),
                        rng.range(36, 56));
    }
}

// The plate is drawn before the letters. Its radius of 0.3 h is half its height of 0.6 h, which
// makes the ends full half circles.
void drawTitleLogo(cairo_t* cr, double w, double h) {
    glossy(
        cr, [=](cairo_t* c) { roundedRect(c, 10, h * 0.2, w - 20, h * 0.6, h * 0.3); },
        rgb255(255, 240, 250), w / 2, h / 2, h * 0.3, 4);
    drawLogo(cr, w / 2, h * 0.64, h * 0.42);
}

}  // namespace

void addBackgroundPictures(PictureList& out) {
    out.push_back({"images/background/bg_ig_1.jpg", kDesignW, kDesignH, drawPlayBackground});
    const char* names[4] = {"images/loading/loadingdi.jpg", "images/loading/loadingdi2.jpg",
                            "images/loading/loadingdi3.jpg", "images/loading/loadingdi4.jpg"};
    // The lambda copies i, so each entry keeps its own variant after the loop ends. Position in
    // names decides the look: the first file gets variant 0.
    for (int i = 0; i < 4; ++i) {
        out.push_back({names[i], kDesignW, kDesignH,
                       [=](cairo_t* cr, double w, double h) { drawLoadingPicture(cr, w, h, i); }});
    }
    out.push_back({"images/title/title_bg.jpg", kDesignW, kDesignH, drawTitleBackground});
    // The corners around the plate stay unpainted, so this picture needs PNG's alpha channel,
    // which JPEG lacks.
    out.push_back({"images/title/title_logo.png", 620, 260, drawTitleLogo});
}

}  // namespace assetgen
