// The title screen (a filling progress bar, then the logo's flourish and the play button),
// the loading screen between the level preview and the play (picture, hint, a spinner that
// turns by itself and a place for an advertisement), and the level map's top bar.
#include <cmath>
#include <string>

#include "tools/assetgen/art/TitleSheet.h"
#include "tools/assetgen/layout/EffectKit.h"
#include "tools/assetgen/layout/LayoutModules.h"
#include "tools/assetgen/layout/NativePanel.h"

namespace assetgen {

namespace {

constexpr double kDesignW = 768;
constexpr double kDesignH = 1356;

std::string pieceFrame(int colour) {
    return "images/plist/candy2/candy_1_" + std::to_string(colour) + "_1.png";
}

// The title's frames come from its own small sheet (art/TitleSheet.h), so that its first
// frame waits for little: the copies look the same as the originals.
ImageRef titleCopy(const std::string& frameName) {
    return ImageRef::frame(titleFrame(frameName));
}

// "stand" is the flourish once the bar is full (its first frame is the resting screen, so
// nothing jumps when it starts); "playbtn" then loops while the player decides.
LayoutFile titleScene() {
    LayoutFile f{"GameStartingScene.csb", "the title screen", LNode::node("GameStartingScene"),
                 Timeline()};
    Timeline& tl = f.timeline;
    f.root.size(kDesignW, kDesignH);
    f.root.add(
        LNode::sprite("bg", ImageRef::file("images/title/title_bg.jpg")).at(384, kDesignH / 2));
    f.root.add(LNode::sprite("logo", ImageRef::file("images/title/title_logo.png")).at(384, 990));

    const double spots[4][2] = {{130, 1190}, {640, 1200}, {110, 760}, {660, 780}};
    const int colours[4] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "candy" + std::to_string(i + 1);
        f.root.add(LNode::sprite(name, titleCopy(pieceFrame(colours[i])))
                       .at(spots[i][0], spots[i][1])
                       .scale(0.9));
        const int t0 = 8 + 8 * i;
        tl.track(name, "position")
            .key(t0, spots[i][0], spots[i][1], "quadOut")
            .key(t0 + 10, spots[i][0], spots[i][1] + 46, "quadIn")
            .key(t0 + 20, spots[i][0], spots[i][1]);
        tl.track(name, "rotation")
            .key(60, 0, "sineInOut")
            .key(75, i % 2 == 0 ? 10 : -10, "sineInOut")
            .key(105, i % 2 == 0 ? -10 : 10, "sineInOut")
            .key(120, 0);
    }
    tl.track("logo", "scale")
        .key(0, 1.0, "quadOut")
        .key(10, 1.12, "sineInOut")
        .key(22, 0.95, "sineInOut")
        .key(34, 1.02, "sineInOut")
        .key(44, 1.0);
    tl.track("logo", "rotation")
        .key(0, 0, "sineInOut")
        .key(10, -3, "sineInOut")
        .key(26, 2)
        .key(40, 0);

    LNode bar = LNode::node("loadingBar");
    bar.at(384, 250);
    bar.add(LNode::sprite("barBack", titleCopy("images/plist/ui/ui_loading_back.png")));
    bar.add(LNode::loadingBar("title_loading_back",
                              titleCopy("images/plist/ui/ui_loading_fill.png"), 1));
    bar.add(LNode::text("loadingText", "Loading...", 28).at(0, 52).color(255, 255, 255));
    f.root.add(std::move(bar));

    f.root.add(LNode::button("btnplay", titleCopy("images/plist/ui/ui_btn_green.png"))
                   .at(384, 300)
                   .zoomOnPress()
                   .title("Play", 46));
    pulse(tl.track("btnplay", "scale"), 60, 60, 1.0, 1.1);
    Rng rng(seedFor(f.path));
    addTwinkles(f.root, tl, "", "twinkle", 6, 330, 120, 1.4, rng,
                titleCopy("images/plist/efx/efx_twinkle.png"));
    tl.clip("stand", 0, 60).clip("playbtn", 60, 120);
    return f;
}

LayoutFile loadingSpinner() {
    LayoutFile f{"scene/LoadingSpinner.csb", "a wheel of pieces that turns by itself",
                 LNode::node("spinner"), Timeline()};
    Timeline& tl = f.timeline;
    LNode wheel = LNode::node("wheel");
    for (int c = 1; c <= 6; ++c) {
        const std::string name = "piece" + std::to_string(c);
        const double a = (c - 1) * 60.0 * 3.14159265358979 / 180.0;
        wheel.add(LNode::sprite(name, ImageRef::frame(pieceFrame(c)))
                      .at(std::cos(a) * 56, std::sin(a) * 56)
                      .scale(0.4));
        const int t0 = (c - 1) * 15;
        KeyTrack& sc = tl.track("wheel/" + name, "scale");
        if (t0 > 0) {
            sc.key(0, 0.4, "constant");
        }
        sc.key(t0, 0.4, "sineOut").key(t0 + 8, 0.55, "sineIn").key(t0 + 16, 0.4);
        if (t0 + 16 < 90) {
            sc.key(90, 0.4);
        }
    }
    f.root.add(std::move(wheel));
    tl.track("wheel", "rotation").key(0, 0).key(90, 360);
    return f;
}

LayoutFile loadingScene() {
    LayoutFile f{"GameLoadingScene.csb", "the loading screen before a level",
                 LNode::node("GameLoadingScene"), Timeline()};
    f.root.size(kDesignW, kDesignH);
    f.root.add(LNode::sprite("loadingdi_1", ImageRef::file("images/loading/loadingdi.jpg"))
                   .at(384, kDesignH / 2));
    // From the bottom: the hint, the spinner, and the advertisement's place below the logo
    // of the picture.
    f.root.add(
        LNode::sprite("LoadingHint", ImageRef::file("images/loading/loading_1.png")).at(384, 230));
    f.root.add(LNode::text("loadingText", "Loading...", 34).at(384, 372).color(255, 255, 255));
    f.root.add(LNode::embed("spinner", "scene/LoadingSpinner.csb").at(384, 452).play());
    f.root.add(nativeAdPanel(384, 720, 0.8));
    return f;
}

// The map's top bar: settings on the left, the coin balance with its shop button right.
LayoutFile mapTopBar() {
    LayoutFile f{"LevelSelect.csb", "the level map's top bar", LNode::node("LevelSelect"),
                 Timeline()};
    f.root.size(kDesignW, kDesignH);
    LNode ui = LNode::node("ui");
    ui.at(0, kDesignH - 140).size(kDesignW, 140);
    ui.add(LNode::button("setting_btn", uiFrame("ui_btn_setting.png")).at(62, 70).zoomOnPress());
    LNode coins = LNode::sprite("coin_bar", uiFrame("ui_coin_bar.png"));
    coins.at(620, 70);
    coins.add(LNode::bmText("lbl_coin", "50").at(116, 33).scale(0.55).centred());
    coins.add(LNode::button("button", uiFrame("ui_plus.png")).at(204, 32).zoomOnPress());
    ui.add(std::move(coins));
    f.root.add(std::move(ui));
    return f;
}

}  // namespace

void addSceneLayouts(LayoutList& out) {
    out.push_back(titleScene());
    out.push_back(loadingSpinner());
    out.push_back(loadingScene());
    out.push_back(mapTopBar());
}

}  // namespace assetgen
