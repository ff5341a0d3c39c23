// Drop items, the doughnut, gifts, layer pieces (paper, lock), the frozen piece and the goal
// icons that have no piece of their own.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

// Draws the drop items, the goal icons and the doughnut with cairo, and lists them as frames.
// addGoalFrames appends entries that pair a path and a size with a drawing function, taken either
// from the local helpers or from art shared with other modules. Most shapes are small lambdas that
// only lay a path, so that glossy, fillStroke, a fill or a clip can use the same outline.
// Positions are fractions of the given size, and parts are painted from back to front, so moving a
// call changes what covers what.
constexpr double kPi = 3.14159265358979323846;
const std::string kCandy = "images/plist/candy/";
const std::string kGoal = "images/plist/goal/";

// Starts its own sub path, because cairo_arc would otherwise draw a line from the current point to
// the start of the circle. This lets a circle be combined with other shapes in one path, as the
// key does.
void circle(cairo_t* c, double x, double y, double r) {
    cairo_new_sub_path(c);
    cairo_arc(c, x, y, r, 0, 2 * kPi);
    cairo_close_path(c);
}

// The leaf is laid along the x axis with its base at (x, y) and its tip len away, then turned
// about the base. Since y grows downwards, a negative angle lifts the tip: -0.3 points right and
// slightly up.
void leaf(cairo_t* cr, double x, double y, double len, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    auto p = [=](cairo_t* c) {
        cairo_move_to(c, 0, 0);
        cairo_curve_to(c, len * 0.3, -len * 0.35, len * 0.8, -len * 0.3, len, 0);
        cairo_curve_to(c, len * 0.8, len * 0.3, len * 0.3, len * 0.35, 0, 0);
        cairo_close_path(c);
    };
    fillStroke(cr, p, rgb255(80, 190, 70), rgb255(30, 90, 30), len * 0.08);
    cairo_restore(cr);
}

