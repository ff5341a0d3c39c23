// The level map: the start picture, four segment pictures that repeat upwards, each with ten
// level buttons on the stepping stones of its road and a few decorations that the map sets
// looping, and the cloud that closes the map above the last shown level.
#include <string>

#include "tools/assetgen/art/MapLayout.h"
#include "tools/assetgen/layout/EffectKit.h"
#include "tools/assetgen/layout/LayoutModules.h"

namespace assetgen {

namespace {

// A button's node: "btn" centred on the stone, its number and three stars under it.
LNode levelButton(int k) {
    double x, y;
    mapLevelSpot(k, x, y);
    LNode node = LNode::node("level" + std::to_string(k + 1));
    node.at(x, y);
    node.add(LNode::button("btn", uiFrame("ui_level_btn.png"))
                 .pressed(uiFrame("ui_level_btn_current.png"))
                 .disabled(uiFrame("ui_level_btn_locked.png")));
    node.add(LNode::bmText("label", std::to_string(k + 1)).at(0, 2).scale(0.55).centred());
    const double stars[3][2] = {{-30, -40}, {0, -50}, {30, -40}};
    for (int s = 0; s < 3; ++s) {
        node.add(LNode::sprite("star" + std::to_string(s + 1), uiFrame("ui_star_small.png"))
                     .at(stars[s][0], stars[s][1]));
    }
    return node;
}

// Decorations stand where the road swings away, half a road period apart.
LNode decorations(int segment) {
    LNode ani = LNode::node("ani");
    int tag = 1;
    for (int i = 0; i < kMapSegmentHeight / (kMapRoadPeriod / 2); ++i) {
        const double y = kMapRoadPeriod / 4.0 + i * kMapRoadPeriod / 2.0;
        const double roadX = mapRoadX(y);
        const double x = roadX > kMapWidth / 2.0 ? 150 : kMapWidth - 150;
        const bool cloud = (i + segment) % 2 == 0;
        // Tagged: the map finds each decoration's animation by the node's tag.
        ani.add(LNode::embed((cloud ? "cloud" : "sparkle") + std::to_string(i + 1),
                             cloud ? "map/MapCloud.csb" : "map/MapSparkle.csb")
                    .tag(tag++)
                    .at(x, y));
    }
    return ani;
}

LayoutFile mapScene() {
    LayoutFile f{"LevelSelectScene.csb", "the level map's pictures, buttons and decorations",
                 LNode::node("LevelSelectScene"), Timeline()};
    f.root.add(LNode::sprite("bg_map_ep0", ImageRef::file("images/map/map_ep0.jpg"))
                   .at(kMapWidth / 2.0, kMapStartHeight / 2.0));
    double y = kMapStartHeight;
    for (int i = 1; i <= 4; ++i) {
        LNode picture =
            LNode::sprite("bg_map_ep" + std::to_string(i),
                          ImageRef::file("images/map/map_ep" + std::to_string(i) + ".jpg"));
        picture.at(kMapWidth / 2.0, y + kMapSegmentHeight / 2.0);
        LNode level = LNode::node("level");
        for (int k = 0; k < kMapLevelsPerSegment; ++k) {
            level.add(levelButton(k));
        }
        picture.add(std::move(level));
        picture.add(decorations(i));
        f.root.add(std::move(picture));
        y += kMapSegmentHeight;
    }
    f.root.add(LNode::sprite("maplock", ImageRef::frame("images/atlas3/cloud.png"))
                   .at(kMapWidth / 2.0, y + 180));
    return f;
}

LayoutFile mapCloud() {
    LayoutFile f{"map/MapCloud.csb", "a small cloud drifting over the map", LNode::node("cloud"),
                 Timeline()};
    f.root.add(
        LNode::sprite("puff", ImageRef::frame("images/atlas3/cloud.png")).scale(0.3).opacity(220));
    pulse2(f.timeline.track("puff", "position"), 0, 360, -30, 0, 30, 8);
    pulse(f.timeline.track("puff", "scale"), 0, 180, 0.3, 0.33);
    f.timeline.track("puff", "scale").key(360, 0.3);
    return f;
}

LayoutFile mapSparkle() {
    LayoutFile f{"map/MapSparkle.csb", "twinkles over the map", LNode::node("sparkle"), Timeline()};
    Rng rng(seedFor(f.path));
    addTwinkles(f.root, f.timeline, "", "twinkle", 4, 70, 120, 0.9, rng);
    return f;
}

}  // namespace

void addMapLayouts(LayoutList& out) {
    out.push_back(mapScene());
    out.push_back(mapCloud());
    out.push_back(mapSparkle());
}

}  // namespace assetgen
