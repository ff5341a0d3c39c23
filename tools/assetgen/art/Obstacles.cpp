// Obstacles with strengths, creatures and makers. Each has its own silhouette so it can be
// told from every colour piece at a glance.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const std::string kCandy = "images/plist/candy/";
const std::string kAni = "images/plist/candy_ani/";

// Base colours. Grooves, edges and highlights on wood, chocolate and pig are derived from them
// with darker and lighter, so a change here carries through.
const Rgb kWood = rgb255(196, 128, 64);
const Rgb kChocolate = rgb255(120, 66, 36);
const Rgb kSteel = rgb255(150, 160, 178);
const Rgb kPig = rgb255(255, 160, 180);

void drawCrate(cairo_t* cr, bool strong, double w, double h) {
    auto box = [=](cairo_t* c) {
        roundedRect(c, w * 0.08, h * 0.08, w * 0.84, h * 0.84, w * 0.06);
    };
    glossy(cr, box, kWood, w / 2, h / 2, w * 0.42, w * 0.035);
    // The box path is laid again to serve as a clip, so planks and brace can't spill over the
    // rounded corners. It must be lifted before the iron parts are painted.
    cairo_save(cr);
    box(cr);
    cairo_clip(cr);
    setColor(cr, darker(kWood, 0.45), 0.7);
    cairo_set_line_width(cr, w * 0.02);
    // Three grooves at 0.29h, 0.5h and 0.71h split the box's height of 0.84h into four equal
    // planks.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, w * 0.08, h * 0.08 + i * h * 0.21);
        cairo_line_to(cr, w * 0.92, h * 0.08 + i * h * 0.21);
    }
    cairo_stroke(cr);
    // Cross brace.
    cairo_move_to(cr, w * 0.16, h * 0.2);
    cairo_line_to(cr, w * 0.84, h * 0.8);
    cairo_move_to(cr, w * 0.84, h * 0.2);
    cairo_line_to(cr, w * 0.16, h * 0.8);
    // Both diagonals are in one path, stroked wide and dark and then narrower and light. That
    // leaves an edge of 0.02w, and no dark line cuts through the middle where the beams cross, as
    // it would if they were stroked one after the other.
    setColor(cr, darker(kWood, 0.55));
    cairo_set_line_width(cr, w * 0.12);
    cairo_stroke_preserve(cr);
    setColor(cr, lighter(kWood, 0.15));
    cairo_set_line_width(cr, w * 0.08);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (strong) {
        // Iron corners and bands: the two-hit box.
        for (int i = 0; i < 4; ++i) {
            // The low bit of i picks the column and i / 2 the row: 0 is top left, 3 bottom right.
            // The far plates start at 0.72 and are 0.2 wide, so they end at 0.92 with the box.
            double x = i % 2 == 0 ? w * 0.08 : w * 0.72;
            double y = i / 2 == 0 ? h * 0.08 : h * 0.72;
            auto plate = [=](cairo_t* c) { roundedRect(c, x, y, w * 0.2, h * 0.2, w * 0.04); };
            glossy(cr, plate, kSteel, x + w * 0.1, y + h * 0.1, w * 0.1, w * 0.02);
            cairo_arc(cr, x + w * 0.1, y + h * 0.1, w * 0.025, 0, 2 * kPi);
            setColor(cr, rgb255(60, 65, 80));
            cairo_fill(cr);
        }
        // The bands lie between the corner plates, which end at 0.28h and start again at 0.72h, so
        // they don't run over them.
        for (double y : {0.42, 0.54}) {
            cairo_rectangle(cr, w * 0.08, h * y, w * 0.84, h * 0.05);
            setColor(cr, kSteel);
            cairo_fill_preserve(cr);
            setColor(cr, rgb255(60, 65, 80));
            cairo_set_line_width(cr, w * 0.012);
            cairo_stroke(cr);
        }
    }
}