// Eight drop items, each a distinct thing the player brings down to the bottom.
void drawDrop(cairo_t* cr, int kind, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    // Cases 1 to 7 pick their own item and any other value falls to the medal, so a new kind needs
    // a case here as well as a longer loop in addGoalFrames.
    switch (kind) {
        case 1: {  // cherries
            // Both stems are sub paths of one stroke and meet at the leaf. They are drawn before
            // the cherries, which hide their lower ends: on a square picture the left cherry
            // reaches up to cy + 0.01 h, and its stem ends at cy + 0.05 h.
            cairo_move_to(cr, cx - w * 0.18, cy + h * 0.05);
            cairo_curve_to(cr, cx - w * 0.1, cy - h * 0.2, cx, cy - h * 0.3, cx + w * 0.06,
                           cy - h * 0.36);
            cairo_move_to(cr, cx + w * 0.18, cy + h * 0.08);
            cairo_curve_to(cr, cx + w * 0.15, cy - h * 0.15, cx + w * 0.1, cy - h * 0.3,
                           cx + w * 0.06, cy - h * 0.36);
            setColor(cr, rgb255(70, 120, 40));
            cairo_set_line_width(cr, w * 0.035);
            cairo_stroke(cr);
            leaf(cr, cx + w * 0.06, cy - h * 0.36, w * 0.22, -0.3);
            // s takes the values -1 and 1, which mirrors the cherry about the centre line.
            for (int s = -1; s <= 1; s += 2) {
                glossy(
                    cr, [=](cairo_t* c) { circle(c, cx + s * w * 0.18, cy + h * 0.18, w * 0.17); },
                    rgb255(210, 20, 50), cx + s * w * 0.18, cy + h * 0.18, w * 0.17, w * 0.025);
            }
            break;
        }
        case 2: {  // acorn
            glossy(
                cr, [=](cairo_t* c) { ellipsePath(c, cx, cy + h * 0.1, w * 0.26, h * 0.3); },
                rgb255(200, 140, 70), cx, cy + h * 0.1, w * 0.28, w * 0.03);
            // The cap is painted after the nut and hides its top. Its own top lies at about cy -
            // 0.275 h, so the stalk, which ends at cy - 0.26 h, runs slightly into it and no gap
            // shows.
            auto cap = [=](cairo_t* c) {
                cairo_move_to(c, cx - w * 0.32, cy - h * 0.02);
                cairo_curve_to(c, cx - w * 0.32, cy - h * 0.36, cx + w * 0.32, cy - h * 0.36,
                               cx + w * 0.32, cy - h * 0.02);
                cairo_curve_to(c, cx + w * 0.1, cy + h * 0.04, cx - w * 0.1, cy + h * 0.04,
                               cx - w * 0.32, cy - h * 0.02);
                cairo_close_path(c);
            };
            glossy(cr, cap, rgb255(120, 80, 40), cx, cy - h * 0.14, w * 0.3, w * 0.03);
            roundedRect(cr, cx - w * 0.03, cy - h * 0.38, w * 0.06, h * 0.12, w * 0.02);
            setColor(cr, rgb255(90, 60, 30));
            cairo_fill(cr);
            break;
        }
        case 3: {  // strawberry
            auto berry = [=](cairo_t* c) {
                cairo_move_to(c, cx, cy + h * 0.4);
                cairo_curve_to(c, cx - w * 0.4, cy + h * 0.1, cx - w * 0.38, cy - h * 0.3, cx,
                               cy - h * 0.22);
                cairo_curve_to(c, cx + w * 0.38, cy - h * 0.3, cx + w * 0.4, cy + h * 0.1, cx,
                               cy + h * 0.4);
                cairo_close_path(c);
            };
            glossy(cr, berry, rgb255(235, 40, 60), cx, cy, w * 0.36, w * 0.03);
            for (int i = 0; i < 9; ++i) {
                // The nine seeds form a 3 x 3 grid: i % 3 gives the column and the integer
                // division i / 3 the row. For i = 5 that is column 1, row 1, so the seed sits at
                // cx + 0.14 w, cy + 0.08 h.
                double x = cx + ((i % 3) - 1) * w * 0.14;
                double y = cy - h * 0.05 + (i / 3) * h * 0.13;
                ellipsePath(cr, x, y, w * 0.02, h * 0.03);
                setColor(cr, rgb255(255, 230, 120));
                cairo_fill(cr);
            }
            for (int i = 0; i < 4; ++i) {
                // The leaves fan out evenly around straight up (-kPi / 2): i - 1.5 gives -1.5,
                // -0.5, 0.5 and 1.5, so they lean by about 60 and 20 degrees to either side.
                leaf(cr, cx, cy - h * 0.24, w * 0.2, -kPi / 2 + (i - 1.5) * 0.7);
            }
            break;
        }
        case 4: {  // golden key
            glossy(
                cr,
                [=](cairo_t* c) {
                    // Ring, shaft and the two teeth go into one path so that they are shaded as a
                    // single piece. They overlap on purpose: the ring reaches to cx - 0.04 w while
                    // the shaft already starts at cx - 0.1 w.
                    circle(c, cx - w * 0.2, cy - h * 0.12, w * 0.16);
                    roundedRect(c, cx - w * 0.1, cy - h * 0.16, w * 0.46, h * 0.09, w * 0.03);
                    cairo_rectangle(c, cx + w * 0.22, cy - h * 0.1, w * 0.07, h * 0.2);
                    cairo_rectangle(c, cx + w * 0.1, cy - h * 0.1, w * 0.07, h * 0.14);
                },
                rgb255(255, 200, 40), cx, cy - h * 0.1, w * 0.3, w * 0.025);
            // The hole of the key is a dark disc painted on the ring, not a transparent opening.
            circle(cr, cx - w * 0.2, cy - h * 0.12, w * 0.07);
            setColor(cr, rgb255(150, 100, 0));
            cairo_fill(cr);
            drawCoin(cr, cx + w * 0.05, cy + h * 0.26, w * 0.13);
            break;
        }
        case 5: {  // sea shell
            auto shell = [=](cairo_t* c) {
                cairo_move_to(c, cx, cy + h * 0.34);
                cairo_line_to(c, cx - w * 0.38, cy - h * 0.02);
                cairo_curve_to(c, cx - w * 0.36, cy - h * 0.42, cx + w * 0.36, cy - h * 0.42,
                               cx + w * 0.38, cy - h * 0.02);
                cairo_close_path(c);
            };
            glossy(cr, shell, rgb255(255, 190, 170), cx, cy, w * 0.38, w * 0.03);
            for (int i = -2; i <= 2; ++i) {
                cairo_move_to(cr, cx, cy + h * 0.3);
                // The ribs spread from one point at the hinge, and the outer ones end lower to
                // follow the curved top of the shell: the middle rib ends at cy - 0.28 h, the
                // outermost at cy - 0.14 h.
                cairo_line_to(cr, cx + i * w * 0.15, cy - h * 0.28 + std::abs(i) * h * 0.07);
            }
            setColor(cr, rgb255(200, 110, 100));
            cairo_set_line_width(cr, w * 0.025);
            cairo_stroke(cr);
            // The pearl comes after the ribs so that they seem to pass behind it.
            glossy(
                cr, [=](cairo_t* c) { circle(c, cx, cy + h * 0.05, w * 0.09); },
                rgb255(245, 245, 255), cx, cy + h * 0.05, w * 0.09, w * 0.015);
            break;
        }
        case 6: {  // crown
            auto crown = [=](cairo_t* c) {
                cairo_move_to(c, cx - w * 0.36, cy + h * 0.28);
                cairo_line_to(c, cx - w * 0.4, cy - h * 0.22);
                cairo_line_to(c, cx - w * 0.18, cy);
                cairo_line_to(c, cx, cy - h * 0.32);
                cairo_line_to(c, cx + w * 0.18, cy);
                cairo_line_to(c, cx + w * 0.4, cy - h * 0.22);
                cairo_line_to(c, cx + w * 0.36, cy + h * 0.28);
                cairo_close_path(c);
            };
            glossy(cr, crown, rgb255(255, 195, 30), cx, cy, w * 0.38, w * 0.03);
            for (int i = -1; i <= 1; ++i) {
                glossy(
                    cr, [=](cairo_t* c) { circle(c, cx + i * w * 0.2, cy + h * 0.14, w * 0.05); },
                    i == 0 ? rgb255(230, 30, 60) : rgb255(40, 120, 240), cx + i * w * 0.2,
                    cy + h * 0.14, w * 0.05, w * 0.01);
            }
            break;
        }
        case 7: {  // apple
            glossy(
                cr, [=](cairo_t* c) { circle(c, cx, cy + h * 0.06, w * 0.32); },
                rgb255(120, 210, 60), cx, cy + h * 0.06, w * 0.32, w * 0.03);
            // The stalk starts 0.04 below the top of the apple (cy - 0.26 on a square picture), so
            // the two stay joined. The leaf comes last and covers part of it.
            cairo_move_to(cr, cx, cy - h * 0.22);
            cairo_line_to(cr, cx + w * 0.03, cy - h * 0.38);
            setColor(cr, rgb255(90, 60, 30));
            cairo_set_line_width(cr, w * 0.04);
            cairo_stroke(cr);
            leaf(cr, cx + w * 0.03, cy - h * 0.32, w * 0.2, -0.4);
            break;
        }
        // addGoalFrames reaches this branch with kind 8. The ribbon is painted first because the
        // disc, whose top is at cy - 0.12 h on a square picture, must hide its narrow lower end at
        // cy.
        default: {  // medal
            cairo_move_to(cr, cx - w * 0.18, cy - h * 0.42);
            cairo_line_to(cr, cx - w * 0.02, cy);
            cairo_line_to(cr, cx + w * 0.02, cy);
            cairo_line_to(cr, cx + w * 0.18, cy - h * 0.42);
            cairo_close_path(cr);
            setColor(cr, rgb255(40, 110, 230));
            cairo_fill(cr);
            glossy(
                cr, [=](cairo_t* c) { circle(c, cx, cy + h * 0.14, w * 0.26); },
                rgb255(255, 200, 40), cx, cy + h * 0.14, w * 0.26, w * 0.03);
            drawStar(cr, cx, cy + h * 0.14, w * 0.15, true);
            break;
        }
    }
}

