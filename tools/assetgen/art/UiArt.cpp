// Interface frames: the score bar and ticks the HUD code names, and the panels, buttons,
// icons and badges the screen and dialog layouts are built from.
#include <cmath>
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Put in front of each name by add in addUiFrames, so the calls there give bare file names.
const std::string kUi = "images/plist/ui/";

// Starting a new sub-path keeps cairo from drawing a line from the current point to the start of
// the arc. That lets several circles, or a circle and another shape, share one fill.
void circle(cairo_t* c, double x, double y, double r) {
    cairo_new_sub_path(c);
    cairo_arc(c, x, y, r, 0, 2 * kPi);
    cairo_close_path(c);
}

// A pill button with a darker lip below it, so it reads as pressable.
void drawPill(cairo_t* cr, double w, double h, Rgb c) {
    // The lip is drawn first and the face covers all but its lower edge. At h = 96 the lip spans y
    // 8 to 94 and the face 2 to 86, leaving 8 units visible. Each radius is half its box's height,
    // so the ends are half circles.
    roundedRect(cr, 2, 8, w - 4, h - 10, (h - 10) / 2);
    setColor(cr, darker(c, 0.45));
    cairo_fill(cr);
    glossyWide(
        cr, [=](cairo_t* p) { roundedRect(p, 2, 2, w - 4, h - 12, (h - 12) / 2); }, c, 2, 2, w - 4,
        h - 12, 3);
}

void drawRoundButton(cairo_t* cr, double w, double h, Rgb c) {
    // Radii come from the width and centres from the height, so the canvas should be square. At 80
    // the dark disc ends at y = 80 and the face at 75, which leaves a lip of 5. The face's centre
    // is one unit above the middle, and symbols put on the button are placed to suit.
    circle(cr, w / 2, h / 2 + 3, w / 2 - 3);
    setColor(cr, darker(c, 0.45));
    cairo_fill(cr);
    glossy(
        cr, [=](cairo_t* p) { circle(p, w / 2, h / 2 - 1, w / 2 - 4); }, c, w / 2, h / 2 - 1,
        w / 2 - 4, 3);
}