// Chocolate: five strengths from a wrapped bar (5) down to a last piece (1).
void drawChocolate(cairo_t* cr, int strength, double w, double h) {
    // Which of the 3 x 3 squares are left at each strength.
    static const int kLeft[6][9] = {{0},
                                    {0, 0, 0, 1, 1, 0, 0, 1, 0},
                                    {0, 1, 0, 1, 1, 1, 0, 1, 0},
                                    {1, 1, 0, 1, 1, 1, 1, 1, 1},
                                    {1, 1, 1, 1, 1, 1, 1, 1, 1},
                                    {1, 1, 1, 1, 1, 1, 1, 1, 1}};
    const double x0 = w * 0.1;
    const double y0 = h * 0.1;
    // Taken from the width but used for the rows as well, so the grid is centred only on a square
    // frame such as the ones registered below.
    const double sq = w * 0.8 / 3;
    for (int i = 0; i < 9; ++i) {
        // Strengths 1 to 4 leave 3, 5, 8 and 9 squares. Row 5 equals row 4, because the full bar
        // differs by its wrapper alone, and row 0 is blank. Strength is an unchecked index and
        // must be 0 to 5.
        if (!kLeft[strength][i]) {
            continue;
        }
        // Reads the table row by row: entry 7 is column 1, row 2. The inset of 1.5 on all sides
        // below leaves a gap of 3 between squares.
        double x = x0 + (i % 3) * sq;
        double y = y0 + (i / 3) * sq;
        auto piece = [=](cairo_t* c) {
            roundedRect(c, x + 1.5, y + 1.5, sq - 3, sq - 3, sq * 0.18);
        };
        glossy(cr, piece, kChocolate, x + sq / 2, y + sq / 2, sq / 2, w * 0.02);
        roundedRect(cr, x + sq * 0.22, y + sq * 0.22, sq * 0.56, sq * 0.56, sq * 0.1);
        setColor(cr, darker(kChocolate, 0.3), 0.5);
        cairo_fill(cr);
    }
    if (strength == 5) {
        // Foil wrapper over the lower half.
        auto wrap = [=](cairo_t* c) {
            // The torn upper edge is a zigzag of nine points from 0.06w to 0.94w, switching
            // between 0.56h and 0.5h. The rest goes down to 0.94h, past the chocolate's end at
            // 0.9h.
            cairo_move_to(c, w * 0.06, h * 0.55);
            for (int i = 0; i <= 8; ++i) {
                cairo_line_to(c, w * 0.06 + i * w * 0.11, h * (i % 2 ? 0.5 : 0.56));
            }
            cairo_line_to(c, w * 0.94, h * 0.94);
            cairo_line_to(c, w * 0.06, h * 0.94);
            cairo_close_path(c);
        };
        glossy(cr, wrap, rgb255(220, 40, 60), w / 2, h * 0.74, w * 0.44, w * 0.025);
        roundedRect(cr, w * 0.3, h * 0.64, w * 0.4, h * 0.2, w * 0.05);
        setColor(cr, rgb255(255, 215, 80));
        cairo_fill(cr);
    }
}

void drawMetalPlate(cairo_t* cr, double w, double h) {
    auto plate = [=](cairo_t* c) {
        roundedRect(c, w * 0.08, h * 0.08, w * 0.84, h * 0.84, w * 0.12);
    };
    glossy(cr, plate, kSteel, w / 2, h / 2, w * 0.42, w * 0.035);
    cairo_save(cr);
    plate(cr);
    cairo_clip(cr);
    // Slanted light streaks, each moving 0.5w to the right on its way up. They therefore begin
    // well left of the plate, at -0.6w, so that its upper left isn't left bare; the clip removes
    // the excess.
    for (int i = -3; i < 6; ++i) {
        cairo_move_to(cr, i * w * 0.2, h);
        cairo_line_to(cr, i * w * 0.2 + w * 0.5, 0);
    }
    setColor(cr, kWhite, 0.18);
    cairo_set_line_width(cr, w * 0.04);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i < 4; ++i) {
        // The same column and row trick as for the crate's corners, here giving the centres of
        // four rivets.
        double x = i % 2 == 0 ? w * 0.2 : w * 0.8;
        double y = i / 2 == 0 ? h * 0.2 : h * 0.8;
        glossy(
            cr,
            [=](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_arc(c, x, y, w * 0.05, 0, 2 * kPi);
            },
            rgb255(110, 118, 135), x, y, w * 0.05, w * 0.01);
    }
}