void drawGift(cairo_t* cr, double w, double h) {
    auto box = [=](cairo_t* c) {
        roundedRect(c, w * 0.14, h * 0.36, w * 0.72, h * 0.54, w * 0.05);
    };
    glossy(cr, box, rgb255(230, 50, 80), w / 2, h * 0.63, w * 0.36, w * 0.03);
    auto lid = [=](cairo_t* c) { roundedRect(c, w * 0.1, h * 0.26, w * 0.8, h * 0.16, w * 0.05); };
    glossy(cr, lid, rgb255(245, 70, 100), w / 2, h * 0.34, w * 0.4, w * 0.03);
    // The ribbon runs from the top of the lid (0.26 h) to the bottom of the box (0.36 h + 0.54 h =
    // 0.9 h), so it must be painted after both and has to be adjusted if either moves.
    cairo_rectangle(cr, w * 0.44, h * 0.26, w * 0.12, h * 0.64);
    setColor(cr, rgb255(255, 210, 60));
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        // One loop of the bow, mirrored by s. It leaves the middle of the lid's top edge and
        // returns 0.04 w to the side, which gives the loop a narrow foot.
        auto bow = [=](cairo_t* c) {
            cairo_move_to(c, w / 2, h * 0.26);
            cairo_curve_to(c, w / 2 + s * w * 0.1, h * 0.02, w / 2 + s * w * 0.36, h * 0.08,
                           w / 2 + s * w * 0.04, h * 0.26);
            cairo_close_path(c);
        };
        fillStroke(cr, bow, rgb255(255, 210, 60), rgb255(190, 120, 0), w * 0.025);
    }
}

