// The tutorial pointer, arrow, speech bubble and highlight ring.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Joined with a file name for each frame in addGuideFrames. Like other namespace-scope strings it
// is built during static initialisation, so addGuideFrames must not be called from another
// global's constructor.
const std::string kGuide = "images/plist/guide/";

void drawHand(cairo_t* cr, double w, double h) {
    // One closed outline in fractions of the frame, starting at the left side of the raised
    // finger. The finger is left of centre: on the 100 by 120 frame its tip is near (43, 5), so
    // that point, not the middle, is where the hand points.
    auto hand = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.36, h * 0.1);
        cairo_curve_to(c, w * 0.36, h * 0.02, w * 0.5, h * 0.02, w * 0.5, h * 0.1);
        cairo_line_to(c, w * 0.5, h * 0.42);
        cairo_curve_to(c, w * 0.52, h * 0.34, w * 0.64, h * 0.34, w * 0.64, h * 0.44);
        cairo_curve_to(c, w * 0.66, h * 0.38, w * 0.78, h * 0.38, w * 0.78, h * 0.48);
        cairo_curve_to(c, w * 0.8, h * 0.44, w * 0.9, h * 0.45, w * 0.9, h * 0.54);
        cairo_line_to(c, w * 0.88, h * 0.76);
        cairo_curve_to(c, w * 0.86, h * 0.9, w * 0.72, h * 0.96, w * 0.56, h * 0.96);
        cairo_curve_to(c, w * 0.4, h * 0.96, w * 0.3, h * 0.88, w * 0.22, h * 0.74);
        cairo_line_to(c, w * 0.1, h * 0.56);
        cairo_curve_to(c, w * 0.06, h * 0.48, w * 0.16, h * 0.42, w * 0.24, h * 0.5);
        cairo_line_to(c, w * 0.36, h * 0.62);
        cairo_close_path(c);
    };
    glossy(cr, hand, rgb255(255, 225, 195), w / 2, h / 2, w * 0.4, 3);
}

void drawArrow(cairo_t* cr, double w, double h) {
    // Points down, with its tip at (w / 2, 0.92h), which is (40, 73.6) on the 80 by 80 frame. The
    // shaft is 0.28w wide and the head 0.8w.
    auto arrow = [=](cairo_t* c) {
        cairo_move_to(c, w / 2, h * 0.92);
        cairo_line_to(c, w * 0.9, h * 0.5);
        cairo_line_to(c, w * 0.64, h * 0.5);
        cairo_line_to(c, w * 0.64, h * 0.08);
        cairo_line_to(c, w * 0.36, h * 0.08);
        cairo_line_to(c, w * 0.36, h * 0.5);
        cairo_line_to(c, w * 0.1, h * 0.5);
        cairo_close_path(c);
    };
    glossy(cr, arrow, rgb255(255, 200, 40), w / 2, h / 2, w * 0.4, 3);
}

void drawBubble(cairo_t* cr, double w, double h) {
    auto bubble = [=](cairo_t* c) {
        // Margins here are fixed lengths, not fractions, so h must stay well above 34. At h = 150
        // the body ends at y 120, the tail starts at 118 to overlap it by 2, and the tail's tip
        // reaches 146.
        roundedRect(c, 4, 4, w - 8, h - 34, 30);
        cairo_move_to(c, w * 0.2, h - 32);
        cairo_line_to(c, w * 0.16, h - 4);
        cairo_line_to(c, w * 0.32, h - 32);
        cairo_close_path(c);
    };
    fillStroke(cr, bubble, rgb255(255, 252, 240), rgb255(120, 70, 150), 4);
}

void drawRing(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w * 0.5, rgb255(255, 240, 150), 0.5);
    // Painted after the glow so the line stays crisp on top of it. At w = 140 the radius is 56 and
    // the line covers 53 to 59, well inside the frame's half width of 70.
    cairo_arc(cr, w / 2, h / 2, w * 0.4, 0, 2 * kPi);
    setColor(cr, rgb255(255, 230, 90));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

}  // namespace

void addGuideFrames(FrameList& out) {
    // An entry holds the file name, width, height and painter. Nothing is painted here; the
    // painter gets its size as w and h when it is called.
    out.push_back({kGuide + "guide_hand.png", 100, 120, drawHand});
    out.push_back({kGuide + "guide_arrow.png", 80, 80, drawArrow});
    out.push_back({kGuide + "guide_bubble.png", 420, 150, drawBubble});
    out.push_back({kGuide + "guide_ring.png", 140, 140, drawRing});
}

}  // namespace assetgen