// Stage 2 (177) is a tall lit candle; stage 1 is burnt down with a small flame.
void drawCandle(cairo_t* cr, bool tall, double w, double h) {
    // The y of the wax's upper edge, so a smaller value means a taller candle. The foot stays at
    // 0.9h, which makes the body 0.6h or 0.4h high. Drip, wick and flame are placed from this
    // value and move with it.
    const double top = tall ? h * 0.3 : h * 0.5;
    auto body = [=](cairo_t* c) {
        roundedRect(c, w * 0.33, top, w * 0.34, h * 0.9 - top, w * 0.06);
    };
    glossy(cr, body, rgb255(255, 120, 150), w / 2, (top + h * 0.9) / 2, w * 0.17, w * 0.025);
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    // Five stripes 0.12h apart, each falling by 0.12h, reach 0.6h below the top. That is just
    // enough for the tall candle; on the short one the clip cuts off the rest.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, w * 0.2, top + i * h * 0.12);
        cairo_line_to(cr, w * 0.8, top + i * h * 0.12 + h * 0.12);
    }
    setColor(cr, kWhite, 0.55);
    cairo_set_line_width(cr, w * 0.04);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Wax drip and the wick.
    auto drip = [=](cairo_t* c) {
        // Runs from 0.32w to 0.68w, a hair wider than the body on both sides, so the wax seems to
        // hang over the rim.
        cairo_move_to(c, w * 0.32, top + h * 0.02);
        cairo_line_to(c, w * 0.68, top + h * 0.02);
        cairo_curve_to(c, w * 0.69, top + h * 0.1, w * 0.6, top + h * 0.12, w * 0.58,
                       top + h * 0.08);
        cairo_curve_to(c, w * 0.5, top + h * 0.16, w * 0.42, top + h * 0.14, w * 0.4,
                       top + h * 0.08);
        cairo_curve_to(c, w * 0.36, top + h * 0.1, w * 0.31, top + h * 0.08, w * 0.32,
                       top + h * 0.02);
        cairo_close_path(c);
    };
    fillStroke(cr, drip, rgb255(255, 240, 245), rgb255(200, 120, 140), w * 0.015);
    cairo_move_to(cr, w / 2, top);
    cairo_line_to(cr, w / 2, top - h * 0.06);
    setColor(cr, rgb255(60, 40, 30));
    cairo_set_line_width(cr, w * 0.025);
    cairo_stroke(cr);
    const double fs = tall ? 1.0 : 0.6;
    // Middle of the flame. On the tall candle the flame reaches from 0.26h above the wax, which is
    // 0.04h from the frame's upper edge, down to 0.04h above it, overlapping the tip of the wick
    // at 0.06h.
    const double fy = top - h * 0.1;
    glow(cr, w / 2, fy, w * 0.28 * fs, rgb255(255, 200, 60), 0.8);
    auto flame = [=](cairo_t* c) {
        cairo_move_to(c, w / 2, fy - h * 0.16 * fs);
        cairo_curve_to(c, w / 2 + w * 0.1 * fs, fy - h * 0.04 * fs, w / 2 + w * 0.09 * fs,
                       fy + h * 0.06 * fs, w / 2, fy + h * 0.06 * fs);
        cairo_curve_to(c, w / 2 - w * 0.09 * fs, fy + h * 0.06 * fs, w / 2 - w * 0.1 * fs,
                       fy - h * 0.04 * fs, w / 2, fy - h * 0.16 * fs);
        cairo_close_path(c);
    };
    fillStroke(cr, flame, rgb255(255, 180, 30), rgb255(240, 90, 20), w * 0.015);
    // The added 1 gives the bright core a minimum radius of one point, so it doesn't vanish in the
    // small flame or at small sizes.
    ellipsePath(cr, w / 2, fy, w * 0.03 * fs + 1, h * 0.05 * fs + 1);
    setColor(cr, rgb255(255, 255, 210));
    cairo_fill(cr);
}