void drawChest(cairo_t* cr, double w, double h) {
    auto base = [=](cairo_t* c) { roundedRect(c, w * 0.1, h * 0.44, w * 0.8, h * 0.46, w * 0.06); };
    glossy(cr, base, rgb255(170, 100, 50), w / 2, h * 0.67, w * 0.4, w * 0.03);
    // The lid reaches down to 0.46 h and the base starts at 0.44 h; this small overlap keeps the
    // background from showing through the seam.
    auto lid = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.1, h * 0.46);
        cairo_curve_to(c, w * 0.1, h * 0.12, w * 0.9, h * 0.12, w * 0.9, h * 0.46);
        cairo_close_path(c);
    };
    glossy(cr, lid, rgb255(190, 115, 60), w / 2, h * 0.34, w * 0.4, w * 0.03);
    for (double x : {0.24, 0.7}) {
        cairo_rectangle(cr, w * x, h * 0.2, w * 0.07, h * 0.7);
        setColor(cr, rgb255(255, 200, 50));
        cairo_fill(cr);
    }
    // The lock plate spans 0.4 h to 0.58 h and so bridges the seam between lid and base; it has to
    // be painted after both.
    glossy(
        cr, [=](cairo_t* c) { roundedRect(c, w * 0.42, h * 0.4, w * 0.16, h * 0.18, w * 0.03); },
        rgb255(255, 210, 60), w / 2, h * 0.49, w * 0.08, w * 0.015);
    sparkle(cr, w * 0.78, h * 0.2, w * 0.12, 0.95);
}

// The lock layer: two chains crossing the cell with a padlock, open space between them so the
// locked piece stays visible.
void drawLock(cairo_t* cr, double w, double h) {
    drawChain(cr, w * 0.08, h * 0.08, w * 0.92, h * 0.92, w * 0.16);
    drawChain(cr, w * 0.92, h * 0.08, w * 0.08, h * 0.92, w * 0.16);
    // Painted last so that the padlock lies over the chains. It is placed at 0.42 h, a little
    // above their crossing at 0.5 h.
    drawPadlock(cr, w / 2, h * 0.42, w * 0.42);
}

