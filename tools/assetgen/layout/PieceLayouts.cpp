// Pieces that show an animated layout instead of a plain frame: the specials, the coloured
// obstacles with a life of their own, the time bombs with their counter, the makers and the
// markers. Every one plays "animation0", in a loop (the frozen piece plays it once as it
// spreads). The piece stand-in is 110 points wide and the layout sits at its centre, so the
// art is drawn at scale 1 around (0, 0).
#include <string>

#include "tools/assetgen/layout/EffectKit.h"
#include "tools/assetgen/layout/LayoutModules.h"

namespace assetgen {

namespace {

// How a piece moves while it waits on the board.
enum class Idle {
    Breathe,  // slow swell
    Wobble,   // sway around its centre
    Squash,   // squash and stretch on its feet
    Rock,     // rocks on its feet
    Bob,      // floats up and down
    ShiverX,  // trembles sideways, a rocket ready to go
    ShiverY,
    Tick,   // a ticking shake, a time bomb
    Hop,    // small hops
    Spin,   // turns round slowly
    Work,   // a maker at work: a short tremble, then rest
    Hover,  // the map marker above its level button
};

struct PieceLook {
    std::string file;
    std::string frame;
    Idle idle = Idle::Breathe;
    bool special = false;  // has the "blue_right" combine light
    bool timer = false;    // time bomb counter "txt_timer"
    int twinkles = 0;
    int flameColour = 0;  // a flickering light at the top (candle, bomb fuse), colour 6 orange
    double flameX = 0, flameY = 0;
};

const std::string kCandy = "images/plist/candy/";
const std::string kCandy2 = "images/plist/candy2/";
const std::string kAni = "images/plist/candy_ani/";
const std::string kGoal = "images/plist/goal/";

constexpr int kLoop = 120;
// Feet of a piece standing on the cell: the sprite is anchored near its bottom edge.
constexpr double kFeetAnchor = 0.1;
constexpr double kFeetY = -44;

void addIdle(LNode& body, Timeline& tl, Idle idle) {
    const std::string b = "body";
    switch (idle) {
        case Idle::Breathe:
            pulse(tl.track(b, "scale"), 0, kLoop, 1.0, 1.05);
            break;
        case Idle::Wobble:
            pulse2(tl.track(b, "scale"), 0, kLoop / 2, 1, 1, 0.96, 1.05);
            tl.track(b, "scale").key(kLoop, 1, 1);
            tl.track(b, "rotation")
                .key(0, 0, "sineInOut")
                .key(30, -5, "sineInOut")
                .key(90, 5, "sineInOut")
                .key(kLoop, 0);
            break;
        case Idle::Squash:
            body.anchor(0.5, kFeetAnchor).at(0, kFeetY);
            tl.track(b, "scale")
                .key(0, 1, 1, "sineInOut")
                .key(20, 1.08, 0.92, "sineInOut")
                .key(40, 0.96, 1.06, "sineInOut")
                .key(60, 1, 1)
                .key(kLoop, 1, 1);
            break;
        case Idle::Rock:
            body.anchor(0.5, kFeetAnchor).at(0, kFeetY);
            tl.track(b, "rotation")
                .key(0, 0, "sineInOut")
                .key(30, -3, "sineInOut")
                .key(90, 3, "sineInOut")
                .key(kLoop, 0);
            break;
        case Idle::Bob:
            pulse2(tl.track(b, "position"), 0, kLoop, 0, -3, 0, 4);
            tl.track(b, "rotation")
                .key(0, 0, "sineInOut")
                .key(30, 5, "sineInOut")
                .key(90, -5, "sineInOut")
                .key(kLoop, 0);
            break;
        case Idle::ShiverX:
        case Idle::ShiverY: {
            KeyTrack& pos = tl.track(b, "position");
            const bool x = idle == Idle::ShiverX;
            for (int f = 0; f < kLoop; f += 6) {
                const double d = (f / 6) % 2 == 0 ? -2.5 : 2.5;
                pos.key(f, x ? d : 0, x ? 0 : d, "sineInOut");
            }
            pos.key(kLoop, x ? -2.5 : 0, x ? 0 : -2.5);
            pulse(tl.track(b, "scale"), 0, kLoop / 2, 1.0, 1.04);
            tl.track(b, "scale").key(kLoop, 1.0);
            break;
        }
        case Idle::Tick: {
            KeyTrack& rot = tl.track(b, "rotation");
            for (int beat = 0; beat < kLoop; beat += 30) {
                rot.key(beat, 0).key(beat + 3, -5).key(beat + 6, 5).key(beat + 9, 0);
            }
            rot.key(kLoop, 0);
            KeyTrack& sc = tl.track(b, "scale");
            for (int beat = 0; beat < kLoop; beat += 30) {
                sc.key(beat, 1.0, "quadOut").key(beat + 5, 1.06, "quadIn").key(beat + 14, 1.0);
            }
            sc.key(kLoop, 1.0);
            break;
        }
        case Idle::Hop:
            body.anchor(0.5, kFeetAnchor).at(0, kFeetY);
            tl.track(b, "position")
                .key(0, 0, kFeetY, "quadOut")
                .key(10, 0, kFeetY + 8, "quadIn")
                .key(20, 0, kFeetY, "quadOut")
                .key(28, 0, kFeetY + 4, "quadIn")
                .key(36, 0, kFeetY)
                .key(kLoop, 0, kFeetY);
            tl.track(b, "scale")
                .key(0, 1.06, 0.94, "quadOut")
                .key(10, 0.97, 1.04, "quadIn")
                .key(20, 1.05, 0.95, "quadOut")
                .key(36, 1, 1)
                .key(kLoop - 6, 1, 1, "quadIn")
                .key(kLoop, 1.06, 0.94);
            break;
        case Idle::Spin:
            tl.track(b, "rotation").key(0, 0).key(kLoop * 2, 360);
            pulse(tl.track(b, "scale"), 0, kLoop, 1.0, 1.04);
            tl.track(b, "scale").key(kLoop * 2, 1.0);
            break;
        case Idle::Work: {
            KeyTrack& rot = tl.track(b, "rotation");
            rot.key(0, 0);
            for (int f = 4; f <= 28; f += 4) {
                rot.key(f, (f / 4) % 2 == 0 ? 3 : -3);
            }
            rot.key(32, 0).key(kLoop, 0);
            tl.track(b, "scale")
                .key(0, 1.0, "quadOut")
                .key(8, 1.06, "sineInOut")
                .key(32, 1.0)
                .key(kLoop, 1.0);
            break;
        }
        case Idle::Hover:
            body.at(0, 46);
            pulse2(tl.track(b, "position"), 0, kLoop / 2, 0, 46, 0, 58, "sineInOut");
            tl.track(b, "position").key(kLoop, 0, 46);
            pulse2(tl.track("shadow", "scale"), 0, kLoop / 2, 0.5, 0.2, 0.36, 0.14);
            tl.track("shadow", "scale").key(kLoop, 0.5, 0.2);
            break;
    }
}

LayoutFile pieceLayout(const PieceLook& look) {
    const std::string stem = look.file.substr(0, look.file.size() - 4);
    LayoutFile f{"effect/" + look.file, "animated piece, played as animation0", LNode::node(stem),
                 Timeline()};
    Timeline& tl = f.timeline;
    Rng rng(seedFor(look.file));

    if (look.special) {
        // The light of a special that can combine; the piece shows or hides it.
        LNode glow = LNode::sprite("blue_right", ImageRef::frame(kAni + "candy_combine_glow.png"));
        glow.additive().z(-1).hidden();
        f.root.add(std::move(glow));
        pulse(tl.track("blue_right", "scale"), 0, kLoop / 2, 1.1, 1.3);
        tl.track("blue_right", "scale").key(kLoop, 1.1);
        pulse(tl.track("blue_right", "opacity"), 0, kLoop / 2, 255, 170);
        tl.track("blue_right", "opacity").key(kLoop, 255);
    }
    if (look.idle == Idle::Hover) {
        LNode shadow = LNode::sprite("shadow", efxFrame("efx_smoke.png"));
        shadow.at(0, 0).scale(0.5, 0.2).color(40, 20, 60).opacity(150);
        f.root.add(std::move(shadow));
    }
    LNode body = LNode::sprite("body", ImageRef::frame(look.frame));
    addIdle(body, tl, look.idle);
    f.root.add(std::move(body));

    if (look.flameColour > 0) {
        int r, g, b;
        lightColour(look.flameColour, r, g, b);
        LNode flame = LNode::sprite("flame", efxFrame("efx_glow.png"));
        flame.at(look.flameX, look.flameY).scale(0.3).additive().color(r, g, b);
        f.root.add(std::move(flame));
        KeyTrack& sc = tl.track("flame", "scale");
        KeyTrack& op = tl.track("flame", "opacity");
        // A random flicker that comes back to where it started, so the loop has no seam.
        for (int k = 0; k < kLoop; k += 10) {
            sc.key(k, k == 0 ? 0.3 : 0.24 + 0.1 * rng.uniform());
            op.key(k, k == 0 ? 255 : 190 + rng.below(60));
        }
        sc.key(kLoop, 0.3);
        op.key(kLoop, 255);
    }
    if (look.timer) {
        // The counter stands in the bomb's dark window; the piece writes the moves left.
        LNode timer = LNode::bmText("txt_timer", "5");
        timer.at(0, -6).scale(0.55).centred();
        f.root.add(std::move(timer));
    }
    if (look.twinkles > 0) {
        addTwinkles(f.root, tl, "", "twinkle", look.twinkles, 44, kLoop, 0.55, rng);
    }
    int last = tl.lastFrame();
    tl.clip("animation0", 0, last);
    return f;
}

// The frozen piece spreads once from the neighbour that froze it. At rotation 0 that
// neighbour is on the left; the piece turns the layout for the other sides.
const std::string kFrozenFile = "Candy_Init_27_0_1.csb";
const std::string kFrozenFrame = kGoal + "goal_iceeat.png";

LayoutFile frozenLayout() {
    LayoutFile f{"effect/" + kFrozenFile, "frozen piece creeping in from its left",
                 LNode::node("Candy_Init_27_0_1"), Timeline()};
    Timeline& tl = f.timeline;
    Rng rng(seedFor(f.path));
    LNode body = LNode::sprite("body", ImageRef::frame(kFrozenFrame));
    body.at(-50, 0).scale(0.2).opacity(0);
    f.root.add(std::move(body));
    tl.track("body", "position").key(0, -50, 0, "quadOut").key(16, 0, 0);
    tl.track("body", "scale").key(0, 0.2, "backOut").key(18, 1.0, "sineInOut").key(30, 1.0);
    tl.track("body", "opacity").key(0, 0, "quadOut").key(8, 255);
    Particles frost;
    frost.prefix = "frost";
    frost.image = efxFrame("efx_bit_ice.png");
    frost.count = 5;
    frost.distance = 60;
    frost.angle = 120;
    frost.arc = 120;
    frost.start = 2;
    frost.end = 28;
    frost.fromScale = 0.8;
    frost.toScale = 0.3;
    LNode holder = LNode::node("frost");
    holder.at(-40, 0);
    addParticles(holder, tl, "frost", frost, rng);
    f.root.add(std::move(holder));
    tl.clip("animation0", 0, 30);
    return f;
}

// Portal markers: sparks sink into the entrance and rise out of the exit.
LayoutFile portalLayout(const std::string& file, const std::string& frame, bool entrance) {
    const std::string stem = file.substr(0, file.size() - 4);
    LayoutFile f{"effect/" + file, entrance ? "portal entrance" : "portal exit", LNode::node(stem),
                 Timeline()};
    Timeline& tl = f.timeline;
    LNode ring = LNode::sprite("body", ImageRef::frame(frame));
    f.root.add(std::move(ring));
    pulse2(tl.track("body", "scale"), 0, 60, 1, 1, 1.08, 1.12);
    tl.track("body", "scale").key(kLoop, 1, 1);
    // Four sparks, one every quarter of the loop, each living a quarter: the loop is seamless.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "spark" + std::to_string(i + 1);
        const double x = -30 + 20 * i;
        const double from = entrance ? 36 : 0;
        const double to = entrance ? 0 : 36;
        LNode s = LNode::sprite(name, efxFrame("efx_spark.png"));
        s.at(x, from).scale(0.8).additive().opacity(0);
        f.root.add(std::move(s));
        const int t0 = i * kLoop / 4;
        const int t1 = t0 + kLoop / 4;
        tl.track(name, "position").key(t0, x, from, entrance ? "quadIn" : "quadOut").key(t1, x, to);
        KeyTrack& op = tl.track(name, "opacity");
        if (t0 > 0) {
            op.key(0, 0, "constant");
        }
        op.key(t0, 0).key(t0 + 8, 255).key(t1, 0);
    }
    tl.clip("animation0", 0, kLoop);
    return f;
}

// Every piece layout but the frozen piece's, with the frame it shows.
std::vector<PieceLook> pieceLooks() {
    std::vector<PieceLook> looks;
    for (int c = 1; c <= 6; ++c) {
        const std::string d = std::to_string(c);
        looks.push_back({"Candy_Init_6_" + d + ".csb", kAni + "candy_6_" + d + ".png", Idle::Wobble,
                         true, false, 3});
        looks.push_back(
            {"Candy_Init_7_" + d + ".csb", kCandy + "candy_7_" + d + ".png", Idle::Squash});
        looks.push_back({"Candy_Init_12_" + d + ".csb", kCandy2 + "candy_12_" + d + ".png",
                         Idle::Tick, false, true, 0, 6, 28, 40});
        looks.push_back(
            {"Candy_Init_28_" + d + ".csb", kCandy + "candy_28_" + d + ".png", Idle::Rock});
        looks.push_back(
            {"Candy_Init_32_" + d + "_0.csb", kCandy + "candy_32_" + d + "_0.png", Idle::Hop});
    }
    looks.push_back(
        {"efx_candy_init_rotorH.csb", kAni + "candy_2_0.png", Idle::ShiverX, true, false, 2});
    looks.push_back(
        {"efx_candy_init_rotorV.csb", kAni + "candy_3_0.png", Idle::ShiverY, true, false, 2});
    looks.push_back(
        {"efx_candy_init_bomb.csb", kAni + "candy_5_0.png", Idle::Tick, true, false, 0, 6, 30, 36});
    for (int k = 1; k <= 4; ++k) {
        const std::string d = std::to_string(k);
        looks.push_back({"Candy_Init_11_" + d + ".csb", kCandy + "candy_11_0_" + d + ".png",
                         Idle::Bob, false, false, 1});
    }
    looks.push_back({"Candy_Init_28_0.csb", kCandy + "candy_28_0.png", Idle::Rock});
    looks.push_back({"Candy_Init_29_0_1.csb", kGoal + "goal_piggy.png", Idle::Breathe});
    looks.push_back({"Candy_Init_29_0_2.csb", kCandy + "candy_29_0_2_03.png", Idle::Breathe});
    looks.push_back({"Candy_Init_29_0_17.csb", kGoal + "goal_swappiggy.png", Idle::Wobble});
    looks.push_back({"Candy_Init_33_0_1.csb", kCandy + "candy_33_0_1.png", Idle::Bob});
    looks.push_back(
        {"Candy_Init_34_0_2.csb", kCandy + "candy_34_0_2.png", Idle::Work, false, false, 1});
    looks.push_back(
        {"Candy_Init_35_0_1.csb", kCandy + "candy_35_0_1_08.png", Idle::Work, false, false, 1});
    looks.push_back({"Candy_Init_35_0_2.csb", kCandy + "candy_35_0_2.png", Idle::Wobble});
    looks.push_back({"Candy_Init_36_0_1.csb", kCandy + "candy_36_0_1.png", Idle::Breathe, false,
                     false, 0, 6, 0, 26});
    looks.push_back(
        {"Candy_Init_37_0_2.csb", kCandy + "candy_37_0_2.png", Idle::Work, false, false, 1});
    looks.push_back({"Candy_Init_7_0.csb", kGoal + "goal_doughnut.png", Idle::Spin});
    looks.push_back(
        {"Candy_Init_27_0.csb", kAni + "candy_27_1_body.png", Idle::Breathe, false, false, 3});
    looks.push_back(
        {"candy_Init_Box.csb", kCandy + "candy_giftbox.png", Idle::Work, false, false, 2});
    looks.push_back(
        {"candy_Init_Mark_TopLevel.csb", "images/plist/ui/ui_mark_toplevel.png", Idle::Hover});
    return looks;
}

}  // namespace

std::string pieceLayoutFrame(const std::string& file) {
    if (file == kFrozenFile) {
        return kFrozenFrame;
    }
    for (const PieceLook& look : pieceLooks()) {
        if (look.file == file) {
            return look.frame;
        }
    }
    return "";
}

void addPieceLayouts(LayoutList& out) {
    for (const PieceLook& s : pieceLooks()) {
        out.push_back(pieceLayout(s));
    }
    out.push_back(frozenLayout());
    out.push_back(portalLayout("efx_portal_A.csb", "images/plist/tile/tile_portal_a.png", true));
    out.push_back(portalLayout("efx_portal_B.csb", "images/plist/tile/tile_portal_b.png", false));
}

}  // namespace assetgen
