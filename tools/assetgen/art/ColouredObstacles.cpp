// Obstacles that belong to a colour: mushrooms, iced chocolate, chairs and hats. Each carries
// the colour's emblem, because only a blast of that colour touches it.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const std::string kCandy = "images/plist/candy/";

// The chocolate bit in the effect art repeats these three numbers, so the debris matches the block
// only while both are changed together.
const Rgb kChocolate = rgb255(120, 66, 36);
// The wooden bit in the effect art uses the same numbers; keep the two in step.
const Rgb kWood = rgb255(196, 128, 64);

// colour 0 = a rainbow cap (the "any mushroom" goal).
void drawMushroom(cairo_t* cr, int colour, double w, double h) {
    const double cx = w / 2;
    // Stem.
    auto stem = [=](cairo_t* c) {
        // The stem's flat top at 0.5 h is hidden by the cap drawn after it, whose underside is at
        // about 0.515 h in the middle and lower towards the sides.
        cairo_move_to(c, cx - w * 0.15, h * 0.5);
        cairo_curve_to(c, cx - w * 0.18, h * 0.7, cx - w * 0.2, h * 0.86, cx - w * 0.12, h * 0.9);
        cairo_line_to(c, cx + w * 0.12, h * 0.9);
        cairo_curve_to(c, cx + w * 0.2, h * 0.86, cx + w * 0.18, h * 0.7, cx + w * 0.15, h * 0.5);
        cairo_close_path(c);
    };
    glossy(cr, stem, rgb255(250, 236, 205), cx, h * 0.7, w * 0.2, w * 0.03);
    // Cap.
    auto cap = [=](cairo_t* c) {
        cairo_move_to(c, cx - w * 0.44, h * 0.56);
        cairo_curve_to(c, cx - w * 0.48, h * 0.1, cx + w * 0.48, h * 0.1, cx + w * 0.44, h * 0.56);
        cairo_curve_to(c, cx + w * 0.2, h * 0.5, cx - w * 0.2, h * 0.5, cx - w * 0.44, h * 0.56);
        cairo_close_path(c);
    };
    // Colour 0 has no piece colour of its own, so the cap gets a pink base that the translucent
    // rainbow stripes then tint.
    const Rgb capColour = colour > 0 ? pieceColor(colour) : rgb255(240, 80, 160);
    glossy(cr, cap, capColour, cx, h * 0.38, w * 0.42, w * 0.035);
    if (colour == 0) {
        cairo_save(cr);
        cap(cr);
        // The clip holds the stripes inside the cap and is undone by the restore, before the spots
        // are drawn.
        cairo_clip(cr);
        for (int i = 0; i < 6; ++i) {
            // Six stripes of 0.15 w run from -0.45 w to +0.45 w around the centre, just past the
            // cap's edges. The shading below still shows at 0.75 alpha.
            cairo_rectangle(cr, cx - w * 0.45 + i * w * 0.15, 0, w * 0.15, h);
            setColor(cr, pieceColor(i + 1), 0.75);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // White spots.
    const double spots[4][3] = {
        {-0.28, 0.42, 0.05}, {0.3, 0.4, 0.055}, {-0.14, 0.26, 0.04}, {0.18, 0.24, 0.04}};
    for (const auto& s : spots) {
        ellipsePath(cr, cx + s[0] * w, s[1] * h, s[2] * w, s[2] * w * 0.8);
        setColor(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
    if (colour > 0) {
        drawEmblem(cr, colour, cx, h * 0.36, w * 0.12);
    }
}

// A chocolate block under a drip of coloured icing; colour 0 = rainbow icing.
void drawIcedChocolate(cairo_t* cr, int colour, double w, double h) {
    auto block = [=](cairo_t* c) { roundedRect(c, w * 0.08, h * 0.1, w * 0.84, h * 0.8, w * 0.1); };
    glossy(cr, block, kChocolate, w / 2, h / 2, w * 0.42, w * 0.03);
    // Save and restore keep the groove colour and line width from carrying over to later drawing.
    cairo_save(cr);
    // Grooves of the bar.
    setColor(cr, darker(kChocolate, 0.35), 0.8);
    cairo_set_line_width(cr, w * 0.025);
    for (int i = 1; i < 3; ++i) {
        // The grooves split the block into thirds: the block starts at 0.08 w and is 0.84 w wide,
        // so the upright ones fall at 0.36 w and 0.64 w. All four lines are stroked as one path,
        // so the translucent colour does not darken where they cross.
        cairo_move_to(cr, w * 0.08 + i * w * 0.28, h * 0.12);
        cairo_line_to(cr, w * 0.08 + i * w * 0.28, h * 0.88);
        cairo_move_to(cr, w * 0.1, h * 0.1 + i * h * 0.267);
        cairo_line_to(cr, w * 0.9, h * 0.1 + i * h * 0.267);
    }
    cairo_stroke(cr);
    // Icing with drips.
    auto icing = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.1, h * 0.14);
        cairo_line_to(c, w * 0.9, h * 0.14);
        cairo_line_to(c, w * 0.9, h * 0.38);
        // The drips are listed from right to left because the outline arrives from the right-hand
        // edge. The two arrays are read in pairs and must keep the same length as the loop count.
        const double drips[] = {0.78, 0.64, 0.5, 0.36, 0.22};
        const double depth[] = {0.52, 0.4, 0.58, 0.42, 0.5};
        for (int i = 0; i < 5; ++i) {
            double x = drips[i] * w;
            // One curve goes down to the tip and the next comes back up, ending 0.07 w left of it.
            // The drip at 0.78 w hangs to 0.52 h and ends at 0.71 w, halfway to its neighbour at
            // 0.64 w.
            cairo_curve_to(c, x + w * 0.05, h * 0.38, x + w * 0.05, depth[i] * h, x, depth[i] * h);
            cairo_curve_to(c, x - w * 0.05, depth[i] * h, x - w * 0.05, h * 0.38, x - w * 0.07,
                           h * 0.36);
        }
        cairo_line_to(c, w * 0.1, h * 0.38);
        cairo_close_path(c);
    };
    cairo_restore(cr);
    glossy(cr, icing, colour > 0 ? lighter(pieceColor(colour), 0.15) : rgb255(250, 240, 250), w / 2,
           h * 0.3, w * 0.4, w * 0.025);
    if (colour == 0) {
        cairo_save(cr);
        icing(cr);
        cairo_clip(cr);
        for (int i = 0; i < 6; ++i) {
            // Six stripes of 0.134 w starting at 0.1 w end at 0.904 w, just beyond the icing's
            // right edge at 0.9 w.
            cairo_rectangle(cr, w * 0.1 + i * w * 0.134, 0, w * 0.134, h);
            setColor(cr, pieceColor(i + 1), 0.7);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    } else {
        drawEmblem(cr, colour, w / 2, h * 0.66, w * 0.14);
    }
}

// A wooden chair seen from the front; a coloured cushion and emblem when colour > 0.
void drawChair(cairo_t* cr, int colour, double w, double h) {
    const Rgb wood = kWood;
    auto frame = [=](cairo_t* c) {
        // Back posts and top rail.
        roundedRect(c, w * 0.2, h * 0.08, w * 0.1, h * 0.62, w * 0.04);
        roundedRect(c, w * 0.7, h * 0.08, w * 0.1, h * 0.62, w * 0.04);
        roundedRect(c, w * 0.18, h * 0.06, w * 0.64, h * 0.12, w * 0.05);
        roundedRect(c, w * 0.26, h * 0.3, w * 0.48, h * 0.07, w * 0.03);
        // Legs.
        roundedRect(c, w * 0.16, h * 0.6, w * 0.1, h * 0.32, w * 0.04);
        roundedRect(c, w * 0.74, h * 0.6, w * 0.1, h * 0.32, w * 0.04);
    };
    // Posts, rails and legs form a single path that is filled and outlined in one call. The seat
    // follows so that it covers the tops of the legs.
    fillStroke(cr, frame, wood, darker(wood, 0.55), w * 0.025);
    auto seat = [=](cairo_t* c) { roundedRect(c, w * 0.1, h * 0.54, w * 0.8, h * 0.14, w * 0.05); };
    glossy(cr, seat, colour > 0 ? pieceColor(colour) : lighter(wood, 0.1), w / 2, h * 0.6, w * 0.4,
           w * 0.025);
    if (colour > 0) {
        // The emblem is centred between the lower edge of the top rail at 0.18 h and the slat at
        // 0.3 h.
        drawEmblem(cr, colour, w / 2, h * 0.24, w * 0.11);
    }
}

// A top hat with a coloured band; colour 0 = rainbow band (the "any hat" goal).
void drawHat(cairo_t* cr, int colour, double w, double h) {
    const Rgb felt = rgb255(54, 48, 70);
    auto brim = [=](cairo_t* c) { ellipsePath(c, w / 2, h * 0.78, w * 0.44, h * 0.12); };
    // The brim goes first, so the crown's curved foot lies over it and the hat reads as one solid
    // shape.
    glossy(cr, brim, felt, w / 2, h * 0.78, w * 0.44, w * 0.03);
    auto crown = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.24, h * 0.78);
        cairo_line_to(c, w * 0.27, h * 0.16);
        cairo_curve_to(c, w * 0.4, h * 0.1, w * 0.6, h * 0.1, w * 0.73, h * 0.16);
        cairo_line_to(c, w * 0.76, h * 0.78);
        cairo_curve_to(c, w * 0.6, h * 0.84, w * 0.4, h * 0.84, w * 0.24, h * 0.78);
        cairo_close_path(c);
    };
    glossy(cr, crown, felt, w / 2, h * 0.45, w * 0.3, w * 0.03);
    cairo_save(cr);
    crown(cr);
    cairo_clip(cr);
    // The band is a plain rectangle across the whole frame; the crown clip gives it the hat's
    // slanted sides.
    cairo_rectangle(cr, 0, h * 0.56, w, h * 0.15);
    if (colour > 0) {
        setColor(cr, pieceColor(colour));
        cairo_fill(cr);
    } else {
        // Drops the full-width band rectangle, which would otherwise be filled along with the
        // first stripe.
        cairo_new_path(cr);
        for (int i = 0; i < 6; ++i) {
            // The stripes start at the crown's lower left corner, 0.24 w, and end at 0.24 + 6 *
            // 0.087 = 0.762 w, just past the lower right one at 0.76 w.
            cairo_rectangle(cr, w * 0.24 + i * w * 0.087, h * 0.56, w * 0.087, h * 0.15);
            setColor(cr, pieceColor(i + 1));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    if (colour > 0) {
        drawEmblem(cr, colour, w / 2, h * 0.4, w * 0.13);
    } else {
        sparkle(cr, w / 2, h * 0.38, w * 0.12, 0.95);
    }
}

}  // namespace

// This and the three functions below make the drawings callable from outside the unnamed
// namespace. They pass the colour on unchanged, so 0 selects the rainbow variant, or the plain
// wooden chair.
void drawMushroomArt(cairo_t* cr, int colour, double w, double h) {
    drawMushroom(cr, colour, w, h);
}
void drawIcedChocolateArt(cairo_t* cr, int colour, double w, double h) {
    drawIcedChocolate(cr, colour, w, h);
}
void drawChairArt(cairo_t* cr, int colour, double w, double h) {
    drawChair(cr, colour, w, h);
}
void drawHatArt(cairo_t* cr, int colour, double w, double h) {
    drawHat(cr, colour, w, h);
}

// Four obstacles in six colours plus the plain chair make 25 frames. The rainbow mushroom, icing
// and hat get no frame here, though the Art functions above can draw them.
void addColouredObstacleFrames(FrameList& out) {
    const int S = kPieceSize;
    for (int c = 1; c <= 6; ++c) {
        const std::string n = std::to_string(c);
        out.push_back({kCandy + "candy_7_" + n + ".png", S, S,
                       [=](cairo_t* cr, double w, double h) { drawMushroom(cr, c, w, h); }});
        out.push_back({kCandy + "candy_10_" + n + "_1.png", S, S,
                       [=](cairo_t* cr, double w, double h) { drawIcedChocolate(cr, c, w, h); }});
        out.push_back({kCandy + "candy_28_" + n + ".png", S, S,
                       [=](cairo_t* cr, double w, double h) { drawChair(cr, c, w, h); }});
        out.push_back({kCandy + "candy_32_" + n + "_0.png", S, S,
                       [=](cairo_t* cr, double w, double h) { drawHat(cr, c, w, h); }});
    }
    out.push_back({kCandy + "candy_28_0.png", S, S,
                   [](cairo_t* cr, double w, double h) { drawChair(cr, 0, w, h); }});
}

}  // namespace assetgen
