// The scrolling level map: a start picture and four themed segments with a winding road and
// a stepping stone for every level button.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/MapLayout.h"
#include "tools/assetgen/art/Paint.h"
#include "tools/assetgen/core/Fonts.h"
#include "tools/assetgen/core/Rng.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The road colour gives both the surface and, darkened, its rim. The accent is used for the dashes
// and, lightened and darkened, for the level stones.
struct Theme {
    Rgb skyTop;
    Rgb skyBottom;
    Rgb hill;
    Rgb road;
    Rgb accent;
};

// Indexed by segment number: 0 is the start picture and 1 to 4 are the repeating segments. Entry 3
// also gets special treatment in drawSegment, so the order can't be changed on its own.
const Theme kThemes[5] = {
    {rgb255(120, 210, 255), rgb255(200, 240, 200), rgb255(110, 200, 100), rgb255(255, 230, 170),
     rgb255(255, 120, 160)},
    {rgb255(150, 220, 120), rgb255(120, 200, 90), rgb255(80, 170, 70), rgb255(255, 230, 170),
     rgb255(255, 90, 140)},
    {rgb255(255, 210, 140), rgb255(240, 170, 90), rgb255(220, 140, 70), rgb255(255, 245, 210),
     rgb255(200, 80, 60)},
    {rgb255(200, 235, 255), rgb255(150, 200, 240), rgb255(230, 245, 255), rgb255(255, 255, 255),
     rgb255(80, 150, 230)},
    {rgb255(170, 120, 220), rgb255(120, 80, 180), rgb255(100, 60, 160), rgb255(255, 220, 240),
     rgb255(255, 200, 60)},
};

// Cairo's y grows downwards; the map measures from the bottom.
double flipY(double h, double y) {
    return h - y;
}