void drawBar(cairo_t* cr, double w, double h, bool fill) {
    if (fill) {
        // The outline is kept as a function because it is needed twice: for the glossy body and
        // then as the clip for the stripes.
        auto p = [=](cairo_t* c) { roundedRect(c, 1, 1, w - 2, h - 2, (h - 2) / 2); };
        glossyWide(cr, p, rgb255(255, 196, 40), 1, 1, w - 2, h - 2, 2);
        cairo_save(cr);
        p(cr);
        cairo_clip(cr);
        // Stripes are 12 wide on a pitch of 24 and lean left by h. Their lower ends are shifted by
        // that much, so the loop runs to w + h rather than w to fill the right end. At 420 x 30 it
        // stops after i = 18.
        for (int i = 0; i * 24 < w + h; ++i) {
            cairo_move_to(cr, i * 24, 0);
            cairo_line_to(cr, i * 24 + 12, 0);
            cairo_line_to(cr, i * 24 + 12 - h, h);
            cairo_line_to(cr, i * 24 - h, h);
            cairo_close_path(cr);
        }
        setColor(cr, kWhite, 0.18);
        cairo_fill(cr);
        // Drops the clip along with the stripe colour, so later drawing is not confined to the
        // bar.
        cairo_restore(cr);
    } else {
        roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
        setColor(cr, rgb255(60, 30, 80), 0.85);
        // Preserving the path lets the same outline be stroked below without building it again.
        cairo_fill_preserve(cr);
        setColor(cr, rgb255(255, 240, 220));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// Corner radii and margins are fixed numbers rather than shares of the size, so the normal and the
// tall panel get the same border.
void drawPanel(cairo_t* cr, double w, double h) {
    roundedRect(cr, 4, 10, w - 8, h - 14, 44);
    setColor(cr, kBlack, 0.35);
    cairo_fill(cr);
    // The same box as the shadow, 6 units higher, so the shadow shows only along the bottom.
    roundedRect(cr, 4, 4, w - 8, h - 14, 44);
    setColor(cr, rgb255(140, 80, 200));
    cairo_fill(cr);
    // The light sheet is inset by 14 from the purple body on all four sides: the body ends at h -
    // 10 and the sheet at 18 + h - 42 = h - 24. The gradient below runs over exactly this span, so
    // change them together.
    roundedRect(cr, 18, 18, w - 36, h - 42, 32);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 18, 0, h - 24);
    addStop(g, 0, rgb255(255, 248, 236));
    addStop(g, 1, rgb255(250, 226, 200));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A faint pattern of dots, like sugar on icing.
    for (int y = 40; y < h - 40; y += 36) {
        // Every other row moves right by half the pitch. y = 40 gives 40 / 36 = 1, which is odd,
        // so the row starts at 58; y = 76 gives 2 and starts at 40. This alternates only while the
        // divisor equals the row step of 36.
        for (int x = 40 + (y / 36 % 2) * 18; x < w - 40; x += 36) {
            circle(cr, x, y, 3);
            setColor(cr, rgb255(240, 200, 170), 0.5);
            cairo_fill(cr);
        }
    }
}

void drawRibbon(cairo_t* cr, double w, double h) {
    const Rgb c = rgb255(235, 60, 110);
    // s is -1 for the left tail and 1 for the right one. Subtracting s times a length always moves
    // inwards, so one set of points serves both sides. At the left, x = 0 leads to 0.16 w; at the
    // right, w leads to 0.84 w.
    for (int s = -1; s <= 1; s += 2) {
        auto tail = [=](cairo_t* p) {
            double x = s < 0 ? 0 : w;
            cairo_move_to(p, x, h * 0.3);
            cairo_line_to(p, x - s * w * 0.16, h * 0.3);
            cairo_line_to(p, x - s * w * 0.16, h * 0.95);
            cairo_line_to(p, x, h * 0.95);
            // This point lies inside the tail's outer edge and cuts the swallowtail notch.
            cairo_line_to(p, x - s * w * 0.06, h * 0.62);
            cairo_close_path(p);
        };
        fillStroke(cr, tail, darker(c, 0.25), darker(c, 0.6), 3);
    }
    // Drawn after the tails so that it covers their inner upper parts. It starts at 0.08 w while
    // the tails reach in to 0.16 w, so no gap opens between them.
    glossyWide(
        cr, [=](cairo_t* p) { roundedRect(p, w * 0.08, h * 0.1, w * 0.84, h * 0.68, h * 0.2); }, c,
        w * 0.08, h * 0.1, w * 0.84, h * 0.68, 3);
}

void drawSpeaker(cairo_t* cr, double w, double h, bool on) {
    auto body = [=](cairo_t* p) {
        cairo_move_to(p, w * 0.18, h * 0.38);
        cairo_line_to(p, w * 0.34, h * 0.38);
        cairo_line_to(p, w * 0.54, h * 0.2);
        cairo_line_to(p, w * 0.54, h * 0.8);
        cairo_line_to(p, w * 0.34, h * 0.62);
        cairo_line_to(p, w * 0.18, h * 0.62);
        cairo_close_path(p);
    };
    fillStroke(cr, body, kWhite, rgb255(60, 40, 90), 3);
    cairo_save(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        // Both waves are centred on the wide end of the cone and open to the right, about 46
        // degrees up and down. Each is stroked on its own, because two arcs in one path would be
        // joined by a line.
        cairo_arc(cr, w * 0.54, h * 0.5, w * 0.14, -0.8, 0.8);
        cairo_stroke(cr);
        cairo_arc(cr, w * 0.54, h * 0.5, w * 0.26, -0.8, 0.8);
        cairo_stroke(cr);
    } else {
        // The two bars are separate sub-paths drawn with one stroke. The source colour counts when
        // the stroke is made, so setting red after the path still replaces the white.
        cairo_move_to(cr, w * 0.64, h * 0.36);
        cairo_line_to(cr, w * 0.84, h * 0.64);
        cairo_move_to(cr, w * 0.84, h * 0.36);
        cairo_line_to(cr, w * 0.64, h * 0.64);
        setColor(cr, rgb255(255, 80, 80));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawNote(cairo_t* cr, double w, double h, bool on) {
    cairo_save(cr);
    setColor(cr, kWhite);
    // Both heads go into one path, which works because circle starts a new sub-path each time.
    circle(cr, w * 0.34, h * 0.68, w * 0.1);
    circle(cr, w * 0.66, h * 0.6, w * 0.1);
    cairo_fill(cr);
    cairo_set_line_width(cr, 5);
    // One open line makes the left stem, the slanted beam and the right stem. The stems stand at
    // 0.42 w and 0.74 w, just inside the right edges of the heads at 0.44 w and 0.76 w, so they
    // join without a gap.
    cairo_move_to(cr, w * 0.42, h * 0.68);
    cairo_line_to(cr, w * 0.42, h * 0.26);
    cairo_line_to(cr, w * 0.74, h * 0.18);
    cairo_line_to(cr, w * 0.74, h * 0.6);
    cairo_stroke(cr);
    // The red slash comes last so that it lies over the note.
    if (!on) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 7);
        cairo_move_to(cr, w * 0.2, h * 0.2);
        cairo_line_to(cr, w * 0.8, h * 0.8);
        setColor(cr, rgb255(255, 80, 80));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawGear(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_new_path(cr);
    // Sixteen arcs of 22.5 degrees alternate between the full radius and 0.78 of it, giving eight
    // teeth. cairo_arc joins each arc to the end of the previous one with a straight line, and
    // those lines form the sides of the teeth.
    for (int i = 0; i < 16; ++i) {
        double a0 = i * kPi / 8;
        double rr = i % 2 == 0 ? r : r * 0.78;
        cairo_arc(cr, cx, cy, rr, a0 - kPi / 16, a0 + kPi / 16);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The hub runs against the direction of the outer edge. Under cairo's default winding rule the
    // two cancel inside it, leaving a hole through which the button shows. A plain cairo_arc here
    // would fill the hub.
    cairo_arc_negative(cr, cx, cy, r * 0.35, 2 * kPi, 0);
    setColor(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawHome(cairo_t* cr, double w, double h) {
    auto house = [=](cairo_t* p) {
        cairo_move_to(p, w * 0.5, h * 0.22);
        cairo_line_to(p, w * 0.8, h * 0.48);
        cairo_line_to(p, w * 0.72, h * 0.48);
        cairo_line_to(p, w * 0.72, h * 0.74);
        cairo_line_to(p, w * 0.28, h * 0.74);
        cairo_line_to(p, w * 0.28, h * 0.48);
        cairo_line_to(p, w * 0.2, h * 0.48);
        cairo_close_path(p);
    };
    fillStroke(cr, house, kWhite, rgb255(40, 90, 40), 3);
    // The door ends at 0.74 h, level with the foot of the walls. It is painted over the white
    // house in a green of its own.
    roundedRect(cr, w * 0.44, h * 0.56, w * 0.12, h * 0.18, 2);
    setColor(cr, rgb255(60, 150, 60));
    cairo_fill(cr);
}

void drawReplay(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // The arc covers 1.75 pi, or 315 degrees, and leaves a gap of 45 degrees near the top.
    cairo_arc(cr, w / 2, h / 2, w * 0.22, -kPi * 0.3, kPi * 1.45);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, w * 0.08);
    cairo_stroke(cr);
    // The same angle at which the arc starts, so the arrowhead sits on that end; change both
    // together. At 104 the point is about (65, 34).
    double a = -kPi * 0.3;
    double x = w / 2 + std::cos(a) * w * 0.22;
    double y = h / 2 + std::sin(a) * w * 0.22;
    cairo_move_to(cr, x - w * 0.1, y - w * 0.06);
    cairo_line_to(cr, x + w * 0.1, y - w * 0.1);
    cairo_line_to(cr, x + w * 0.04, y + w * 0.1);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawPauseBars(cairo_t* cr, double w, double h) {
    // The bars run from 0.32 to 0.44 and from 0.56 to 0.68 of the width, mirrored about the
    // middle. Their vertical centre is 0.49 h, close to that of the raised button face.
    roundedRect(cr, w * 0.32, h * 0.28, w * 0.12, h * 0.42, 3);
    roundedRect(cr, w * 0.56, h * 0.28, w * 0.12, h * 0.42, 3);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

void drawVideo(cairo_t* cr, double w, double h) {
    glossyWide(
        cr, [=](cairo_t* p) { roundedRect(p, 2, 2, w - 4, h - 4, 10); }, rgb255(230, 60, 60), 2, 2,
        w - 4, h - 4, 2);
    cairo_move_to(cr, w * 0.4, h * 0.28);
    cairo_line_to(cr, w * 0.68, h * 0.5);
    cairo_line_to(cr, w * 0.4, h * 0.72);
    cairo_close_path(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

void drawLevelButton(cairo_t* cr, double w, double h, int state) {
    // 0 open, 1 locked, 2 the newest open level.
    const Rgb c = state == 1   ? rgb255(150, 140, 160)
                  : state == 2 ? rgb255(255, 160, 40)
                               : rgb255(90, 170, 250);
    // The dark disc sits 4 units lower than the face. At 96 it ends at y = 96 and the face at 91,
    // so a lip of 5 shows.
    circle(cr, w / 2, h / 2 + 4, w / 2 - 4);
    setColor(cr, darker(c, 0.5));
    cairo_fill(cr);
    glossy(
        cr, [=](cairo_t* p) { circle(p, w / 2, h / 2, w / 2 - 5); }, c, w / 2, h / 2, w / 2 - 5, 3);
    circle(cr, w / 2, h / 2, w / 2 - 14);
    setColor(cr, kWhite, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The padlock is drawn last, over the face and its white ring.
    if (state == 1) {
        drawPadlock(cr, w / 2, h * 0.44, w * 0.42);
    }
}

void drawMapMarker(cairo_t* cr, double w, double h) {
    auto pin = [=](cairo_t* p) {
        // The outline starts at the tip, climbs the left side, goes over the round top and comes
        // down the right. The curves meet the arc at 0.06 w and 0.94 w, which are the arc's own
        // ends, 0.5 w less and plus 0.44 w. Changing the arc's radius means moving those curve
        // ends too.
        cairo_move_to(p, w / 2, h * 0.96);
        cairo_curve_to(p, w * 0.2, h * 0.6, w * 0.06, h * 0.44, w * 0.06, h * 0.36);
        cairo_arc(p, w / 2, h * 0.36, w * 0.44, kPi, 2 * kPi);
        cairo_curve_to(p, w * 0.94, h * 0.44, w * 0.8, h * 0.6, w / 2, h * 0.96);
        cairo_close_path(p);
    };
    glossy(cr, pin, rgb255(240, 60, 90), w / 2, h * 0.4, w * 0.44, 3);
    circle(cr, w / 2, h * 0.36, w * 0.28);
    setColor(cr, kWhite);
    cairo_fill(cr);
    // The radius of 0.2 w stays within the white disc of 0.28 w, so a white margin remains around
    // the piece.
    drawColourPiece(cr, 1, w / 2, h * 0.36, w * 0.2);
}

void drawCoinPack(cairo_t* cr, double w, double h, int size) {
    // The small pack uses only the first three places of the table, and any other size uses all
    // seven.
    const int n = size == 1 ? 3 : 7;
    const double pos[7][2] = {{0.35, 0.62}, {0.65, 0.62}, {0.5, 0.4}, {0.2, 0.7},
                              {0.8, 0.7},   {0.35, 0.3},  {0.65, 0.3}};
    // Counts down so that the first places in the table are painted last and lie in front.
    for (int i = n - 1; i >= 0; --i) {
        drawCoin(cr, w * pos[i][0], h * pos[i][1], w * 0.16);
    }
    if (size == 2) {
        sparkle(cr, w * 0.85, h * 0.2, w * 0.1, 1.0);
    }
}

}  // namespace

void addUiFrames(FrameList& out) {
    // Captures by reference, which is fine as it is used only during this call. The stored entries
    // keep just the drawing function, and the ones passed below hold no references to locals.
    auto add = [&](const std::string& n, int w, int h, DrawFn f) {
        out.push_back({kUi + n, w, h, std::move(f)});
    };
    // The fill is 12 narrower and 10 lower than the frame below it, so centred in that frame it
    // leaves 6 units at each side and 5 above and below.
    add("ui_star_down1.png", 420, 30,
        [](cairo_t* cr, double w, double h) { drawBar(cr, w, h, true); });
    add("ui_star_down0.png", 432, 40,
        [](cairo_t* cr, double w, double h) { drawBar(cr, w, h, false); });
    add("ui_win_tick.png", 64, 64,
        [](cairo_t* cr, double w, double h) { drawTick(cr, w / 2, h / 2, w * 0.46); });
    add("ui_lose_tick.png", 64, 64,
        [](cairo_t* cr, double w, double h) { drawCrossMark(cr, w / 2, h / 2, w * 0.46); });
    add("ui_dialog_panel.png", 600, 680, drawPanel);
    add("ui_dialog_panel_tall.png", 640, 1120, drawPanel);
    add("ui_dialog_ribbon.png", 540, 120, drawRibbon);
    add("ui_btn_green.png", 260, 96,
        [](cairo_t* cr, double w, double h) { drawPill(cr, w, h, rgb255(70, 200, 70)); });
    add("ui_btn_orange.png", 260, 96,
        [](cairo_t* cr, double w, double h) { drawPill(cr, w, h, rgb255(255, 150, 30)); });
    add("ui_btn_blue.png", 260, 96,
        [](cairo_t* cr, double w, double h) { drawPill(cr, w, h, rgb255(50, 140, 240)); });
    // The cross is centred at 0.48 h, or 38.4 of 80, to sit on the raised face, whose centre is at
    // 39, and not on the middle of the canvas.
    add("ui_btn_close.png", 80, 80, [](cairo_t* cr, double w, double h) {
        drawRoundButton(cr, w, h, rgb255(235, 60, 70));
        cairo_save(cr);
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w * 0.34, h * 0.32);
        cairo_line_to(cr, w * 0.66, h * 0.64);
        cairo_move_to(cr, w * 0.66, h * 0.32);
        cairo_line_to(cr, w * 0.34, h * 0.64);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
    add("ui_btn_pause.png", 80, 80, [](cairo_t* cr, double w, double h) {
        drawRoundButton(cr, w, h, rgb255(255, 160, 40));
        drawPauseBars(cr, w, h);
    });
    // The gear is given the face's own centre, one unit above the middle.
    add("ui_btn_setting.png", 80, 80, [](cairo_t* cr, double w, double h) {
        drawRoundButton(cr, w, h, rgb255(120, 100, 220));
        drawGear(cr, w / 2, h / 2 - 1, w * 0.26);
    });
    add("ui_btn_home.png", 104, 104, [](cairo_t* cr, double w, double h) {
        drawRoundButton(cr, w, h, rgb255(70, 190, 70));
        drawHome(cr, w, h);
    });
    add("ui_btn_replay.png", 104, 104, [](cairo_t* cr, double w, double h) {
        drawRoundButton(cr, w, h, rgb255(50, 140, 240));
        drawReplay(cr, w, h);
    });
    // The on and off versions differ in both the button's colour and the symbol. The same pair of
    // colours is used for the sound buttons.
    add("ui_btn_music_on.png", 104, 104, [](cairo_t* cr, double w, double h) {
        drawRoundButton(cr, w, h, rgb255(255, 150, 30));
        drawNote(cr, w, h, true);
    });
    add("ui_btn_music_off.png", 104, 104, [](cairo_t* cr, double w, double h) {
        drawRoundButton(cr, w, h, rgb255(150, 140, 160));
        drawNote(cr, w, h, false);
    });
    add("ui_btn_sound_on.png", 104, 104, [](cairo_t* cr, double w, double h) {
        drawRoundButton(cr, w, h, rgb255(255, 150, 30));
        drawSpeaker(cr, w, h, true);
    });
    add("ui_btn_sound_off.png", 104, 104, [](cairo_t* cr, double w, double h) {
        drawRoundButton(cr, w, h, rgb255(150, 140, 160));
        drawSpeaker(cr, w, h, false);
    });
    add("ui_icon_video.png", 72, 52, drawVideo);
    add("ui_coin.png", 56, 56,
        [](cairo_t* cr, double w, double h) { drawCoin(cr, w / 2, h / 2, w * 0.44); });
    // The capsule starts at x = 20, while the coin spans 4 to 56 and is drawn last, so it overlaps
    // the capsule's left end.
    add("ui_coin_bar.png", 220, 64, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 20, 8, w - 24, h - 16, (h - 16) / 2);
        setColor(cr, rgb255(60, 30, 80), 0.85);
        cairo_fill_preserve(cr);
        setColor(cr, rgb255(255, 220, 120));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        drawCoin(cr, 30, h / 2, 26);
    });
    // As on the close button, the symbol is centred at 0.48 h to match the raised face.
    add("ui_plus.png", 48, 48, [](cairo_t* cr, double w, double h) {
        drawRoundButton(cr, w, h, rgb255(70, 200, 70));
        cairo_save(cr);
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, w / 2, h * 0.28);
        cairo_line_to(cr, w / 2, h * 0.68);
        cairo_move_to(cr, w * 0.3, h * 0.48);
        cairo_line_to(cr, w * 0.7, h * 0.48);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
    // The big and small stars use the same share of the width, giving radii of 55.2 at 120 and
    // 18.4 at 40.
    add("ui_star_big.png", 120, 120,
        [](cairo_t* cr, double w, double h) { drawStar(cr, w / 2, h / 2, w * 0.46, true); });
    add("ui_star_big_empty.png", 120, 120,
        [](cairo_t* cr, double w, double h) { drawStar(cr, w / 2, h / 2, w * 0.46, false); });
    add("ui_star_small.png", 40, 40,
        [](cairo_t* cr, double w, double h) { drawStar(cr, w / 2, h / 2, w * 0.46, true); });
    add("ui_star_small_empty.png", 40, 40,
        [](cairo_t* cr, double w, double h) { drawStar(cr, w / 2, h / 2, w * 0.46, false); });
    // The box starts outside the canvas, so its top corners are cut away and only a small curve of
    // the bottom ones shows, reaching in to x = 8 for the darker layer. That layer ends at h - 6
    // and the lighter one at h - 16, which leaves a strip 10 high along the bottom.
    add("ui_top_bar.png", 768, 190, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, -40, -40, w + 80, h + 34, 48);
        setColor(cr, rgb255(110, 60, 170));
        cairo_fill(cr);
        roundedRect(cr, -40, -40, w + 80, h + 24, 44);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        addStop(g, 0, rgb255(170, 110, 230));
        addStop(g, 1, rgb255(130, 70, 200));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    add("ui_moves_bg.png", 140, 110, [](cairo_t* cr, double w, double h) {
        glossyWide(
            cr, [=](cairo_t* p) { roundedRect(p, 4, 4, w - 8, h - 8, 26); }, rgb255(250, 120, 170),
            4, 4, w - 8, h - 8, 3);
    });
    add("ui_target_bg.png", 470, 120, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 3, 3, w - 6, h - 6, 30);
        setColor(cr, rgb255(60, 30, 90), 0.6);
        cairo_fill_preserve(cr);
        setColor(cr, rgb255(255, 240, 220), 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    add("ui_level_btn.png", 96, 96,
        [](cairo_t* cr, double w, double h) { drawLevelButton(cr, w, h, 0); });
    add("ui_level_btn_locked.png", 96, 96,
        [](cairo_t* cr, double w, double h) { drawLevelButton(cr, w, h, 1); });
    add("ui_level_btn_current.png", 96, 96,
        [](cairo_t* cr, double w, double h) { drawLevelButton(cr, w, h, 2); });
    add("ui_mark_toplevel.png", 76, 92, drawMapMarker);
    // addTitleFrames looks up this frame, ui_loading_fill.png and ui_btn_green.png by full name.
    // Renaming one here makes it return false unless its list is changed too.
    add("ui_loading_back.png", 440, 40,
        [](cairo_t* cr, double w, double h) { drawBar(cr, w, h, false); });
    // Again 12 smaller than its frame in both directions, so it leaves an even margin of 6 when
    // centred.
    add("ui_loading_fill.png", 428, 28,
        [](cairo_t* cr, double w, double h) { drawBar(cr, w, h, true); });
    add("ui_coinpack_1.png", 150, 120,
        [](cairo_t* cr, double w, double h) { drawCoinPack(cr, w, h, 1); });
    add("ui_coinpack_2.png", 150, 120,
        [](cairo_t* cr, double w, double h) { drawCoinPack(cr, w, h, 2); });
    add("ui_badge_num.png", 52, 52, [](cairo_t* cr, double w, double h) {
        glossy(
            cr, [=](cairo_t* p) { circle(p, w / 2, h / 2, w * 0.44); }, rgb255(235, 50, 70), w / 2,
            h / 2, w * 0.44, 3);
    });
    add("ui_heart.png", 90, 80, [](cairo_t* cr, double w, double h) {
        glossy(
            cr, [=](cairo_t* p) { heartPath(p, w / 2, h / 2, w * 0.44); }, rgb255(240, 60, 90),
            w / 2, h / 2, w * 0.44, 3);
    });
    // The advertisement's place: the Java part draws over these boxes, and the native panel
    // code measures them, so each picture has the exact size of its box.
    add("ui_native_bg.png", 600, 440, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 2, 2, w - 4, h - 4, 24);
        setColor(cr, rgb255(255, 255, 255), 0.92);
        cairo_fill_preserve(cr);
        setColor(cr, rgb255(200, 170, 220));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    add("ui_native_main.png", 560, 250, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 0, 0, w, h, 14);
        setColor(cr, rgb255(226, 222, 236));
        cairo_fill(cr);
        // A picture sign: hills under a sun.
        cairo_move_to(cr, w * 0.3, h * 0.75);
        // One outline carries both hills, with peaks at 0.45 w and 0.63 w and a dip at 0.57 w
        // between them.
        cairo_line_to(cr, w * 0.45, h * 0.4);
        cairo_line_to(cr, w * 0.57, h * 0.62);
        cairo_line_to(cr, w * 0.63, h * 0.52);
        cairo_line_to(cr, w * 0.72, h * 0.75);
        cairo_close_path(cr);
        setColor(cr, rgb255(190, 182, 210));
        cairo_fill(cr);
        // The sun takes the hills' colour, as the source is still set from the fill above.
        circle(cr, w * 0.66, h * 0.3, h * 0.08);
        cairo_fill(cr);
    });
    add("ui_native_icon.png", 100, 100, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 2, 2, w - 4, h - 4, 18);
        setColor(cr, rgb255(210, 204, 226));
        cairo_fill(cr);
    });
    add("ui_native_adchoice.png", 36, 36, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w * 0.42);
        setColor(cr, rgb255(120, 170, 220));
        cairo_fill(cr);
        // The bar and the dot above it form a letter i. They are separate sub-paths of one path,
        // filled together in white.
        cairo_rectangle(cr, w * 0.45, h * 0.42, w * 0.1, h * 0.34);
        circle(cr, w / 2, h * 0.3, w * 0.07);
        setColor(cr, kWhite);
        cairo_fill(cr);
    });
    add("ui_native_action.png", 180, 64,
        [](cairo_t* cr, double w, double h) { drawPill(cr, w, h, rgb255(50, 140, 240)); });
    add("ui_placeholder.png", 64, 64, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 0, 0, w, h, 8);
        setColor(cr, kWhite);
        cairo_fill(cr);
    });
}

}  // namespace assetgen