// armour 0 plain, 1 helmet, 2 helmet and visor.
void drawPiggy(cairo_t* cr, int armour, double w, double h) {
    // Everything is placed around this centre in multiples of r, so the pig can be moved or
    // resized here as a whole.
    const double cx = w / 2;
    const double cy = h * 0.55;
    const double r = w * 0.36;
    // The two values of s mirror a shape about the centre line, a pattern used for pairs
    // throughout these creatures. The ears come before the head so that it covers their inner
    // corners.
    for (int s = -1; s <= 1; s += 2) {
        auto ear = [=](cairo_t* c) {
            cairo_move_to(c, cx + s * r * 0.45, cy - r * 0.75);
            cairo_line_to(c, cx + s * r * 0.95, cy - r * 1.15);
            cairo_line_to(c, cx + s * r * 0.95, cy - r * 0.4);
            cairo_close_path(c);
        };
        fillStroke(cr, ear, darker(kPig, 0.08), darker(kPig, 0.5), w * 0.025);
    }
    glossy(
        cr,
        [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, cx, cy, r, 0, 2 * kPi);
        },
        kPig, cx, cy, r, w * 0.03);
    // Snout and eyes.
    glossy(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy + r * 0.25, r * 0.42, r * 0.3); },
        rgb255(255, 120, 150), cx, cy + r * 0.25, r * 0.42, w * 0.02);
    for (int s = -1; s <= 1; s += 2) {
        ellipsePath(cr, cx + s * r * 0.15, cy + r * 0.25, r * 0.07, r * 0.11);
        setColor(cr, rgb255(150, 40, 70));
        cairo_fill(cr);
        cairo_arc(cr, cx + s * r * 0.42, cy - r * 0.2, r * 0.12, 0, 2 * kPi);
        setColor(cr, rgb255(30, 20, 30));
        cairo_fill(cr);
        // The offset of the glint isn't multiplied by s: both eyes are lit from the same side
        // instead of mirroring each other.
        cairo_arc(cr, cx + s * r * 0.42 - r * 0.04, cy - r * 0.24, r * 0.04, 0, 2 * kPi);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
    if (armour >= 1) {
        auto helmet = [=](cairo_t* c) {
            cairo_new_sub_path(c);
            // Sweeps over the top from 189 to 351 degrees, and closing the path draws the straight
            // brim. The brim ends up about 0.4r above the centre, just clear of the eyes, whose
            // upper edge is at 0.32r.
            cairo_arc(c, cx, cy - r * 0.25, r * 0.95, kPi * 1.05, kPi * 1.95);
            cairo_close_path(c);
        };
        glossy(cr, helmet, kSteel, cx, cy - r * 0.6, r * 0.8, w * 0.03);
        // The red stripe starts at 1.2r above the centre, exactly the top of the helmet: 0.25r
        // plus its radius of 0.95r.
        cairo_rectangle(cr, cx - r * 0.08, cy - r * 1.2, r * 0.16, r * 0.75);
        setColor(cr, rgb255(230, 60, 60));
        cairo_fill(cr);
    }
    // Comes on top of the helmet, not instead of it, as level 2 also passes the test above.
    if (armour >= 2) {
        cairo_save(cr);
        // Spans 0.38r to 0.08r above the centre and so hides the eyes, which lie between 0.32r and
        // 0.08r. The dark slits below are set at the same 0.42r to either side to stand in for
        // them.
        roundedRect(cr, cx - r * 0.95, cy - r * 0.38, r * 1.9, r * 0.3, r * 0.1);
        setColor(cr, rgb255(110, 118, 135));
        cairo_fill_preserve(cr);
        setColor(cr, rgb255(50, 55, 70));
        cairo_set_line_width(cr, w * 0.02);
        cairo_stroke(cr);
        for (int s = -1; s <= 1; s += 2) {
            cairo_rectangle(cr, cx + s * r * 0.42 - r * 0.14, cy - r * 0.3, r * 0.28, r * 0.13);
            setColor(cr, rgb255(20, 20, 30));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

void drawSwapPiggy(cairo_t* cr, double w, double h) {
    drawPiggy(cr, 0, w, h);
    // Two curved arrows: this pig trades places with its neighbours.
    for (int s = 0; s < 2; ++s) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // The second round turns the canvas by half a circle about the frame's centre, so one set
        // of coordinates gives both arrows, opposite each other.
        cairo_rotate(cr, s * kPi);
        cairo_arc(cr, 0, 0, w * 0.45, kPi * 1.1, kPi * 1.45);
        setColor(cr, rgb255(40, 120, 230));
        cairo_set_line_width(cr, w * 0.06);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // Must equal the end angle of the arc above, or the head comes off its shaft. The angle
        // grows clockwise on screen, so at 261 degrees, just left of the top, the arrow heads
        // right.
        double a = kPi * 1.45;
        double x = std::cos(a) * w * 0.45;
        double y = std::sin(a) * w * 0.45;
        cairo_move_to(cr, x + w * 0.09, y - w * 0.02);
        cairo_line_to(cr, x - w * 0.03, y - w * 0.09);
        cairo_line_to(cr, x - w * 0.02, y + w * 0.07);
        cairo_close_path(cr);
        // The stroke left the blue set as source, so the head gets the shaft's colour.
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void drawSpider(cairo_t* cr, bool webbed, double w, double h) {
    const double cx = w / 2;
    const double cy = h * 0.55;
    cairo_save(cr);
    setColor(cr, rgb255(40, 30, 50));
    cairo_set_line_width(cr, w * 0.045);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int s = -1; s <= 1; s += 2) {
        for (int k = 0; k < 4; ++k) {
            // The roots of four legs on a side are 0.08h apart on the centre line. The last term
            // lets lower legs reach further down, so the feet fan out.
            double y = cy - h * 0.12 + k * h * 0.08;
            cairo_move_to(cr, cx, y);
            cairo_curve_to(cr, cx + s * w * 0.25, y - h * 0.18, cx + s * w * 0.36, y - h * 0.05,
                           cx + s * w * 0.44, y + h * 0.12 + k * h * 0.02);
        }
    }
    // All eight legs are stroked at once, before the abdomen and head, which then hide where they
    // meet.
    cairo_stroke(cr);
    cairo_restore(cr);
    glossy(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy + h * 0.08, w * 0.22, h * 0.2); },
        rgb255(70, 50, 90), cx, cy + h * 0.08, w * 0.22, w * 0.02);
    glossy(
        cr,
        [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, cx, cy - h * 0.16, w * 0.15, 0, 2 * kPi);
        },
        rgb255(90, 60, 110), cx, cy - h * 0.16, w * 0.15, w * 0.02);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, cx + s * w * 0.06, cy - h * 0.18, w * 0.05, 0, 2 * kPi);
        setColor(cr, kWhite);
        cairo_fill(cr);
        // The pupils are 0.01h lower than the whites, giving the spider a slight downward look.
        cairo_arc(cr, cx + s * w * 0.06, cy - h * 0.17, w * 0.022, 0, 2 * kPi);
        setColor(cr, rgb255(200, 20, 40));
        cairo_fill(cr);
    }
    // A red mark on the back.
    starPath(cr, cx, cy + h * 0.1, w * 0.08, w * 0.035, 4, 0);
    setColor(cr, rgb255(230, 50, 60));
    cairo_fill(cr);
    // Painted last so the web lies over the spider. It is centred on the frame at h / 2, not on
    // the spider's own lower centre, so that it fills the square evenly.
    if (webbed) {
        cairo_save(cr);
        setColor(cr, kWhite, 0.85);
        cairo_set_line_width(cr, w * 0.018);
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4;
            cairo_move_to(cr, cx, h / 2);
            cairo_line_to(cr, cx + std::cos(a) * w * 0.48, h / 2 + std::sin(a) * h * 0.48);
        }
        for (double rr : {0.16, 0.3, 0.44}) {
            // Nine points for eight corners: the last has the same direction as the first and
            // closes the ring. The lines between spokes are straight, as in a real web, and the
            // largest ring at 0.44 stays inside the spokes' 0.48.
            for (int i = 0; i <= 8; ++i) {
                double a = i * kPi / 4;
                double x = cx + std::cos(a) * w * rr;
                double y = h / 2 + std::sin(a) * h * rr;
                if (i == 0) {
                    cairo_move_to(cr, x, y);
                } else {
                    cairo_line_to(cr, x, y);
                }
            }
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void drawOctopus(cairo_t* cr, double w, double h) {
    const Rgb body = rgb255(240, 90, 120);
    for (int i = 0; i < 5; ++i) {
        // Arms are spread evenly from 0.18w to 0.82w. Their upper ends at 0.55h disappear under
        // the head, which is painted afterwards and reaches lower.
        double x = w * (0.18 + i * 0.16);
        auto arm = [=](cairo_t* c) {
            cairo_move_to(c, x - w * 0.06, h * 0.55);
            // Odd arms curl to the right, ending 0.1w past their root, even ones to the left by
            // 0.06w, so the row doesn't look copied.
            cairo_curve_to(c, x - w * 0.07, h * 0.75, x + (i % 2 ? 0.08 : -0.1) * w, h * 0.86,
                           x + (i % 2 ? 0.1 : -0.06) * w, h * 0.92);
            cairo_curve_to(c, x + w * 0.04, h * 0.86, x + w * 0.06, h * 0.72, x + w * 0.06,
                           h * 0.55);
            cairo_close_path(c);
        };
        fillStroke(cr, arm, darker(body, 0.05), darker(body, 0.5), w * 0.02);
    }
    auto head = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.14, h * 0.62);
        cairo_curve_to(c, w * 0.05, h * 0.05, w * 0.95, h * 0.05, w * 0.86, h * 0.62);
        cairo_curve_to(c, w * 0.6, h * 0.7, w * 0.4, h * 0.7, w * 0.14, h * 0.62);
        cairo_close_path(c);
    };
    glossy(cr, head, body, w / 2, h * 0.4, w * 0.38, w * 0.03);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, w / 2 + s * w * 0.14, h * 0.42, w * 0.08, 0, 2 * kPi);
        setColor(cr, kWhite);
        cairo_fill(cr);
        // The pupils are 0.13w from the middle and the whites 0.14w, which turns the gaze slightly
        // inwards.
        cairo_arc(cr, w / 2 + s * w * 0.13, h * 0.43, w * 0.04, 0, 2 * kPi);
        setColor(cr, rgb255(30, 20, 40));
        cairo_fill(cr);
    }
    for (double x : {0.32, 0.5, 0.68}) {
        cairo_arc(cr, w * x, h * 0.22, w * 0.035, 0, 2 * kPi);
        setColor(cr, lighter(body, 0.5), 0.8);
        cairo_fill(cr);
    }
}

