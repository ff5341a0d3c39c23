// Death effects of single pieces: a pop of light and the pieces the thing was made of
// flying apart. They play once, in about half a second, where the piece was.
#include <string>

#include "tools/assetgen/layout/EffectFile.h"
#include "tools/assetgen/layout/LayoutModules.h"

namespace assetgen {

namespace {

// Colour 3 gives "efx_shard_3.png". The number is not checked; the callers here pass 1 to 6.
std::string shardOf(int colour) {
    return "efx_shard_" + std::to_string(colour) + ".png";
}

// A plain colour piece bursting into shards of its colour.
LayoutFile colourDeath(int colour) {
    // The colour is the last number of the name, so colour 2 becomes
    // "effect/efx_die_Candy_1_2.csb". The shards use the same number and therefore match the
    // piece.
    EffectFile e("effect/efx_die_Candy_1_" + std::to_string(colour) + ".csb",
                 "a colour piece bursts into shards");
    addColourFlash(e, colour, 1.0, 20);
    addRing(e, "ring", 0, 20, 1.1);
    addBits(e, "shard", shardOf(colour), 8, 80, 0, 34, 0);
    addSparks(e, 6, 60, 2, 28);
    return e.file;
}

// A mushroom pops in a puff, its cap flying apart.
LayoutFile mushroomDeath(int colour) {
    EffectFile e("effect/efx_die_Candy_7_" + std::to_string(colour) + ".csb",
                 "a mushroom pops in a puff");
    addColourFlash(e, colour, 0.9, 18);
    addSmoke(e, 4, 36, 0, 36);
    // Two kinds of bits share the effect, so each has its own node name prefix, "shard" and
    // "crumb".
    addBits(e, "shard", shardOf(colour), 6, 70, 1, 34, 24);
    addBits(e, "crumb", "efx_bit_paper.png", 4, 50, 2, 30, 16);
    return e.file;
}

// Coloured chocolate cracks into chunks with the colour's shards.
LayoutFile colourChocoDeath(int colour) {
    // Here the colour stands before a fixed "_1": colour 2 gives
    // "effect/efx_die_Candy_10_2_1.csb". The uncoloured chocolate added below has 0 in that place,
    // so the two sets do not meet.
    EffectFile e("effect/efx_die_Candy_10_" + std::to_string(colour) + "_1.csb",
                 "coloured chocolate cracks into chunks");
    addColourFlash(e, colour, 0.8, 16);
    addBits(e, "chunk", "efx_bit_choco.png", 8, 75, 0, 36, 30);
    addBits(e, "shard", shardOf(colour), 4, 60, 2, 30, 0);
    addSmoke(e, 2, 24, 0, 30, 200, 160, 130);
    return e.file;
}

// Obstacles made of one stuff: a smaller pop and many bits of it.
LayoutFile debrisDeath(const std::string& file, const std::string& comment, const std::string& bit,
                       int count, double rise, int smoke, int flashColour) {
    // Callers pass the bare file name; the "effect/" directory is added here.
    EffectFile e("effect/" + file, comment);
    addColourFlash(e, flashColour, 0.8, 16);
    addBits(e, "bit", bit, count, 80, 0, 38, rise);
    // Metal chocolate and the lock pass 0 and so get no smoke at all.
    if (smoke > 0) {
        addSmoke(e, smoke, 30, 0, 34);
    }
    addSparks(e, 4, 50, 2, 24);
    return e.file;
}

// The hat flies off in confetti; also the small burst where a bonus special is made.
LayoutFile hatDeath() {
    EffectFile e("effect/efx_die_Candy_32_0.csb", "a hat bursts in confetti");
    addColourFlash(e, 0, 0.9, 16);
    addSmoke(e, 3, 28, 0, 28);
    // Fields not set here, such as start, angle and arc, keep the defaults of Particles; piggyGoal
    // sets those three itself.
    Particles confetti;
    confetti.prefix = "confetti";
    confetti.image = efxFrame("efx_confetti.png");
    confetti.count = 12;
    confetti.distance = 85;
    confetti.fromScale = 1.2;
    confetti.toScale = 0.8;
    confetti.spin = 360;
    confetti.end = 30;
    confetti.rise = 20;
    confetti.rainbow = true;
    addParticles(e.root(), e.tl(), "", confetti, e.rng);
    return e.file;
}

// A piggy bank opens; the node then flies to its goal with the piggy on it.
LayoutFile piggyGoal(const std::string& file, const std::string& frame) {
    EffectFile e("effect/" + file, "a piggy bank pops out and flies to its goal");
    // The tracks below find this node by its name "piggy", so the name has to change in both
    // places or in neither.
    LNode pig = LNode::sprite("piggy", ImageRef::frame(frame));
    // Equal to the first scale key, so the piggy does not jump in size when the timeline starts.
    pig.scale(0.6);
    e.root().add(std::move(pig));
    // Grows past full size to 1.15 at frame 12 and settles at 1.0 by frame 20. The rotation swings
    // to -10 and 8 degrees and is back at 0 by frame 24, which leaves the piggy upright and at
    // natural size for the flight.
    e.tl().track("piggy", "scale").key(0, 0.6, "backOut").key(12, 1.15, "sineInOut").key(20, 1.0);
    e.tl()
        .track("piggy", "rotation")
        .key(0, 0, "sineInOut")
        .key(8, -10, "sineInOut")
        .key(16, 8, "sineInOut")
        .key(24, 0);
    addRing(e, "ring", 0, 20, 1.2);
    Particles coins;
    coins.prefix = "coin";
    coins.image = ImageRef::frame("images/plist/ui/ui_coin.png");
    coins.count = 5;
    coins.distance = 70;
    coins.fromScale = 0.7;
    coins.toScale = 0.4;
    coins.spin = 90;
    // The coins start two frames after the piggy and end at frame 36, twelve frames after its last
    // key.
    coins.start = 2;
    coins.end = 36;
    coins.rise = 30;
    coins.angle = 30;
    coins.arc = 120;
    addParticles(e.root(), e.tl(), "", coins, e.rng);
    addTwinkles(e.root(), e.tl(), "", "twinkle", 4, 50, 90, 0.5, e.rng);
    return e.file;
}

}  // namespace

// Appends 32 layouts: three for each of six colours, the hat, eleven kinds of debris and two piggy
// goals. Each has a path of its own, and that has to stay true when one is added.
void addBlastLayouts(LayoutList& out) {
    // Widening this range needs care: colourChocoDeath(7) would give
    // "effect/efx_die_Candy_10_7_1.csb", the path the metal chocolate below already uses.
    for (int c = 1; c <= 6; ++c) {
        out.push_back(colourDeath(c));
        out.push_back(mushroomDeath(c));
        out.push_back(colourChocoDeath(c));
    }
    out.push_back(hatDeath());
    // The numbers after the picture are bit count, rise, smoke and flash colour: this box has 8
    // bits, rise 28, smoke 2 and colour 0. They convert silently into each other's types, so a
    // swapped pair still compiles.
    out.push_back(debrisDeath("efx_die_Candy_7_0_1.csb", "a box breaks into splinters",
                              "efx_bit_wood.png", 8, 28, 2, 0));
    // The stronger stage of an obstacle reuses the picture of the weaker one with more bits, a
    // higher rise and more smoke: 12, 32 and 3 against 8, 28 and 2.
    out.push_back(debrisDeath("efx_die_Candy_7_0_2.csb", "a strong box breaks into splinters",
                              "efx_bit_wood.png", 12, 32, 3, 0));
    out.push_back(debrisDeath("efx_die_Candy_10_0_1.csb", "a chocolate chunk crumbles",
                              "efx_bit_choco.png", 7, 26, 1, 6));
    out.push_back(debrisDeath("efx_die_Candy_10_0_2.csb", "a chocolate bar crumbles",
                              "efx_bit_choco.png", 11, 30, 2, 6));
    out.push_back(debrisDeath("efx_die_Candy_33_0_2.csb", "a spider web tears", "efx_bit_paper.png",
                              8, 10, 2, 0));
    out.push_back(debrisDeath("efx_die_Candy_35_0_2.csb", "the octopus bursts in ink",
                              "efx_bit_pink.png", 8, 20, 5, 5));
    out.push_back(debrisDeath("efx_die_Candy_10_7_1.csb", "metal chocolate breaks up",
                              "efx_bit_metal.png", 9, 24, 0, 0));
    out.push_back(debrisDeath("efx_die_Candy_Nelumbo.csb", "a doughnut crumbles",
                              "efx_bit_pink.png", 9, 26, 1, 1));
    out.push_back(debrisDeath("efx_die_Lock.csb", "a lock snaps its chain", "efx_bit_chain.png", 6,
                              22, 0, 2));
    out.push_back(debrisDeath("efx_die_bubble.csb", "a paper layer tears away", "efx_bit_paper.png",
                              10, 8, 2, 0));
    out.push_back(debrisDeath("efx_die_Candy_27_0.csb", "a frozen piece shatters",
                              "efx_bit_ice.png", 10, 18, 1, 3));
    // Both goals share one animation and differ only in file name and piggy picture.
    out.push_back(piggyGoal("Goal_Piggy.csb", "images/plist/goal/goal_piggy.png"));
    out.push_back(piggyGoal("Goal_swapPiggy.csb", "images/plist/goal/goal_swappiggy.png"));
}

}  // namespace assetgen