// The paper layer: a translucent sheet with a folded corner.
void drawPaper(cairo_t* cr, double w, double h) {
    auto sheet = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.06, h * 0.06);
        cairo_line_to(c, w * 0.72, h * 0.06);
        cairo_line_to(c, w * 0.94, h * 0.28);
        cairo_line_to(c, w * 0.94, h * 0.94);
        cairo_line_to(c, w * 0.06, h * 0.94);
        cairo_close_path(c);
    };
    // The save and restore pair confines the clip below. A clip can only be made smaller, so
    // without the restore the fold at the end would be cut off at the sheet's edge too.
    cairo_save(cr);
    cairo_new_path(cr);
    sheet(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    addStop(g, 0, rgb255(255, 255, 255), 0.88);
    addStop(g, 1, rgb255(225, 230, 240), 0.82);
    cairo_set_source(cr, g);
    // Keeps the path so that the same outline can be stroked after the fill. The pattern may be
    // destroyed right away because the context holds its own reference to it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb255(150, 160, 185));
    cairo_set_line_width(cr, w * 0.03);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The stroke has used up the path, so the sheet is laid again to serve as the clip for the
    // ruled lines.
    sheet(cr);
    cairo_clip(cr);
    setColor(cr, rgb255(140, 170, 220), 0.45);
    cairo_set_line_width(cr, w * 0.015);
    for (int i = 1; i < 6; ++i) {
        // Five lines from 0.26 h to 0.82 h. The first one runs into the area of the folded corner,
        // which is why the fold is drawn after the lines.
        cairo_move_to(cr, w * 0.12, h * (0.12 + i * 0.14));
        cairo_line_to(cr, w * 0.88, h * (0.12 + i * 0.14));
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The triangle shares its slanted side with the cut corner of the sheet, from (0.72, 0.06) to
    // (0.94, 0.28). Both outlines need the same change if the fold is resized.
    auto fold = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.72, h * 0.06);
        cairo_line_to(c, w * 0.72, h * 0.28);
        cairo_line_to(c, w * 0.94, h * 0.28);
        cairo_close_path(c);
    };
    fillStroke(cr, fold, rgb255(205, 212, 228), rgb255(150, 160, 185), w * 0.025);
}

void drawToast(cairo_t* cr, bool rainbow, double w, double h) {
    auto slice = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.14, h * 0.9);
        cairo_line_to(c, w * 0.14, h * 0.38);
        cairo_curve_to(c, w * 0.0, h * 0.3, w * 0.08, h * 0.06, w * 0.3, h * 0.1);
        cairo_curve_to(c, w * 0.42, h * 0.02, w * 0.58, h * 0.02, w * 0.7, h * 0.1);
        cairo_curve_to(c, w * 0.92, h * 0.06, w * 1.0, h * 0.3, w * 0.86, h * 0.38);
        cairo_line_to(c, w * 0.86, h * 0.9);
        cairo_close_path(c);
    };
    glossy(cr, slice, rgb255(200, 130, 60), w / 2, h * 0.5, w * 0.42, w * 0.03);
    cairo_save(cr);
    // Shrinks the slice to 0.8 about the point (w / 2, 0.52 h) to get the crumb from the crust's
    // own outline. The left side at 0.14 w moves to 0.5 - 0.8 * 0.36 = 0.212 w, which leaves a
    // crust about 0.07 w wide there.
    cairo_translate(cr, w / 2, h * 0.52);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -w / 2, -h * 0.52);
    cairo_new_path(cr);
    slice(cr);
    setColor(cr, rgb255(255, 225, 160));
    cairo_fill_preserve(cr);
    // Everything up to the restore is cut to the crumb, so the full-width colour bands below
    // cannot spill onto the crust.
    cairo_clip(cr);
    if (rainbow) {
        for (int i = 0; i < 6; ++i) {
            // Six bands of 0.12 h run from 0.2 h to 0.92 h, past the lower edge of the slice at
            // 0.9 h. They are in the shrunken coordinates, and i + 1 turns the index into piece
            // colours 1 to 6.
            cairo_rectangle(cr, 0, h * (0.2 + i * 0.12), w, h * 0.12);
            setColor(cr, pieceColor(i + 1), 0.8);
            cairo_fill(cr);
        }
    } else {
        glossy(
            cr,
            [=](cairo_t* c) { roundedRect(c, w * 0.34, h * 0.38, w * 0.32, h * 0.22, w * 0.05); },
            rgb255(255, 240, 180), w / 2, h * 0.49, w * 0.16, w * 0.015);
    }
    cairo_restore(cr);
}