// A little machine; `product` draws what it makes on its front panel.
template <typename Product>
void drawMaker(cairo_t* cr, double w, double h, Rgb paint, Product product) {
    // The chimney goes first: it reaches down to 0.26h while the body begins at 0.18h, so the body
    // covers its foot.
    roundedRect(cr, w * 0.6, h * 0.04, w * 0.14, h * 0.22, w * 0.03);
    setColor(cr, rgb255(90, 96, 110));
    cairo_fill(cr);
    glow(cr, w * 0.67, h * 0.06, w * 0.1, kWhite, 0.6);
    auto body = [=](cairo_t* c) { roundedRect(c, w * 0.1, h * 0.18, w * 0.8, h * 0.72, w * 0.12); };
    glossy(cr, body, paint, w / 2, h * 0.54, w * 0.4, w * 0.03);
    auto window = [=](cairo_t* c) {
        roundedRect(c, w * 0.2, h * 0.3, w * 0.6, h * 0.46, w * 0.08);
    };
    fillStroke(cr, window, rgb255(230, 245, 255), darker(paint, 0.5), w * 0.025);
    // Called once the window is there, so the product lies on it; it should stay within 0.2w to
    // 0.8w and 0.3h to 0.76h. It must finish its path and undo any transform, because the lamps
    // below are drawn with the same context and an open path would be joined to the first of them.
    product(cr);
    for (int i = 0; i < 3; ++i) {
        // Lamps at 0.3w, 0.5w and 0.7w, the middle one green, in the strip between the window and
        // the machine's lower edge at 0.9h.
        cairo_arc(cr, w * (0.3 + i * 0.2), h * 0.84, w * 0.035, 0, 2 * kPi);
        setColor(cr, i == 1 ? rgb255(80, 220, 90) : rgb255(255, 210, 60));
        cairo_fill(cr);
    }
}