void drawLollipop(cairo_t* cr, double x, double y, double s, Rgb c) {
    // The stick goes first so the head covers its upper end: the stick spans y - 0.2s to y + 0.7s
    // and the head is centred at y - 0.3s with radius 0.32s.
    cairo_rectangle(cr, x - s * 0.05, y - s * 0.2, s * 0.1, s * 0.9);
    setColor(cr, rgb255(250, 245, 235));
    cairo_fill(cr);
    glossy(
        cr,
        [=](cairo_t* p) {
            cairo_new_sub_path(p);
            cairo_arc(p, x, y - s * 0.3, s * 0.32, 0, 2 * kPi);
            cairo_close_path(p);
        },
        c, x, y - s * 0.3, s * 0.32, 2);
    cairo_save(cr);
    for (int i = 0; i < 3; ++i) {
        // Three separate arcs of 3.5 radians at radii 0.08s, 0.16s and 0.24s, each starting one
        // radian further on, suggest a swirl. Stroking inside the loop clears the path, so they
        // aren't joined by lines.
        cairo_arc(cr, x, y - s * 0.3, s * (0.08 + i * 0.08), i, i + 3.5);
        setColor(cr, kWhite, 0.7);
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawTree(cairo_t* cr, double x, double y, double s, Rgb leaves) {
    cairo_rectangle(cr, x - s * 0.07, y - s * 0.3, s * 0.14, s * 0.35);
    setColor(cr, rgb255(140, 90, 50));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Tiers shrink from 0.34s to 0.2s and climb 0.2s per step. They are painted from the
        // bottom up, so an upper tier overlaps the one below, and the top tip ends at y - 1.15s.
        double r = s * (0.34 - i * 0.07);
        glossy(
            cr,
            [=](cairo_t* p) {
                cairo_move_to(p, x - r, y - s * 0.25 - i * s * 0.2);
                cairo_line_to(p, x, y - s * 0.75 - i * s * 0.2);
                cairo_line_to(p, x + r, y - s * 0.25 - i * s * 0.2);
                cairo_close_path(p);
            },
            leaves, x, y - s * 0.5 - i * s * 0.2, r, 2);
    }
}

void drawSegment(cairo_t* cr, double w, double h, int theme, bool withSpots, uint64_t seed) {
    // The theme is used as an index without a check, so it must be 0 to 4.
    const Theme& t = kThemes[theme];
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(sky, 0, t.skyTop);
    addStop(sky, 1, t.skyBottom);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The hills and the decorations draw from this one sequence. Adding, removing or moving a call
    // to rng changes everything placed after it, even with the same seed.
    Rng rng(seed);
    // Rolling hills, back to front.
    for (int layer = 0; layer < 3; ++layer) {
        // Nearer layers keep more of the hill colour, with blend amounts 0.45, 0.25 and 0.05, and
        // are more opaque, with alpha 0.55, 0.7 and 0.85. Their waves are longer too: 260, 350 and
        // 440.
        const Rgb c = mix(t.hill, t.skyBottom, 0.45 - layer * 0.2);
        const double period = 260 + layer * 90;
        const double phase = rng.range(0, 2 * kPi);
        // Repeats the ridge every 400 up the whole picture, each band closing 220 below its base
        // line. At h = 1600 the first layer has bases 1480, 1080, 680, 280 and -120; the last
        // still shows its lower part. Adding base to the angle keeps the ridges from lining up.
        for (double base = h - 120 - layer * 40; base > -200; base -= 400) {
            cairo_move_to(cr, 0, base);
            for (int x = 0; x <= w; x += 8) {
                cairo_line_to(cr, x, base - 60 * std::sin(x * 2 * kPi / period + phase + base));
            }
            cairo_line_to(cr, w, base + 220);
            cairo_line_to(cr, 0, base + 220);
            cairo_close_path(cr);
            setColor(cr, c, 0.55 + layer * 0.15);
            cairo_fill(cr);
        }
    }
    // Decorations away from the road.
    for (int i = 0; i < 26; ++i) {
        double y = rng.range(40, h - 40);
        double roadX = mapRoadX(flipY(h, y));
        double x = rng.range(30, w - 30);
        // Anything closer than 130 to the road's middle moves to 150 away on its own side, clear
        // of the road's half width of 55. With the road at 384, an x of 300 becomes 234.
        if (std::fabs(x - roadX) < 130) {
            x = roadX + (x < roadX ? -150 : 150);
        }
        if (x < 20 || x > w - 20) {
            continue;
        }
        double s = rng.range(60, 110);
        // Theme 3 has pale trees throughout. In the others, a third of the places get a tree and
        // the rest a lollipop.
        if (theme == 3) {
            drawTree(cr, x, y, s, rgb255(240, 250, 255));
        } else if (i % 3 == 0) {
            drawTree(cr, x, y, s, darker(t.hill, 0.15));
        } else {
            drawLollipop(cr, x, y, s, pieceColor(rng.below(6) + 1));
        }
    }
    // The road.
    auto road = [&](double width, Rgb c, double alpha) {
        cairo_new_path(cr);
        // Starts above the picture and ends below it, so the rounded ends stay out of sight and
        // the road is cut cleanly at both edges.
        for (int y = -20; y <= h + 20; y += 6) {
            double x = mapRoadX(flipY(h, y));
            if (y == -20) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        setColor(cr, c, alpha);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    // Widest first: the surface of 92 leaves a dark rim of 9 on both sides of the 110.
    road(110, darker(t.road, 0.35), 0.5);
    road(92, t.road, 1.0);
    cairo_save(cr);
    // Dashes of 18 with gaps of 22. The round caps add half the line width of 8 at both ends, so
    // they look like 26 and 14. The save and restore keep the pattern from the stone outlines
    // below.
    double dash[] = {18, 22};
    cairo_set_dash(cr, dash, 2, 0);
    road(8, t.accent, 0.6);
    cairo_restore(cr);
    if (withSpots) {
        for (int k = 0; k < kMapLevelsPerSegment; ++k) {
            double x = 0;
            double y = 0;
            mapLevelSpot(k, x, y);
            // mapLevelSpot measures from the bottom. The shadow and stone are centred 30 and 24
            // below the spot, so a button placed at the spot seems to stand on the stone.
            const double cy = flipY(h, y);
            ellipsePath(cr, x, cy + 30, 62, 22);
            setColor(cr, kBlack, 0.18);
            cairo_fill(cr);
            ellipsePath(cr, x, cy + 24, 58, 22);
            setColor(cr, lighter(t.accent, 0.3));
            cairo_fill_preserve(cr);
            setColor(cr, darker(t.accent, 0.3));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

void drawStart(cairo_t* cr, double w, double h) {
    drawSegment(cr, w, h, 0, false, 5);
    // A candy gate where the road begins.
    const double x = mapRoadX(120);
    const double y = flipY(h, 120);
    for (int s = -1; s <= 1; s += 2) {
        glossy(
            cr, [=](cairo_t* p) { roundedRect(p, x + s * 110 - 22, y - 200, 44, 210, 18); },
            rgb255(255, 120, 160), x + s * 110, y - 95, 60, 3);
    }
    glossy(
        cr,
        [=](cairo_t* p) {
            // The arch is one band: out along the upper curve, back along the lower one. Its feet
            // reach y - 190, 10 below the tops of the posts at y - 200, so no gap shows.
            cairo_move_to(p, x - 140, y - 190);
            cairo_curve_to(p, x - 140, y - 330, x + 140, y - 330, x + 140, y - 190);
            cairo_line_to(p, x + 100, y - 190);
            cairo_curve_to(p, x + 100, y - 280, x - 100, y - 280, x - 100, y - 190);
            cairo_close_path(p);
        },
        rgb255(255, 200, 60), x, y - 250, 140, 3);
    drawText(cr, "Start", x, y - 210, 40, kWhite, rgb255(140, 60, 20), 4);
}

}  // namespace

double mapRoadX(double y) {
    // Swings 200 to either side of the middle, 384: x is 384 at y 0, 584 at y 200 and 184 at y
    // 600.
    return kMapWidth / 2.0 + 200 * std::sin(2 * kPi * y / kMapRoadPeriod);
}

void mapLevelSpot(int k, double& x, double& y) {
    // The cast keeps a fraction if the height stops being a multiple of the level count.
    const double step = static_cast<double>(kMapSegmentHeight) / kMapLevelsPerSegment;
    // The half step centres the levels in equal slices: with a step of 160, level 0 is at 80 and
    // level 9 at 1520. The 80 left at both ends keeps the spacing at 160 across a join. k isn't
    // checked.
    y = step * (k + 0.5);
    x = mapRoadX(y);
}

void addMapPictures(PictureList& out) {
    out.push_back({"images/map/map_ep0.jpg", kMapWidth, kMapStartHeight, drawStart});
    for (int i = 1; i <= 4; ++i) {
        // i is captured by value and serves as file number, theme and seed offset, so the four
        // segments differ in colours and in where things stand.
        out.push_back(
            {"images/map/map_ep" + std::to_string(i) + ".jpg", kMapWidth, kMapSegmentHeight,
             [=](cairo_t* cr, double w, double h) { drawSegment(cr, w, h, i, true, 100 + i); }});
    }
}

}  // namespace assetgen