// The frozen piece looks to the left: the board turns its layout towards the frozen
// neighbour it grew from.
void drawIceEater(cairo_t* cr, double w, double h) {
    auto body = [=](cairo_t* c) { roundedRect(c, w * 0.1, h * 0.12, w * 0.8, h * 0.78, w * 0.2); };
    glossy(cr, body, rgb255(150, 215, 250), w / 2, h / 2, w * 0.42, w * 0.03);
    drawSnowflakeArt(cr, w * 0.7, h * 0.3, w * 0.1, kWhite);
    // Mouth open on the left with teeth.
    auto mouth = [=](cairo_t* c) {
        // The mouth opens at the left side of the body (0.1 w) and narrows to a point at 0.46 w.
        cairo_move_to(c, w * 0.1, h * 0.5);
        cairo_line_to(c, w * 0.46, h * 0.58);
        cairo_line_to(c, w * 0.1, h * 0.76);
        cairo_close_path(c);
    };
    fillStroke(cr, mouth, rgb255(30, 50, 100), rgb255(20, 30, 70), w * 0.02);
    for (int i = 0; i < 3; ++i) {
        // The teeth hang from the upper lip, which falls towards the corner of the mouth, so each
        // one starts 0.018 h lower than the one before. They also get shorter, from 0.09 h to
        // 0.074 h, to fit the narrowing gap.
        double x = w * (0.14 + i * 0.1);
        cairo_move_to(cr, x, h * (0.51 + i * 0.018));
        cairo_line_to(cr, x + w * 0.04, h * (0.6 + i * 0.01));
        cairo_line_to(cr, x + w * 0.08, h * (0.53 + i * 0.018));
        cairo_close_path(cr);
    }
    setColor(cr, kWhite);
    cairo_fill(cr);
    // An eye looking left.
    cairo_arc(cr, w * 0.36, h * 0.33, w * 0.1, 0, 2 * kPi);
    setColor(cr, kWhite);
    cairo_fill(cr);
    // Moving the pupil 0.04 w left of the eye's centre makes the eye look left; at half the eye's
    // radius it still stays inside the white.
    cairo_arc(cr, w * 0.32, h * 0.34, w * 0.05, 0, 2 * kPi);
    setColor(cr, rgb255(20, 30, 60));
    cairo_fill(cr);
}

