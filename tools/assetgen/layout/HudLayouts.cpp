// The play screen's heads-up layouts: the target bar across the top (goals, moves, score bar
// with its star marks, pause button), the goal icon it repeats per goal, and the booster bar
// along the bottom with one embedded button layout per booster.
#include <string>

#include "tools/assetgen/layout/EffectKit.h"
#include "tools/assetgen/layout/LayoutModules.h"

namespace assetgen {

namespace {

constexpr double kDesignW = 768;
constexpr double kDesignH = 1356;
constexpr double kBarH = 190;  // ui_top_bar.png

// The panel is a sprite anchored at its centre: the bar measures the goal icons' origin from
// the panel's position and half its size. Children stand in the panel's 768 x 190 box.
LayoutFile targetBar() {
    LayoutFile f{"TargetBar.csb", "the play screen's top bar", LNode::node("TargetBar"),
                 Timeline()};
    f.root.size(kDesignW, kDesignH);
    LNode panel = LNode::sprite("ui_table", uiFrame("ui_top_bar.png"));
    panel.at(kDesignW / 2, kDesignH - kBarH / 2);

    panel.add(LNode::sprite("movesBack", uiFrame("ui_moves_bg.png")).at(88, 112));
    // Dark plum on the light pink: well above 3 : 1 wherever the gloss is lightest.
    panel.add(LNode::text("movesTitle", "Moves", 22).at(88, 148).color(74, 20, 84));
    panel.add(LNode::bmText("movesLabel", "25").at(88, 100).scale(0.8).centred());

    // Goal icons stand 111 points apart, centred 5.5 points left of the box's origin.
    panel.add(LNode::sprite("targetBack", uiFrame("ui_target_bg.png")).at(438, 112));
    panel.add(LNode::node("TargetBox").at(443.5, 116));

    panel.add(LNode::button("btn_pause", uiFrame("ui_btn_pause.png")).at(718, 112).zoomOnPress());

    // The bar replaces "scoreProgressBar" with its own progress bar at the same place; the
    // trough under it stays.
    panel.add(LNode::sprite("scoreBack", uiFrame("ui_star_down0.png")).at(384, 32));
    panel.add(LNode::sprite("scoreProgressBar", uiFrame("ui_star_down1.png")).at(384, 32));
    const double marks[3] = {300, 440, 594};
    for (int i = 0; i < 3; ++i) {
        // Empty until the score reaches it; the bar lights it then.
        panel.add(
            LNode::sprite("mark_star" + std::to_string(i + 1), uiFrame("ui_star_small_empty.png"))
                .at(marks[i], 34));
    }
    f.root.add(std::move(panel));
    return f;
}

// One goal: its picture (the bar replaces the frame and scales it to 97.2 points), the
// count still needed and the tick shown once it is done.
LayoutFile targetIcon() {
    LayoutFile f{"targetCandySprites.csb", "one goal icon of the target bar and the dialogs",
                 LNode::node("targetCandy"), Timeline()};
    f.root.add(
        LNode::sprite("targetCandySprite", ImageRef::frame("images/plist/candy2/candy_1_1_1.png")));
    f.root.add(LNode::bmText("targetLabel", "0").at(32, -30).scale(0.5).centred());
    f.root.add(
        LNode::sprite("markFinished", uiFrame("ui_win_tick.png")).at(32, -30).scale(0.7).hidden());
    return f;
}

// One booster button. The bar plays "normal" (at rest) or "checked" (selected: the face
// lights up, the button breathes and the picture rocks) on the timeline embedded with it.
LayoutFile boosterButton() {
    LayoutFile f{"hud/BoosterNode.csb", "one booster button of the booster bar",
                 LNode::node("booster"), Timeline()};
    Timeline& tl = f.timeline;
    const ImageRef face = ImageRef::frame("images/plist/boost/b_button.png");
    LNode button = LNode::button("boosterNode", face);
    button.add(
        LNode::sprite("checkedFace", ImageRef::frame("images/plist/boost/b_button_checked.png"))
            .at(62, 62)
            .opacity(0));
    button.add(LNode::imageView("imgBooster", ImageRef::frame("images/plist/boost/b_fork.png"))
                   .at(62, 64)
                   .scale(0.85));
    button.add(LNode::sprite("countBack", ImageRef::frame("images/plist/boost/b_count.png"))
                   .at(104, 22)
                   .scale(1.1));
    button.add(LNode::bmText("textTotal", "0").at(104, 22).scale(0.42).centred());
    f.root.add(std::move(button));

    tl.track("boosterNode/checkedFace", "opacity").key(0, 0, "constant").key(10, 255);
    pulse(tl.track("boosterNode", "scale"), 10, 60, 1.0, 1.1);
    tl.track("boosterNode/imgBooster", "rotation")
        .key(10, 0, "sineInOut")
        .key(25, -8, "sineInOut")
        .key(55, 8, "sineInOut")
        .key(70, 0);
    tl.clip("normal", 0, 0).clip("checked", 10, 70);
    return f;
}

LayoutFile boosterBar() {
    LayoutFile f{"BoosterLayer.csb", "the booster bar along the bottom of the play screen",
                 LNode::node("BoosterLayer"), Timeline()};
    LNode bottom = LNode::node("bottom");
    bottom.size(kDesignW, 170);
    bottom.add(LNode::sprite("barBack", uiFrame("ui_target_bg.png")).at(384, 84).scale(1.55, 1.2));
    for (int t = 1; t <= 5; ++t) {
        // Tagged with its number: the bar finds the button's timeline by the node's tag.
        bottom.add(LNode::embed("booster" + std::to_string(t), "hud/BoosterNode.csb")
                       .tag(t)
                       .at(384 + (t - 3) * 136, 84));
    }
    f.root.add(std::move(bottom));
    return f;
}

}  // namespace

void addHudLayouts(LayoutList& out) {
    out.push_back(targetBar());
    out.push_back(targetIcon());
    out.push_back(boosterButton());
    out.push_back(boosterBar());
}

}  // namespace assetgen
