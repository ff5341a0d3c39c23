// Effects of special pieces, combinations, boosters and the play's moments: rockets sweep
// their row or column, bombs blow up their area, rubics send out rainbows, boosters strike,
// the cup shuffles the board, a banner warns of the last moves, a star bursts on the score bar.
#include <cmath>
#include <string>

#include "tools/assetgen/layout/EffectFile.h"
#include "tools/assetgen/layout/LayoutModules.h"

namespace assetgen {

namespace {

// How far a rocket's light travels: beyond the widest board (9 cells of 81) both ways.
constexpr double kSweepReach = 780;

// A rocket sweep along x inside its own container: a flash at the rocket, two heads racing
// out both ways trailing beams, a streak over the whole line and sparks. `thickness` 3
// covers three rows for the big cross.
void addSweep(EffectFile& e, const std::string& name, double rotation, double thickness,
              const std::string& beam, int start) {
    LNode holder = LNode::node(name);
    // Every track below runs along x. Turning the holder by 90 degrees turns the whole sweep into
    // a column, so no key needs a vertical variant.
    holder.rotation(rotation);
    Timeline& tl = e.tl();

    // The streak spans the line almost at once: with start 0 it peaks at frame 8 and ends at 34,
    // ten frames after the heads and trails have faded. Thickness 3 gives it a scaleY of 2.7.
    Flash streak;
    streak.name = "streak";
    streak.image = efxFrame(beam);
    streak.start = start;
    streak.peak = start + 8;
    streak.end = start + 34;
    streak.fromScale = 0.3;
    streak.peakScale = 6.2;
    streak.toScale = 6.6;
    streak.scaleY = 0.9 * thickness;
    // The path passed here has to name the node passed with it, as the tracks find their sprites
    // by path.
    addFlash(holder, tl, name, streak);

    for (int side = 0; side < 2; ++side) {
        // The direction is needed only in the position keys. The trail's picture is turned by 180
        // degrees for the left side instead.
        const double dir = side == 0 ? 1 : -1;
        const std::string suffix = side == 0 ? "R" : "L";
        const std::string trail = "trail" + suffix;
        LNode t = LNode::sprite(trail, efxFrame(beam));
        t.additive().rotation(side == 0 ? 0 : 180).scale(1.4, thickness).opacity(0);
        holder.add(std::move(t));
        // The cross has a "trailR" in both its "row" and its "column"; the container's name in the
        // path keeps their tracks apart.
        const std::string tp = childPath(name, trail);
        // The right trail goes from 0 to 780 and the left one from 0 to -780 in 22 frames. It
        // stays opaque until frame 16 and is gone at 24, two frames after it arrives.
        tl.track(tp, "position").key(start, 0, 0, "quadIn").key(start + 22, dir * kSweepReach, 0);
        tl.track(tp, "opacity").key(start, 255).key(start + 16, 255).key(start + 24, 0);

        const std::string head = "head" + suffix;
        LNode h = LNode::sprite(head, efxFrame("efx_flash.png"));
        h.additive().scale(0.45 * thickness).opacity(0);
        holder.add(std::move(h));
        const std::string hp = childPath(name, head);
        // The head covers 880 points in the same 22 frames and with the same easing as the trail's
        // 780, so it stays ahead of its beam all the way.
        tl.track(hp, "position")
            .key(start, 0, 0, "quadIn")
            .key(start + 22, dir * (kSweepReach + 100), 0);
        tl.track(hp, "opacity").key(start, 255).key(start + 18, 255).key(start + 24, 0);
        tl.track(hp, "rotation").key(start, 0).key(start + 24, 180);

        Particles sparks;
        sparks.prefix = "spark" + suffix;
        sparks.image = efxFrame("efx_spark.png");
        sparks.count = 6;
        sparks.distance = 320;
        sparks.spread = 0.6;
        // The two angles are 180 degrees apart, so the left fan of sparks is the right one turned
        // half round.
        sparks.angle = side == 0 ? -12 : 168;
        sparks.arc = 24;
        sparks.start = start + 2;
        sparks.end = start + 30;
        sparks.spin = 0;
        sparks.additive = true;
        sparks.fromScale = 1.0 * thickness;
        sparks.toScale = 0.3;
        // Both sides and, in a cross, both sweeps share the effect's one random generator.
        // Reordering these calls can therefore change the look of the generated file.
        addParticles(holder, tl, name, sparks, e.rng);
    }
    e.root().add(std::move(holder));
}

LayoutFile rocket(const std::string& file, bool vertical) {
    EffectFile e("effect/" + file,
                 vertical ? "a column rocket sweeps its column" : "a row rocket sweeps its row");
    // Row and column differ only in the sweep's rotation, so a change made in addSweep for one
    // shows in the other, and in the crosses too.
    addColourFlash(e, 0, 0.9, 16);
    addSweep(e, "sweep", vertical ? 90 : 0, 1.0, "efx_beam.png", 0);
    return e.file;
}

LayoutFile cross(const std::string& file, double thickness, const std::string& comment) {
    EffectFile e("effect/" + file, comment);
    addColourFlash(e, 0, thickness > 1 ? 1.6 : 1.0, 18);
    addSweep(e, "row", 0, thickness, "efx_beam.png", 0);
    // The column starts two frames after the row and uses another beam picture, so the two lines
    // can be told apart where they meet. It needs a container name of its own, since the track
    // paths are built from it.
    addSweep(e, "column", 90, thickness, "efx_beam_blue.png", 2);
    return e.file;
}

// `size` 1: the 3 x 3 bomb; about 1.6: the 5 x 5 blast.
LayoutFile bomb(const std::string& file, double size, const std::string& comment) {
    // Size stretches scales, distances and counts but no frame number, so a large blast spreads
    // faster rather than lasting longer, except for its extra ring.
    EffectFile e("effect/" + file, comment);
    Flash burst;
    burst.name = "burst";
    burst.image = efxFrame("efx_burst.png");
    burst.peak = 5;
    burst.end = 30;
    burst.fromScale = 0.3 * size;
    burst.peakScale = 1.4 * size;
    burst.toScale = 1.6 * size;
    burst.spin = 30;
    addFlash(e.root(), e.tl(), "", burst);
    addColourFlash(e, 6, 1.6 * size, 22);
    addRing(e, "ring1", 0, 22, 2.2 * size);
    addRing(e, "ring2", 5, 30, 3.0 * size);
    // Of the two sizes built below, 1.0 stays under this limit and 1.7 passes it. The third ring
    // keeps the rhythm: each ring starts 5 frames after the one before and ends 8 frames later.
    if (size > 1.2) {
        addRing(e, "ring3", 10, 38, 3.6 * size);
    }
    // The casts drop the fraction: at size 1.7 there are 20 sparks (from 20.4), 6 puffs of smoke
    // (from 6.8) and 13 shards (from 13.6).
    addSparks(e, static_cast<int>(12 * size), 150 * size, 1, 32);
    addSmoke(e, static_cast<int>(4 * size), 70 * size, 2, 44, 255, 230, 200);
    Particles shards;
    shards.prefix = "shard";
    shards.image = efxFrame("efx_shard_6.png");
    shards.count = static_cast<int>(8 * size);
    shards.distance = 170 * size;
    // Shard scale does not follow the size: a bigger blast throws more shards farther, but not
    // larger ones.
    shards.fromScale = 1.0;
    shards.toScale = 0.4;
    shards.spin = 360;
    shards.end = 36;
    shards.rainbow = true;
    addParticles(e.root(), e.tl(), "", shards, e.rng);
    return e.file;
}

// Rainbow lines starting at the centre and growing outwards, fading as they go.
void addRainbowRays(EffectFile& e, const std::string& prefix, int count, double length, int start,
                    int end, double turn) {
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        const double angle = 360.0 * i / count;
        LNode line = LNode::sprite(name, efxFrame("efx_rainbow_line.png"));
        // Anchored at the middle of its left edge, the line stays fixed to the centre and grows
        // outwards only. With a centred anchor it would grow both ways and overlap the line
        // opposite.
        line.anchor(0, 0.5).rotation(angle).scale(0.1, 0.8).additive().opacity(0);
        e.root().add(std::move(line));
        // A length of 220 ends at an x scale of about 0.86, and 620 at about 2.42.
        const double sx = length / 256.0;
        e.tl().track(name, "scale").key(start, 0.1, 0.8, "quadOut").key(end, sx, 0.5);
        // The line lights up within 3 frames and fades for the rest, so end has to be later than
        // start + 3 to keep the keys in order.
        e.tl().track(name, "opacity").key(start, 0).key(start + 3, 255).key(end, 0);
        // Turning by 30 degrees takes each of 6 lines halfway to its neighbour's place; turning by
        // 60 takes each of 12 lines two places on.
        e.tl().track(name, "rotation").key(start, angle).key(end, angle + turn);
    }
}

LayoutFile rainbowBlast(int colour) {
    // The colour number picks the file name, the light and the shard picture, so a new colour
    // needs a matching efx_shard picture and an entry in lightColour.
    EffectFile e("effect/efxRainboxBlast_" + std::to_string(colour) + ".csb",
                 "a rubic fires: rainbow light of its colour");
    Flash rays;
    rays.name = "rays";
    rays.image = efxFrame("efx_rays.png");
    rays.peak = 8;
    rays.end = 48;
    rays.fromScale = 0.3;
    rays.peakScale = 0.9;
    rays.toScale = 1.2;
    rays.spin = 60;
    rays.tinted = true;
    // Fills the three channels through references, so the rays take the same light colour as the
    // number passed to the flash below.
    lightColour(colour, rays.r, rays.g, rays.b);
    addFlash(e.root(), e.tl(), "", rays);
    addColourFlash(e, colour, 2.0, 30);
    addRainbowRays(e, "line", 6, 220, 2, 40, 30);
    addRing(e, "ring", 0, 26, 2.0);
    addBits(e, "shard", "efx_shard_" + std::to_string(colour) + ".png", 8, 130, 2, 40, 0);
    Particles stars;
    stars.prefix = "star";
    stars.image = efxFrame("efx_twinkle.png");
    stars.count = 8;
    stars.distance = 150;
    stars.start = 4;
    stars.end = 44;
    stars.fromScale = 1.0;
    stars.toScale = 0.2;
    stars.spin = 180;
    stars.additive = true;
    addParticles(e.root(), e.tl(), "", stars, e.rng);
    return e.file;
}

LayoutFile rainbowAll() {
    EffectFile e("effect/efxRainboxBlastAll.csb", "two rubics: a rainbow sweeps the whole board");
    // Two layers of rays turn against each other, by 120 and by -90 degrees. The second starts and
    // peaks 10 frames later and is one scale step larger, and both end at 110, after everything
    // else in the effect.
    for (int k = 0; k < 2; ++k) {
        Flash rays;
        rays.name = k == 0 ? "rays" : "raysBack";
        rays.image = efxFrame("efx_rays.png");
        rays.start = k * 10;
        rays.peak = 14 + k * 10;
        rays.end = 110;
        rays.fromScale = 0.4;
        rays.peakScale = 2.0 + k;
        rays.toScale = 3.0 + k;
        rays.peakOpacity = 230;
        rays.spin = k == 0 ? 120 : -90;
        addFlash(e.root(), e.tl(), "", rays);
    }
    addColourFlash(e, 0, 4.0, 60);
    addRainbowRays(e, "line", 12, 620, 6, 90, 60);
    // Each ring starts 16 frames after the one before and ends 20 frames later, so the waves
    // follow each other outwards and the larger ones last longer.
    addRing(e, "ring1", 0, 40, 4.0);
    addRing(e, "ring2", 16, 60, 6.0);
    addRing(e, "ring3", 32, 80, 8.0);
    Particles confetti;
    confetti.prefix = "confetti";
    confetti.image = efxFrame("efx_confetti.png");
    confetti.count = 18;
    confetti.distance = 380;
    confetti.fromScale = 1.6;
    confetti.toScale = 1.0;
    confetti.spin = 540;
    confetti.start = 8;
    confetti.end = 100;
    confetti.rise = 60;
    confetti.rainbow = true;
    addParticles(e.root(), e.tl(), "", confetti, e.rng);
    Particles stars;
    stars.prefix = "star";
    stars.image = efxFrame("efx_twinkle.png");
    stars.count = 14;
    stars.distance = 330;
    stars.start = 10;
    stars.end = 96;
    stars.fromScale = 1.4;
    stars.toScale = 0.3;
    stars.spin = 180;
    stars.additive = true;
    addParticles(e.root(), e.tl(), "", stars, e.rng);
    return e.file;
}

// A piece struck by a rubic's sweep: a crackle of lightning and a twinkle.
LayoutFile rubicHit() {
    EffectFile e("effect/efx_die_Candy_ByFiveFive.csb", "a piece struck by a rubic's sweep");
    // The second bolt starts at frame 4, while the first is fading from its peak at 2 towards its
    // end at 16. The overlap reads as a crackle instead of one flash.
    for (int k = 0; k < 2; ++k) {
        Flash bolt;
        bolt.name = k == 0 ? "bolt1" : "bolt2";
        bolt.image = efxFrame("efx_lightning.png");
        bolt.start = k * 4;
        bolt.peak = k * 4 + 2;
        bolt.end = k * 4 + 16;
        bolt.fromScale = 0.3;
        bolt.peakScale = 0.45;
        bolt.toScale = 0.5;
        bolt.scaleY = 0.8;
        addFlash(e.root(), e.tl(), "", bolt);
    }
    addColourFlash(e, 0, 0.8, 18);
    addRing(e, "ring", 2, 22, 1.0);
    Particles stars;
    stars.prefix = "star";
    stars.image = efxFrame("efx_twinkle.png");
    stars.count = 5;
    stars.distance = 55;
    stars.end = 28;
    stars.fromScale = 0.8;
    stars.toScale = 0.2;
    stars.additive = true;
    addParticles(e.root(), e.tl(), "", stars, e.rng);
    return e.file;
}

// The fork booster: the fork stabs down into the piece, which bursts.
LayoutFile boostFork() {
    EffectFile e("effect/efx_Boost_Fork.csb", "the fork booster stabs a piece");
    LNode fork = LNode::sprite("fork", ImageRef::frame("images/plist/boost/b_fork.png"));
    fork.at(40, 90).rotation(25).scale(0.6).opacity(0).z(5);
    e.root().add(std::move(fork));
    Timeline& tl = e.tl();
    // The fork reaches the piece at frame 14, recoils 6 points by 18 and settles again at 22. The
    // key at 34 repeats that place to hold it there; without it the fork would begin to pull out
    // at 22.
    tl.track("fork", "position")
        .key(0, 40, 90, "quadIn")
        .key(14, 6, 22, "quadOut")
        .key(18, 6, 28, "quadIn")
        .key(22, 6, 22)
        .key(34, 6, 22, "quadIn")
        .key(52, 30, 80);
    // Stays opaque until 38, four frames into the withdrawal, so the fork is seen leaving before
    // it fades.
    tl.track("fork", "opacity").key(0, 0).key(6, 255).key(38, 255).key(52, 0);
    tl.track("fork", "rotation").key(0, 25, "quadIn").key(14, 10).key(52, 20);
    Flash hit;
    hit.name = "hit";
    hit.image = efxFrame("efx_flash.png");
    // Tied to the stab: the flash starts on the frame the fork lands and the shards one frame
    // later. If the landing key moves, move these too.
    hit.start = 14;
    hit.peak = 16;
    hit.end = 34;
    hit.fromScale = 0.2;
    hit.peakScale = 0.55;
    hit.toScale = 0.6;
    addFlash(e.root(), e.tl(), "", hit);
    Particles bits;
    bits.prefix = "shard";
    bits.image = efxFrame("efx_shard_2.png");
    bits.count = 6;
    bits.distance = 45;
    bits.start = 15;
    bits.end = 44;
    bits.fromScale = 0.6;
    bits.toScale = 0.2;
    bits.rise = 12;
    bits.rainbow = true;
    addParticles(e.root(), e.tl(), "", bits, e.rng);
    return e.file;
}

// The glove: a hand swipes across, trailing sparkles.
LayoutFile boostGlove() {
    EffectFile e("effect/efx_Boost_Glove.csb", "the glove booster swipes a piece away");
    LNode glove = LNode::sprite("glove", ImageRef::frame("images/plist/boost/b_glove.png"));
    glove.at(-70, 20).rotation(-25).scale(0.7).opacity(0).z(5);
    e.root().add(std::move(glove));
    Timeline& tl = e.tl();
    tl.track("glove", "position")
        .key(0, -70, 20, "sineInOut")
        .key(26, 60, 10, "sineIn")
        .key(46, 110, 40);
    tl.track("glove", "rotation").key(0, -25, "sineInOut").key(26, 20).key(46, 30);
    tl.track("glove", "opacity").key(0, 0).key(6, 255).key(30, 255).key(46, 0);
    // The twinkles are laid out ahead of time along the swipe's path. The third, for example,
    // starts at frame 13 at (-4, 14), when the glove passes about (-5, 15).
    for (int i = 0; i < 5; ++i) {
        Flash s;
        s.name = "trail" + std::to_string(i + 1);
        s.image = efxFrame("efx_twinkle.png");
        s.x = -60 + 28 * i;
        s.y = 18 - 2 * i;
        s.start = 3 + 5 * i;
        s.peak = 6 + 5 * i;
        s.end = 20 + 5 * i;
        s.fromScale = 0.2;
        s.peakScale = 0.7;
        s.toScale = 0.1;
        s.spin = 90;
        addFlash(e.root(), tl, "", s);
    }
    addSparks(e, 6, 60, 20, 46);
    return e.file;
}

// The reshuffle: a cup pops up in the middle of the board, shakes the pieces, and goes.
LayoutFile cup() {
    EffectFile e("effect/efx_Cup.csb", "the cup shakes the board's pieces up");
    Timeline& tl = e.tl();
    Flash glow;
    glow.name = "glow";
    glow.image = efxFrame("efx_glow.png");
    glow.peak = 14;
    glow.end = 124;
    glow.fromScale = 0.5;
    glow.peakScale = 3.0;
    glow.toScale = 3.2;
    glow.peakOpacity = 200;
    addFlash(e.root(), tl, "", glow);
    LNode c = LNode::sprite("cup", efxFrame("efx_cup.png"));
    // The cup's z of 3 is above the pieces' 2, so they come out from behind it. Scale 0 matches
    // the first key and keeps the cup unseen until it pops up.
    c.scale(0).z(3);
    e.root().add(std::move(c));
    // Full size lasts from 14 to 100. The shaking and the start of each piece's hop have to fit in
    // that span.
    tl.track("cup", "scale").key(0, 0, "backOut").key(14, 1.6).key(100, 1.6, "backIn").key(122, 0);
    KeyTrack& rot = tl.track("cup", "rotation");
    rot.key(0, 0).key(14, 0);
    for (int f = 20; f <= 92; f += 8) {
        // The integer quotient goes up by one with each step of 8, so the sides alternate: 20 / 8
        // is 2 and gives 12, 28 / 8 is 3 and gives -12. The last key, at 92, leaves 8 frames to
        // come upright before the cup shrinks.
        rot.key(f, (f / 8) % 2 == 0 ? 12 : -12, "sineInOut");
    }
    rot.key(100, 0);
    // Pieces hop out of the cup and back in while it shakes.
    for (int i = 0; i < 6; ++i) {
        const std::string name = "piece" + std::to_string(i + 1);
        LNode p = LNode::sprite(name, ImageRef::frame("images/plist/candy2/candy_1_" +
                                                      std::to_string(i + 1) + "_1.png"));
        p.at(0, 60).scale(0).z(2);
        e.root().add(std::move(p));
        // Pieces start 10 frames apart, from 20 to 70, and land 44 points apart, from -110 to 110.
        // The last one has shrunk away at 104, while the cup is shrinking too.
        const int t0 = 20 + i * 10;
        const double x = -110 + 44 * i;
        // A hop in two parts: easing out to the top at 200 and easing in on the way down looks
        // like gravity. The first piece tops out at x -66 and comes down at -110.
        tl.track(name, "position")
            .key(t0, 0, 60, "quadOut")
            .key(t0 + 12, x * 0.6, 200, "quadIn")
            .key(t0 + 26, x, 40);
        // The "constant" key holds scale 0 until the piece's own start. Without it the scale would
        // creep up from frame 0, and the last piece would show long before its hop at 70.
        tl.track(name, "scale")
            .key(0, 0, "constant")
            .key(t0, 0.2)
            .key(t0 + 6, 0.5)
            .key(t0 + 26, 0.5, "quadIn");
        tl.track(name, "scale").key(t0 + 34, 0);
        tl.track(name, "rotation").key(t0, 0).key(t0 + 26, i % 2 == 0 ? 200 : -200);
    }
    addTwinkles(e.root(), tl, "", "twinkle", 6, 160, 120, 0.9, e.rng);
    return e.file;
}

// A gift box opens: a flash, confetti and sparkles.
LayoutFile giftBoxOpen() {
    EffectFile e("effect/efx_die_Box.csb", "a gift box bursts open");
    // The flash, ring and sparks are over by frame 30; the confetti carries on to 44.
    addColourFlash(e, 2, 1.1, 20);
    addRing(e, "ring", 0, 22, 1.3);
    Particles confetti;
    confetti.prefix = "confetti";
    confetti.image = efxFrame("efx_confetti.png");
    confetti.count = 16;
    confetti.distance = 100;
    confetti.fromScale = 1.2;
    confetti.toScale = 0.8;
    confetti.spin = 400;
    confetti.end = 44;
    confetti.rise = 34;
    confetti.rainbow = true;
    addParticles(e.root(), e.tl(), "", confetti, e.rng);
    addSparks(e, 6, 70, 0, 30);
    return e.file;
}

// Ten moves left: a banner slides in across the middle of the screen and out again. The
// board puts this effect at the screen's left edge, so the banner stands half a screen right.
LayoutFile movesAlarm() {
    EffectFile e("effect/efxRemainalarm.csb", "the ten-moves-left banner");
    Timeline& tl = e.tl();
    LNode banner = LNode::sprite("banner", efxFrame("efx_alarm_banner.png"));
    banner.at(384 + 700, 0);
    e.root().add(std::move(banner));
    // Enters from 1084 on the right, stands at 384 from frame 14 to 44 and leaves to -376 on the
    // left. The equal keys at 14 and 44 make the pause in which it can be read.
    tl.track("banner", "position")
        .key(0, 384 + 700, 0, "backOut")
        .key(14, 384, 0)
        .key(44, 384, 0, "backIn")
        .key(58, 384 - 760, 0);
    tl.track("banner", "opacity").key(44, 255).key(58, 0);
    // One swell to 1.08 in the middle of the pause. It is back at 1.0 by 34, before the banner
    // leaves.
    tl.track("banner", "scale")
        .key(14, 1.0, "sineInOut")
        .key(24, 1.08, "sineInOut")
        .key(34, 1.0, "sineInOut")
        .key(44, 1.0);
    for (int i = 0; i < 2; ++i) {
        Flash s;
        s.name = "shine" + std::to_string(i + 1);
        s.image = efxFrame("efx_twinkle.png");
        // The shines hang from the root and do not follow the banner, so they must live within its
        // pause. They run from 14 to 36 and from 20 to 42, 230 points to each side of its centre.
        s.x = i == 0 ? 384 - 230 : 384 + 230;
        s.y = i == 0 ? 30 : -28;
        s.start = 14 + 6 * i;
        s.peak = 20 + 6 * i;
        s.end = 36 + 6 * i;
        s.fromScale = 0.2;
        s.peakScale = 1.2;
        s.toScale = 0.2;
        s.spin = 90;
        addFlash(e.root(), tl, "", s);
    }
    return e.file;
}

// A star reached on the score bar. The bar shows it at a fifth of its size, so it is drawn
// big: a star that pops, rays and twinkles, all gone by the end.
LayoutFile doneStar() {
    EffectFile e("effect/efx_done_star.csb", "a star reached on the score bar");
    Timeline& tl = e.tl();
    Flash rays;
    rays.name = "rays";
    rays.image = efxFrame("efx_rays.png");
    rays.peak = 8;
    rays.end = 44;
    rays.fromScale = 0.3;
    rays.peakScale = 1.3;
    rays.toScale = 1.5;
    rays.spin = 60;
    rays.tinted = true;
    rays.r = 255;
    rays.g = 230;
    rays.b = 120;
    addFlash(e.root(), tl, "", rays);
    LNode star = LNode::sprite("star", uiFrame("ui_star_big.png"));
    star.scale(0).z(2);
    e.root().add(std::move(star));
    // At a fifth of the size, the peak of 3.2 appears as 0.64 and the 2.8 it settles to as 0.56.
    // Scale and opacity both reach 0 at 44, together with the end of the rays.
    tl.track("star", "scale")
        .key(0, 0, "backOut")
        .key(12, 3.2, "sineInOut")
        .key(30, 2.8, "quadIn")
        .key(44, 0);
    tl.track("star", "rotation").key(0, -30, "backOut").key(12, 0).key(44, 20);
    tl.track("star", "opacity").key(30, 255).key(44, 0);
    Particles sparks;
    sparks.prefix = "twinkle";
    sparks.image = efxFrame("efx_twinkle.png");
    sparks.count = 8;
    sparks.distance = 380;
    sparks.start = 6;
    sparks.end = 42;
    sparks.fromScale = 3.0;
    sparks.toScale = 0.6;
    sparks.startRadius = 60;
    sparks.additive = true;
    sparks.spin = 180;
    addParticles(e.root(), tl, "", sparks, e.rng);
    // The clip ends on the last key, at 44. If the effect is made longer, this number has to grow
    // with it, or the new frames fall outside "animation0".
    tl.clip("animation0", 0, 44);
    return e.file;
}

}  // namespace

void addPowerPieceEffectLayouts(LayoutList& out) {
    out.push_back(rocket("efxCrush_S_H.csb", false));
    out.push_back(rocket("efxCrush_S_V.csb", true));
    out.push_back(bomb("efxCrush_S_Bomb.csb", 1.0, "a bomb blows up the cells around it"));
    out.push_back(bomb("efxCrush_L_Bomb.csb", 1.7, "the big 5 x 5 blast"));
    out.push_back(cross("efxCrush_S_Cross.csb", 1.0, "two rockets: a row and a column at once"));
    out.push_back(cross("efxCrush_L_Cross_1.csb", 3.0, "rocket and bomb: three rows and columns"));
    // These six numbers go straight into file and picture names, so the range has to match the
    // shard pictures that exist.
    for (int c = 1; c <= 6; ++c) {
        out.push_back(rainbowBlast(c));
    }
    out.push_back(rainbowAll());
    out.push_back(rubicHit());
    out.push_back(boostFork());
    out.push_back(boostGlove());
    out.push_back(cup());
    out.push_back(giftBoxOpen());
    out.push_back(movesAlarm());
    out.push_back(doneStar());
}

}  // namespace assetgen