void drawDoughnut(cairo_t* cr, double cx, double cy, double r) {
    auto ring = [=](cairo_t* c) {
        circle(c, cx, cy, r);
        cairo_new_sub_path(c);
        // The hole runs against the direction of the outer circle, so under cairo's default
        // winding rule the two cancel and the middle stays open. With cairo_arc it would be
        // filled.
        cairo_arc_negative(c, cx, cy, r * 0.32, 2 * kPi, 0);
        cairo_close_path(c);
    };
    glossy(cr, ring, rgb255(215, 150, 80), cx, cy, r, r * 0.08);
    auto icing = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        for (int i = 0; i <= 24; ++i) {
            double a = i * kPi / 12;
            // The edge of the icing wobbles between 0.8 r and 0.92 r, always inside the dough. The
            // sine makes it look uneven but gives the same shape on every run: i = 1 yields about
            // 0.905 r.
            double rr = r * (0.86 + 0.06 * std::sin(i * 2.3));
            if (i == 0) {
                cairo_move_to(c, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
            } else {
                cairo_line_to(c, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
            }
        }
        cairo_close_path(c);
        cairo_new_sub_path(c);
        // This opening is wider than the 0.32 r hole of the dough, so a rim of dough 0.08 r wide
        // shows around the hole.
        cairo_arc_negative(c, cx, cy, r * 0.4, 2 * kPi, 0);
        cairo_close_path(c);
    };
    cairo_save(cr);
    // With the even-odd rule the inner circle is left out whatever its direction. The rule is part
    // of the cairo state, so the restore brings back the previous one for later drawing.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    glossy(cr, icing, rgb255(255, 120, 180), cx, cy, r * 0.9, r * 0.05);
    cairo_restore(cr);
    // Each pair holds the angle around the ring in radians and a tilt that is multiplied by 3
    // below. The order of the pairs also decides the colours.
    const double sprinkles[7][2] = {{0.6, 0.2}, {1.5, 0.7}, {2.4, 0.1}, {3.3, 0.6},
                                    {4.1, 0.3}, {5.0, 0.8}, {5.8, 0.4}};
    for (int i = 0; i < 7; ++i) {
        double a = sprinkles[i][0];
        // A distance of 0.64 r puts the sprinkles near the middle of the icing, between its
        // opening at 0.4 r and its outer edge.
        double x = cx + std::cos(a) * r * 0.64;
        double y = cy + std::sin(a) * r * 0.64;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, sprinkles[i][1] * 3);
        roundedRect(cr, -r * 0.09, -r * 0.03, r * 0.18, r * 0.06, r * 0.03);
        // Colours run from 1 to 6 and then start again, so the seventh sprinkle has the colour of
        // the first.
        setColor(cr, pieceColor(i % 6 + 1));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void drawCrossedRockets(cairo_t* cr, double w, double h) {
    drawRocket(cr, w / 2, h / 2, w * 0.8, true);
    drawRocket(cr, w / 2, h / 2, w * 0.8, false);
}

}  // namespace

// Makes the doughnut available outside the unnamed namespace, so other art can reuse it at any
// place and size; r is the outer radius of the dough.
void drawDoughnutArt(cairo_t* cr, double cx, double cy, double r) {
    drawDoughnut(cr, cx, cy, r);
}

void addGoalFrames(FrameList& out) {
    const int S = kPieceSize;
    for (int k = 1; k <= 8; ++k) {
        // The number in the file name is also the kind given to drawDrop. The lambda must copy k,
        // since it may run long after the loop variable is gone.
        out.push_back({kCandy + "candy_11_0_" + std::to_string(k) + ".png", S, S,
                       [=](cairo_t* cr, double w, double h) { drawDrop(cr, k, w, h); }});
    }
    // Functions that take just a context, a width and a height are listed directly; the others
    // need a lambda to fill in their extra arguments.
    out.push_back({kCandy + "candy_giftbox.png", S, S, drawChest});
    out.push_back({kGoal + "goal_gift.png", S, S, drawGift});
    out.push_back({kGoal + "goal_lock.png", S, S, drawLock});
    out.push_back({kGoal + "goal_paper.png", S, S, drawPaper});
    // The goal of every chair, plain or coloured: it shows the plain chair of the board.
    out.push_back({kGoal + "goal_toast.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawChairArt(cr, 0, w, h); }});
    out.push_back({kGoal + "goal_toast_color.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawToast(cr, true, w, h); }});
    out.push_back({kGoal + "goal_iceeat.png", S, S, drawIceEater});
    out.push_back({kGoal + "goal_doughnut.png", S, S, [](cairo_t* cr, double w, double h) {
                       // A radius of 0.42 w leaves a margin of 0.08 w on each side of the square.
                       drawDoughnut(cr, w / 2, h / 2, w * 0.42);
                   }});
    out.push_back({kGoal + "goal_hv.png", S, S, drawCrossedRockets});
    out.push_back({kGoal + "goal_piggy.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawPiggyArt(cr, 0, w, h); }});
    out.push_back({kGoal + "goal_swappiggy.png", S, S, drawSwapPiggyArt});
    out.push_back({kGoal + "goal_coco_metal.png", S, S, drawMetalPlateArt});
    out.push_back({kGoal + "goal_coco_color.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawIcedChocolateArt(cr, 0, w, h); }});
    // Despite the file name, this frame is drawn by drawMushroomArt and not by the doughnut code
    // above.
    out.push_back({kGoal + "goal_doughnut_color.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawMushroomArt(cr, 0, w, h); }});
    out.push_back({kGoal + "goal_hat.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawHatArt(cr, 0, w, h); }});
}

}  // namespace assetgen