void drawIceBlock(cairo_t* cr, bool cracked, double w, double h) {
    auto block = [=](cairo_t* c) {
        roundedRect(c, w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.14);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    block(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    // The stops are partly transparent, weakest in the middle at 0.6, so what the ice is laid over
    // shows through, most clearly at the centre.
    addStop(g, 0, rgb255(235, 250, 255), 0.85);
    addStop(g, 0.5, rgb255(160, 215, 245), 0.6);
    addStop(g, 1, rgb255(110, 180, 230), 0.8);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb255(230, 250, 255));
    cairo_set_line_width(cr, w * 0.04);
    cairo_stroke(cr);
    // Two parallel glints in the upper left corner, where the gradient is lightest.
    cairo_move_to(cr, w * 0.18, h * 0.3);
    cairo_line_to(cr, w * 0.3, h * 0.18);
    cairo_move_to(cr, w * 0.18, h * 0.45);
    cairo_line_to(cr, w * 0.45, h * 0.18);
    setColor(cr, kWhite, 0.8);
    cairo_set_line_width(cr, w * 0.035);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (cracked) {
        // The main crack runs from top to bottom through five points. Its two branches start on
        // corners of that line, (0.64, 0.5) and (0.5, 0.35), so they look grown from it; moving a
        // corner means moving its branch.
        cairo_move_to(cr, w * 0.55, h * 0.08);
        cairo_line_to(cr, w * 0.5, h * 0.35);
        cairo_line_to(cr, w * 0.64, h * 0.5);
        cairo_line_to(cr, w * 0.56, h * 0.75);
        cairo_line_to(cr, w * 0.66, h * 0.92);
        cairo_move_to(cr, w * 0.64, h * 0.5);
        cairo_line_to(cr, w * 0.9, h * 0.42);
        cairo_move_to(cr, w * 0.5, h * 0.35);
        cairo_line_to(cr, w * 0.28, h * 0.6);
        setColor(cr, rgb255(60, 120, 170), 0.9);
        cairo_set_line_width(cr, w * 0.025);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawSnowflake(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    cairo_save(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, r * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Arms are 60 degrees apart. Two twigs leave each arm at 0.55r, turned 0.6 radians (about 34
    // degrees) to either side; being 0.3r long they reach about 0.8r along the arm and stay behind
    // its tip.
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
        double ca = std::cos(a);
        double sa = std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + ca * r, cy + sa * r);
        for (int s = -1; s <= 1; s += 2) {
            double b = a + s * 0.6;
            cairo_move_to(cr, cx + ca * r * 0.55, cy + sa * r * 0.55);
            cairo_line_to(cr, cx + ca * r * 0.55 + std::cos(b) * r * 0.3,
                          cy + sa * r * 0.55 + std::sin(b) * r * 0.3);
        }
    }
    // One stroke for the whole flake, so overlapping lines at the centre don't build up even if
    // the colour is drawn thinly.
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawFrozenMaker(cairo_t* cr, double w, double h) {
    auto igloo = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.08, h * 0.88);
        cairo_curve_to(c, w * 0.05, h * 0.12, w * 0.95, h * 0.12, w * 0.92, h * 0.88);
        cairo_close_path(c);
    };
    glossy(cr, igloo, rgb255(200, 235, 255), w / 2, h * 0.55, w * 0.42, w * 0.03);
    cairo_save(cr);
    // Clips to the dome so the rows of blocks can be drawn as lines across the full frame. The
    // clip has to go before the door's outline and the snowflake are added.
    igloo(cr);
    cairo_clip(cr);
    setColor(cr, rgb255(120, 180, 220), 0.8);
    cairo_set_line_width(cr, w * 0.02);
    for (double y : {0.4, 0.56, 0.72}) {
        cairo_move_to(cr, 0, h * y);
        cairo_line_to(cr, w, h * y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Its top is near 0.66h, so it covers the middle of the lowest row line at 0.72h and must be
    // painted after it.
    auto door = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.36, h * 0.88);
        cairo_curve_to(c, w * 0.36, h * 0.58, w * 0.64, h * 0.58, w * 0.64, h * 0.88);
        cairo_close_path(c);
    };
    fillStroke(cr, door, rgb255(40, 80, 140), rgb255(20, 40, 80), w * 0.02);
    drawSnowflake(cr, w / 2, h * 0.36, w * 0.16, rgb255(40, 120, 210));
}

}  // namespace

// The painters above sit in an unnamed namespace and can't be reached from other files. This and
// the next three functions pass their arguments on unchanged to make four of them usable
// elsewhere.
void drawPiggyArt(cairo_t* cr, int armour, double w, double h) {
    drawPiggy(cr, armour, w, h);
}
void drawSwapPiggyArt(cairo_t* cr, double w, double h) {
    drawSwapPiggy(cr, w, h);
}
void drawMetalPlateArt(cairo_t* cr, double w, double h) {
    drawMetalPlate(cr, w, h);
}
void drawSnowflakeArt(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    drawSnowflake(cr, cx, cy, r, c);
}

void addObstacleFrames(FrameList& out) {
    // Used for both sides of each frame here, which the chocolate grid relies on.
    const int S = kPieceSize;
    out.push_back({kCandy + "candy_7_0_1.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawCrate(cr, false, w, h); }});
    out.push_back({kCandy + "candy_7_0_2.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawCrate(cr, true, w, h); }});
    for (int s = 1; s <= 5; ++s) {
        // s is captured by value, so the five painters keep their own strength after the loop. The
        // number in the file name is the strength itself.
        out.push_back({kCandy + "candy_10_0_" + std::to_string(s) + ".png", S, S,
                       [=](cairo_t* cr, double w, double h) { drawChocolate(cr, s, w, h); }});
    }
    out.push_back({kCandy + "candy_36_0_1.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawCandle(cr, false, w, h); }});
    out.push_back({kCandy + "candy_36_0_2.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawCandle(cr, true, w, h); }});
    // Armour 1 and 2 are added here. Armour 0 isn't, but is drawn as part of drawSwapPiggy and can
    // be asked for through drawPiggyArt.
    out.push_back({kCandy + "candy_29_0_2_03.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawPiggy(cr, 1, w, h); }});
    out.push_back({kCandy + "candy_29_0_17_09.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawPiggy(cr, 2, w, h); }});
    out.push_back({kCandy + "candy_33_0_1.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawSpider(cr, false, w, h); }});
    out.push_back({kCandy + "candy_33_0_2.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawSpider(cr, true, w, h); }});
    out.push_back({kCandy + "candy_35_0_2.png", S, S, drawOctopus});
    // Makers: doughnut (34_0_2 idle, 34_0_18 with its doughnut), paper, box.
    out.push_back({kCandy + "candy_34_0_2.png", S, S, [](cairo_t* cr, double w, double h) {
                       // The inner lambda needs w and h from the outer one to size its product.
                       // The height of 0.53h is the middle of the window, which spans 0.3h to
                       // 0.76h.
                       drawMaker(cr, w, h, rgb255(240, 120, 170), [=](cairo_t* c) {
                           drawDoughnutArt(c, w / 2, h * 0.53, w * 0.17);
                       });
                   }});
    out.push_back({kCandy + "candy_34_0_18.png", S, S, [](cairo_t* cr, double w, double h) {
                       drawMaker(cr, w, h, rgb255(240, 120, 170), [=](cairo_t* c) {
                           drawDoughnutArt(c, w / 2, h * 0.53, w * 0.17);
                       });
                       // The finished doughnut is added after the whole machine, lower right and a
                       // little larger (0.2w against 0.17w), so it appears to lie in front of it.
                       drawDoughnutArt(cr, w * 0.74, h * 0.74, w * 0.2);
                   }});
    out.push_back({kCandy + "candy_35_0_1_08.png", S, S, [](cairo_t* cr, double w, double h) {
                       drawMaker(cr, w, h, rgb255(90, 170, 240), [=](cairo_t* c) {
                           roundedRect(c, w * 0.32, h * 0.36, w * 0.36, h * 0.34, w * 0.03);
                           setColor(c, kWhite);
                           cairo_fill_preserve(c);
                           setColor(c, rgb255(120, 140, 170));
                           cairo_set_line_width(c, w * 0.015);
                           cairo_stroke(c);
                           for (int i = 1; i < 4; ++i) {
                               // Three lines of writing at 0.445h, 0.52h and 0.595h, inside the
                               // sheet's 0.36h to 0.7h. They are stroked with the colour and width
                               // still set from the sheet's outline.
                               cairo_move_to(c, w * 0.37, h * (0.37 + i * 0.075));
                               cairo_line_to(c, w * 0.63, h * (0.37 + i * 0.075));
                           }
                           cairo_stroke(c);
                       });
                   }});
    out.push_back({kCandy + "candy_37_0_2.png", S, S, [](cairo_t* cr, double w, double h) {
                       drawMaker(cr, w, h, rgb255(120, 190, 90), [=](cairo_t* c) {
                           cairo_save(c);
                           cairo_translate(c, w * 0.32, h * 0.35);
                           // The crate is drawn at its full size in a shrunken canvas, so its line
                           // widths shrink too. The 0.36 scale and the shift put it at 0.32w to
                           // 0.68w and 0.35h to 0.71h, within the window. Without the restore the
                           // lamps would be shrunk and moved as well.
                           cairo_scale(c, 0.36, 0.36);
                           drawCrate(c, false, w, h);
                           cairo_restore(c);
                       });
                   }});
    out.push_back({kAni + "candy_27_1_body.png", S, S, drawFrozenMaker});
    out.push_back({kAni + "candy_25_ice1.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawIceBlock(cr, false, w, h); }});
    out.push_back({kAni + "candy_25_ice2.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawIceBlock(cr, true, w, h); }});
}

}  // namespace assetgen
