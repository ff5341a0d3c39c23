// The coin economy's dialogs: the shop with its two advertisement offers, the daily reward
// and the booster purchase.
#include <string>

#include "tools/assetgen/layout/DialogKit.h"
#include "tools/assetgen/layout/EffectKit.h"
#include "tools/assetgen/layout/LayoutModules.h"

namespace assetgen {

namespace {

using namespace dialog;

// One offer row: its picture and amount, the button that starts the advertisement and the
// badge with the views left today (which the shop sets wobbling).
LNode coinPack(int k, double y, const std::string& how) {
    // k picks the node name and the picture, "ui_coinpack_1.png" for 1. For the amount and the
    // button colour only 1 is told apart, so any other k shows "50" on blue.
    LNode pack = LNode::node("coinpack" + std::to_string(k));
    // The parts below are placed relative to this node, so a row moves as a whole through y alone.
    pack.at(kCentreX, y);
    pack.add(LNode::sprite("rowBack", uiFrame("ui_target_bg.png")).scale(1.14, 1.5));
    pack.add(
        LNode::sprite("picture", uiFrame("ui_coinpack_" + std::to_string(k) + ".png")).at(-186, 0));
    pack.add(LNode::bmText("lbl_count", k == 1 ? "10" : "50").at(-52, 22).scale(0.75).centred());
    pack.add(LNode::text("how", how, 17).at(-52, -34).color(255, 240, 220));
    LNode buy = pillButton("btn_buy", k == 1 ? "orange" : "blue", "Watch", 132, 0, 34);
    buy.scale(0.85);
    pack.add(std::move(buy));
    LNode badge = LNode::sprite("img_num", uiFrame("ui_badge_num.png"));
    badge.at(236, 40);
    // The number hangs from the badge and not from the row, so it follows when the badge wobbles.
    badge.add(LNode::bmText("lbl_num", "5").at(26, 27).scale(0.45).centred());
    pack.add(std::move(badge));
    return pack;
}

// The two rows sit 210 points apart, at 820 and 610. Their names, "coinpack1" and "coinpack2",
// come from the first argument, so each row needs a different one.
LayoutFile shop() {
    LayoutFile f = file("dialog/ShopDlg.csb", "coins for watching advertisements", "ShopDlg");
    addPanel(f.root);
    f.root.add(ribbon("ribbon"));
    f.root.add(ribbonTitle("title", "Shop"));
    f.root.add(caption("intro", "Free coins every day", 28, kCentreX, 950));
    f.root.add(coinPack(1, 820, "watch an ad"));
    f.root.add(coinPack(2, 610, "watch a video"));
    f.root.add(closeButton());
    return f;
}

// Its own loop plays from the start: light turning behind today's booster.
LayoutFile dailyReward() {
    LayoutFile f =
        file("dialog/MessageRewardDlg.csb", "the daily free booster", "MessageRewardDlg");
    Timeline& tl = f.timeline;
    addPanel(f.root);
    f.root.add(ribbon("ribbon"));
    f.root.add(ribbonTitle("title", "Daily reward"));
    LNode rays = LNode::sprite("rays", efxFrame("efx_rays.png"));
    // Rays, glow, booster and sparkles share the centre (kCentreX, 790); moving one means moving
    // all four.
    rays.at(kCentreX, 790).scale(0.9).additive().color(255, 200, 90).opacity(150);
    f.root.add(std::move(rays));
    // One full turn in 240 frames. 360 degrees looks the same as 0, so the loop closes without a
    // visible jump.
    tl.track("rays", "rotation").key(0, 0).key(240, 360);
    LNode glow = LNode::sprite("glow", efxFrame("efx_glow.png"));
    glow.at(kCentreX, 790).scale(1.5).additive().opacity(120).color(255, 220, 140);
    f.root.add(std::move(glow));
    pulse(tl.track("glow", "scale"), 0, 80, 1.5, 1.8);
    // The pulse covers only frames 0 to 80. This key keeps the glow at its resting 1.5 up to frame
    // 240, where the rays finish their turn.
    tl.track("glow", "scale").key(240, 1.5);
    f.root.add(LNode::sprite("item_image", ImageRef::frame("images/plist/boost/b_fork.png"))
                   .at(kCentreX, 790)
                   .scale(1.6));
    // The seed comes from the layout's own path, so renaming the file can rearrange the twinkles.
    Rng rng(seedFor(f.path));
    LNode sparkles = LNode::node("sparkles");
    sparkles.at(kCentreX, 790);
    // The twinkles become children of this node, so their tracks need its name as the path: the
    // second "sparkles" has to equal the node's name. The node is filled before it is moved into
    // the root, since later additions to the moved variable would be lost.
    addTwinkles(sparkles, tl, "sparkles", "twinkle", 5, 140, 120, 0.9, rng);
    f.root.add(std::move(sparkles));
    f.root.add(caption("note", "Your free booster for today!", 28, kCentreX, 620));
    f.root.add(pillButton("btn_buy", "green", "Claim", kCentreX, 480));
    f.root.add(closeButton());
    return f;
}

// Glow and booster picture share the centre (kCentreX, 810) and have to move together.
LayoutFile boosterBuy() {
    LayoutFile f = file("dialog/BoosterBuyDlg.csb", "buy three of a booster", "BoosterBuyDlg");
    addPanel(f.root);
    f.root.add(ribbon("ribbon"));
    f.root.add(ribbonTitle("title", "Booster"));
    f.root.add(LNode::sprite("glow", efxFrame("efx_glow.png"))
                   .at(kCentreX, 810)
                   .scale(1.5)
                   .additive()
                   .opacity(110)
                   .color(255, 220, 140));
    f.root.add(LNode::sprite("img_boosterpic", ImageRef::frame("images/plist/boost/b_fork.png"))
                   .at(kCentreX, 810)
                   .scale(1.5));
    f.root.add(caption("offer", "Buy 3 of this booster", 30, kCentreX, 650));
    LNode rootNode = LNode::node("rootNode");
    LNode buy = pillButton("btn_buy", "green", "", kCentreX, 490);
    // Coin and price are children of the button, so they go wherever it goes. The nesting is built
    // from the inside out: the button is complete before it moves into rootNode, and rootNode
    // before it moves into the root.
    buy.add(LNode::sprite("coinIcon", uiFrame("ui_coin.png")).at(76, 48));
    buy.add(LNode::bmText("txt_fee", "18").at(160, 50).scale(0.65).centred());
    rootNode.add(std::move(buy));
    f.root.add(std::move(rootNode));
    f.root.add(closeButton());
    return f;
}

}  // namespace

// Each call builds a fresh layout and appends it; what out already holds is left as it is.
void addCoinDialogLayouts(LayoutList& out) {
    out.push_back(shop());
    out.push_back(dailyReward());
    out.push_back(boosterBuy());
}

}  // namespace assetgen
