// The board's own layout and the lines that fly over it: "effect/board_effect.csb" holds the
// board's "root" (the board moves it onto itself and puts its layers in it) and the whole-board
// animations; "EfxRainbow_line.csb" is the rainbow a rubic sends to each piece it takes;
// "effect/Candy_Line.csb" the spark that flies from the moves label in bonus time.
#include <string>

#include "tools/assetgen/layout/EffectFile.h"
#include "tools/assetgen/layout/LayoutModules.h"

namespace assetgen {

namespace {

struct ClipRange {
    const char* name;
    int start;
    int end;
};

// Clip ranges; "normal" is the resting board, a single frame.
constexpr ClipRange kNormal{"normal", 0, 0};
constexpr ClipRange kFiveFive{"fivefive", 10, 100};
constexpr ClipRange kFiveSimple{"fivesimple", 110, 160};
constexpr ClipRange kBigLinear{"biglinear", 170, 220};
constexpr ClipRange kBigCross{"bigcross", 230, 280};
constexpr ClipRange kLinears{"linears", 290, 320};

// A decoration over the board: invisible at rest and between the animations.
LNode overlay(const std::string& name, const ImageRef& image, int z) {
    LNode n = LNode::sprite(name, image);
    n.additive().opacity(0).scale(0).z(z);
    return n;
}

// Opacity and scale keys of one light inside a clip: up from nothing and back to nothing.
// A non-zero `sy` keeps the height at that scale and grows the width only (the bars).
void glowIn(Timeline& tl, const std::string& path, int start, int peak, int end, double s0,
            double s1, double s2, int opacity, double sy = 0) {
    tl.track(path, "opacity").key(start, 0).key(peak, opacity, "quadIn").key(end, 0);
    KeyTrack& scale = tl.track(path, "scale");
    if (sy > 0) {
        scale.key(start, s0, sy, "quadOut").key(peak, s1, sy).key(end, s2, sy);
    } else {
        scale.key(start, s0, "quadOut").key(peak, s1).key(end, s2);
    }
}

LayoutFile boardEffect() {
    LayoutFile f{"effect/board_effect.csb",
                 "the board's root node and its whole-board animations; the timeline runs on "
                 "the board, so its tracks start at \"root\"",
                 LNode::node("board_effect"), Timeline()};
    Timeline& tl = f.timeline;
    // Above every layer of the board (they go up to z 12).
    LNode root = LNode::node("root");
    root.add(overlay("flash", efxFrame("efx_glow.png"), 20));
    root.add(overlay("rays", efxFrame("efx_rays.png"), 21));
    root.add(overlay("lineH", efxFrame("efx_beam.png"), 22));
    root.add(overlay("lineV", efxFrame("efx_beam_blue.png"), 22).rotation(90));
    root.add(overlay("rainbow", efxFrame("efx_rainbow_line.png"), 23));
    root.add(overlay("ring", efxFrame("efx_ring.png"), 23));
    f.root.add(std::move(root));
    tl.track("root/lineV", "rotation").key(0, 90);

    // The whole board swells once: two rubics sweep everything.
    pulse(tl.track("root", "scale"), kFiveFive.start, 40, 1.0, 1.04);
    glowIn(tl, "root/flash", kFiveFive.start, kFiveFive.start + 20, kFiveFive.end, 2, 7, 8, 230);
    glowIn(tl, "root/rays", kFiveFive.start, kFiveFive.start + 24, kFiveFive.end, 0.5, 2.2, 2.6,
           200);
    tl.track("root/rays", "rotation").key(kFiveFive.start, 0).key(kFiveFive.end, 120);
    glowIn(tl, "root/ring", kFiveFive.start + 10, kFiveFive.start + 14, kFiveFive.start + 60, 1, 3,
           7, 255);

    // A rubic with a special: a coloured flash and a turning rainbow.
    glowIn(tl, "root/flash", kFiveSimple.start, kFiveSimple.start + 12, kFiveSimple.end, 2, 5, 6,
           180);
    glowIn(tl, "root/rainbow", kFiveSimple.start, kFiveSimple.start + 10, kFiveSimple.end, 0.5, 3,
           3.2, 230);
    tl.track("root/rainbow", "rotation")
        .key(kFiveSimple.start, 0)
        .key(kFiveSimple.end, 180)
        .key(kBigLinear.start, 0);
    tl.track("root/flash", "color")
        .tint(kFiveFive.start, 255, 255, 255, "constant")
        .tint(kFiveSimple.start, 255, 220, 140, "constant")
        .tint(kFiveSimple.end, 255, 255, 255);

    // Rocket with rocket grown large: a bar of light across and down the board.
    glowIn(tl, "root/lineH", kBigLinear.start, kBigLinear.start + 8, kBigLinear.end, 0.5, 3.5, 4,
           255, 2.5);
    glowIn(tl, "root/lineV", kBigLinear.start + 6, kBigLinear.start + 14, kBigLinear.end, 0.5, 4,
           4.5, 255, 2.5);

    // Bomb with rocket: a cross of light and a short shake of the board.
    glowIn(tl, "root/lineH", kBigCross.start, kBigCross.start + 6, kBigCross.end, 1, 4, 4.5, 255,
           4);
    glowIn(tl, "root/lineV", kBigCross.start, kBigCross.start + 6, kBigCross.end, 1, 4.5, 5, 255,
           4);
    glowIn(tl, "root/flash", kBigCross.start, kBigCross.start + 4, kBigCross.start + 30, 1, 4, 5,
           200);
    KeyTrack& shake = tl.track("root", "position");
    shake.key(kBigCross.start, 0, 0);
    for (int k = 1; k <= 8; ++k) {
        const double d = (9 - k) * 1.2;
        shake.key(kBigCross.start + 2 * k, k % 2 == 0 ? -d : d, k % 3 == 0 ? d : -d * 0.5);
    }
    shake.key(kBigCross.start + 20, 0, 0);

    // Several rockets at once: quick flickers of both bars.
    glowIn(tl, "root/ring", kLinears.start, kLinears.start + 4, kLinears.end, 1, 2.5, 4, 200);
    tl.track("root/lineH", "opacity")
        .key(kLinears.start, 0)
        .key(kLinears.start + 4, 220)
        .key(kLinears.start + 10, 60)
        .key(kLinears.start + 16, 200)
        .key(kLinears.end, 0);
    tl.track("root/lineH", "scale").key(kLinears.start, 4, 0.6).key(kLinears.end, 4.5, 1.2);

    for (const ClipRange& c : {kNormal, kFiveFive, kFiveSimple, kBigLinear, kBigCross, kLinears}) {
        tl.clip(c.name, c.start, c.end);
    }
    return f;
}

// 70 points long along x and centred on the origin: the board stretches it between the rubic
// and the piece, turned towards the piece.
LayoutFile rainbowLine() {
    LayoutFile f{"effect/EfxRainbow_line.csb", "a rubic's rainbow to one piece, looped",
                 LNode::node("EfxRainbow_line"), Timeline()};
    Timeline& tl = f.timeline;
    LNode line = LNode::sprite("line", efxFrame("efx_rainbow_line.png"));
    line.scale(70.0 / 256, 1.0).additive();
    f.root.add(std::move(line));
    pulse2(tl.track("line", "scale"), 0, 20, 70.0 / 256, 1.0, 70.0 / 256, 0.7);
    pulse(tl.track("line", "opacity"), 0, 20, 255, 190);
    LNode spark = LNode::sprite("spark", efxFrame("efx_spark.png"));
    spark.at(-35, 0).scale(0.6, 1.0).additive();
    f.root.add(std::move(spark));
    tl.track("spark", "position").key(0, -35, 0).key(20, 35, 0);
    tl.track("spark", "opacity").key(0, 0).key(4, 255).key(16, 255).key(20, 0);
    return f;
}

// The spark's own twinkle, which it plays by itself wherever it is.
LayoutFile candyLineSparkle() {
    LayoutFile f{"effect/Candy_Line_sparkle.csb", "the twinkling head of the bonus line, looped",
                 LNode::node("sparkle"), Timeline()};
    Timeline& tl = f.timeline;
    LNode star = LNode::sprite("star", efxFrame("efx_twinkle.png"));
    star.scale(0.8).additive();
    f.root.add(std::move(star));
    tl.track("star", "rotation").key(0, 0).key(30, 90);
    pulse(tl.track("star", "scale"), 0, 30, 0.8, 1.2);
    return f;
}

// Points along +x at rotation 0 (the board turns it towards the piece): a bright head with
// its tail behind it.
LayoutFile candyLine() {
    LayoutFile f{"effect/Candy_Line.csb", "bonus time: a spark flies from the moves to a piece",
                 LNode::node("Candy_Line"), Timeline()};
    Timeline& tl = f.timeline;
    LNode tail = LNode::sprite("tail", efxFrame("efx_beam.png"));
    tail.anchor(1, 0.5).scale(0.9, 0.6).additive();
    f.root.add(std::move(tail));
    LNode head = LNode::sprite("head", efxFrame("efx_flash.png"));
    head.scale(0.45).additive();
    f.root.add(std::move(head));
    f.root.add(LNode::embed("sparkle", "effect/Candy_Line_sparkle.csb").play());
    pulse(tl.track("head", "scale"), 0, 12, 0.45, 0.55);
    pulse2(tl.track("tail", "scale"), 0, 12, 0.9, 0.6, 1.1, 0.5);
    return f;
}

}  // namespace

void addBoardLayouts(LayoutList& out) {
    out.push_back(boardEffect());
    out.push_back(rainbowLine());
    out.push_back(candyLineSparkle());
    out.push_back(candyLine());
}

}  // namespace assetgen
