// The seven hint cards of the loading scene, each a picture of the rule next to its words.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Paint.h"
#include "tools/assetgen/core/Fonts.h"

namespace assetgen {

namespace {

// Holds bare pointers, so the text must outlive every copy of the struct. String literals do,
// which is what lets addHintPictures store a copy in its painter.
struct Hint {
    const char* line1;
    const char* line2;
    int picture;
};

// The position decides the file: entry 0 becomes loading_1.png and entry 6 loading_7.png. The last
// number picks the case in drawHintPicture.
const Hint kHints[7] = {
    {"Tap two or more touching", "pieces of one colour.", 0},
    {"Blast 5 or 6 at once", "to make a rocket.", 1},
    {"Blast 7 to 9 at once", "to make a bomb.", 2},
    {"Blast 10 or more for a", "rainbow ball!", 3},
    {"Tap specials side by side", "to combine them.", 4},
    {"Stuck? A booster clears", "the way.", 5},
    {"Meet every goal before", "the moves run out.", 6},
};

void drawHintPicture(cairo_t* cr, int picture, double cx, double cy) {
    switch (picture) {
        case 0:
            drawColourPiece(cr, 1, cx - 30, cy, 30);
            drawColourPiece(cr, 1, cx + 30, cy, 30);
            break;
        case 1:
            drawRocket(cr, cx, cy, 110, true);
            break;
        case 2:
            // Lowered by 8 because the spark rises higher than the body hangs down: with r = 46
            // the spark's centre is about 52 above the bomb's centre, the body's edge about 38
            // below it.
            drawBomb(cr, cx, cy + 8, 46);
            break;
        case 3:
            rainbowDisc(cr, cx, cy, 48);
            sparkle(cr, cx, cy, 30, 1);
            break;
        case 4:
            drawRocket(cr, cx - 28, cy, 80, false);
            drawBomb(cr, cx + 30, cy + 10, 30);
            break;
        case 5:
            drawFork(cr, cx, cy, 100);
            break;
        // Picture 6 lands here, and so would a number without a case, so a new picture needs its
        // own case above.
        default:
            drawStar(cr, cx, cy, 48, true);
            break;
    }
}

void drawHintCard(cairo_t* cr, double w, double h, const Hint& hint) {
    // The shadow goes first and sits lower than the card: at h = 190 it spans y 10 to 186 and the
    // card 6 to 180, leaving a dark strip under the card.
    roundedRect(cr, 6, 10, w - 12, h - 14, 36);
    setColor(cr, kBlack, 0.3);
    cairo_fill(cr);
    glossyWide(
        cr, [=](cairo_t* c) { roundedRect(c, 6, 6, w - 12, h - 16, 36); }, rgb255(255, 246, 230), 6,
        6, w - 12, h - 16, 4);
    drawHintPicture(cr, hint.picture, 100, h / 2 - 4);
    // Middle of the text area, which runs from x 200, right of the picture, to w - 20. At w = 620
    // that is 200 to 600, so 400.
    const double textX = 200 + (w - 220) / 2;
    // Both lines share the smaller of the two fitted sizes, so the longer line decides and the
    // pair looks even. The width limit of w - 230 is 10 less than the area.
    double size = std::min(fitTextSize(cr, hint.line1, 34, w - 230),
                           fitTextSize(cr, hint.line2, 34, w - 230));
    drawText(cr, hint.line1, textX, h * 0.44, size, rgb255(120, 60, 170), kWhite, 0);
    // The second line follows the chosen size: at size 34 and h = 190 the lines are at y 83.6 and
    // 126.1.
    drawText(cr, hint.line2, textX, h * 0.44 + size * 1.25, size, rgb255(120, 60, 170), kWhite, 0);
}

}  // namespace

void addHintPictures(PictureList& out) {
    for (int k = 1; k <= 7; ++k) {
        // A copy made per turn and captured by value, so the painter still has its own hint after
        // the loop has ended.
        const Hint hint = kHints[k - 1];
        out.push_back({"images/loading/loading_" + std::to_string(k) + ".png", 620, 190,
                       [=](cairo_t* cr, double w, double h) { drawHintCard(cr, w, h, hint); }});
    }
}

}  // namespace assetgen
