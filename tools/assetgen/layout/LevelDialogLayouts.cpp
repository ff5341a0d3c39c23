// The dialogs around a level: preview, win (with and without an advertisement), lose, out of
// moves, settings, pause, rate and the message box, and the two looping decorations the win
// and lose dialogs play on their "win" and "Lose" nodes.
#include <string>

#include "tools/assetgen/layout/DialogKit.h"
#include "tools/assetgen/layout/EffectKit.h"
#include "tools/assetgen/layout/LayoutModules.h"
#include "tools/assetgen/layout/NativePanel.h"

namespace assetgen {

namespace {

using namespace dialog;

// The tag of the looping decorations embedded in the win and lose dialogs.
constexpr int kDecorationTag = 1;

// Builds the preview from back to front: children added later lie over earlier ones, so the panel
// comes first and the buttons last.
LayoutFile openLevel() {
    LayoutFile f = file("dialog/OpenLevelDlg.csb", "level preview", "OpenLevelDlg");
    addPanel(f.root);
    f.root.add(ribbon("ribbon"));
    f.root.add(
        LNode::bmText("text_Level", "Level 1").at(kCentreX, kTop + 12).scale(0.75).centred());
    f.root.add(caption("goalsTitle", "Goals", 34, kCentreX, 900));
    f.root.add(LNode::sprite("goalsBack", uiFrame("ui_target_bg.png")).at(kCentreX, 760));
    // Goal icons are put in a row around this point, 111 points apart.
    f.root.add(LNode::node("targetsNode").at(kCentreX, 764));
    f.root.add(caption("hint", "Collect them all!", 26, kCentreX, 620));
    f.root.add(pillButton("btn_play", "green", "Play", kCentreX, 470));
    f.root.add(closeButton());
    return f;
}

// The win dialog's content at a height: `top` is the panel's top edge.
void addWinContent(LNode& root, double top) {
    // Every height below is an offset from `top`, so both win dialogs share this code. With the
    // 1250 of gameWinNative, the outer stars sit at 1100, the middle one at 1126 and the reward at
    // 900.
    root.add(ribbon("dlg_title", top)
                 .add(LNode::bmText("lbl_level", "Level 1").at(270, 72).scale(0.75).centred()));
    const double starX[3] = {250, 384, 518};
    const double starY[3] = {top - 150, top - 124, top - 150};
    // The empty stars go in first and the filled ones follow at the same points. A filled star
    // thus covers its empty one, which shows again when the filled one is hidden.
    for (int i = 0; i < 3; ++i) {
        root.add(LNode::sprite("starBack" + std::to_string(i + 1), uiFrame("ui_star_big_empty.png"))
                     .at(starX[i], starY[i]));
    }
    // The dialog reveals the stars earned one after another.
    for (int i = 0; i < 3; ++i) {
        root.add(LNode::sprite("star" + std::to_string(i + 1), uiFrame("ui_star_big.png"))
                     .at(starX[i], starY[i]));
    }
    // Tagged, so that the dialog finds and restarts the confetti timeline the embed carries.
    root.add(LNode::embed("win", "dialog/Win.csb").at(kCentreX, top - 140).tag(kDecorationTag));
    root.add(caption("wellDone", "Level complete!", 38, kCentreX, top - 270));
    // The coin and the amount are placed relative to this node, 56 to the left and 24 to the
    // right, so the reward can be moved or hidden as one piece.
    LNode reward = LNode::node("node_reward");
    reward.at(kCentreX, top - 350);
    reward.add(LNode::sprite("coin", uiFrame("ui_coin.png")).at(-56, 0));
    reward.add(LNode::bmText("lbl_rewardcoin", "+0").at(24, 2).scale(0.7).centred());
    root.add(std::move(reward));
}

// The dialog's own loop: light turning behind the stars.
void addWinLoop(LayoutFile& f, double raysY) {
    // The name must match the "rays" path of the tracks below, or checkTimeline finds no node for
    // them.
    LNode rays = LNode::sprite("rays", efxFrame("efx_rays.png"));
    rays.at(kCentreX, raysY).scale(1.5).opacity(150).additive().color(255, 230, 150);
    // Behind the panel, whose picture is the next child.
    f.root.add(std::move(rays));
    // One full turn over 240 frames: the picture at 360 degrees looks as it did at 0, so the loop
    // starts again without a jump.
    f.timeline.track("rays", "rotation").key(0, 0).key(240, 360);
    pulse(f.timeline.track("rays", "opacity"), 0, 120, 150, 90);
    // Brings the opacity back to the 150 the sprite was built with, so that it too closes its loop
    // at frame 240. It is added after the pulse because the frames of a track must rise.
    f.timeline.track("rays", "opacity").key(240, 150);
}

LayoutFile gameWin() {
    LayoutFile f = file("dialog/GameWinDlg.csb", "level won", "GameWinDlg");
    // Has to come before addPanel, as the order of the calls is the order of the children. The
    // light is centred 10 points above the confetti node, which addWinContent puts at 140 below
    // the top.
    addWinLoop(f, kTop - 130);
    addPanel(f.root);
    addWinContent(f.root, kTop);
    f.root.add(pillButton("btn_play", "green", "Next", kCentreX, 470));
    f.root.add(closeButton());
    return f;
}

// The same with an advertisement between the reward and the next button.
LayoutFile gameWinNative() {
    LayoutFile f = file("dialog/GameWinNativeAdDlg.csb", "level won, with an advertisement",
                        "GameWinNativeAdDlg");
    const double panelY = 690;
    // The panel is placed by panelY but the content hangs from its top edge, 560 higher: 690 + 560
    // = 1250. Changing panelY moves the panel, light, stars, reward and close button together,
    // while the advertisement at 610 and the next button at 300 stay where they are.
    const double top = panelY + 560;
    addWinLoop(f, top - 130);
    addPanel(f.root, panelY, true);
    addWinContent(f.root, top);
    f.root.add(nativeAdPanel(kCentreX, 610, 0.95));
    f.root.add(pillButton("btn_play", "green", "Next", kCentreX, 300));
    f.root.add(closeButton(676, top - 34));
    return f;
}

// Played on the win dialog's "win" node: confetti falling and twinkles, looped.
LayoutFile winDecoration() {
    // The path must stay equal to the one embedded by addWinContent, or checkTree reports an embed
    // that is not generated.
    LayoutFile f{"dialog/Win.csb", "confetti over the won level, looped", LNode::node("Win"),
                 Timeline()};
    // The seed comes from the file's path and not from a clock, so that building again does not
    // scatter the confetti anew.
    Rng rng(seedFor(f.path));
    addFallingLoop(f.root, f.timeline, "", "confetti", efxFrame("efx_confetti.png"), 16, 560, 240,
                   -300, 120, 1.2, true, rng);
    addTwinkles(f.root, f.timeline, "", "twinkle", 5, 220, 120, 1.0, rng);
    return f;
}

// Played on the lose dialog's "Lose" node: a sad heart sways and sheds a tear.
LayoutFile loseDecoration() {
    // Embedded by gameLose under this same path, so the two must change together.
    LayoutFile f{"dialog/Lose.csb", "a sad heart for the lost level, looped", LNode::node("Lose"),
                 Timeline()};
    Timeline& tl = f.timeline;
    LNode heart = LNode::sprite("heart", uiFrame("ui_heart.png"));
    heart.scale(1.5);
    f.root.add(std::move(heart));
    pulse(tl.track("heart", "scale"), 0, 60, 1.5, 1.38);
    // Returns the heart to the size it was built with at frame 120, where its rotation and colour
    // end as well; the three must share this last frame for the loop to close smoothly.
    tl.track("heart", "scale").key(120, 1.5);
    // A swing that starts and ends upright: 30 frames out to -7 degrees, 60 across to 7 and 30
    // back. The middle part covers twice the angle, so it gets twice the time.
    tl.track("heart", "rotation")
        .key(0, 0, "sineInOut")
        .key(30, -7, "sineInOut")
        .key(90, 7, "sineInOut")
        .key(120, 0);
    // The tint goes from white to a dull violet at the halfway frame and back, which leaves the
    // heart in its own colours where the loop meets.
    tl.track("heart", "color")
        .tint(0, 255, 255, 255, "sineInOut")
        .tint(60, 190, 170, 200, "sineInOut")
        .tint(120, 255, 255, 255);
    for (int i = 0; i < 2; ++i) {
        const std::string name = "tear" + std::to_string(i + 1);
        const double x = i == 0 ? -26 : 30;
        LNode tear = LNode::sprite(name, ImageRef::frame("images/plist/candy2/candy_1_3_1.png"));
        // Built fully transparent, because the first key of its opacity comes only at t0 and the
        // tear must not show before.
        tear.at(x, -6).scale(0.22).opacity(0);
        f.root.add(std::move(tear));
        // The tears start at frames 20 and 70 and end at 60 and 110, one after the other and
        // inside the heart's 120 frames. A third one would run from 120 to 160, past the end of
        // the heart's keys.
        const int t0 = 20 + 50 * i;
        tl.track(name, "position").key(t0, x, -6, "quadIn").key(t0 + 40, x - 4, -110);
        // Fades in over 6 frames, holds until t0 + 30 and is gone at t0 + 40, just as the fall
        // ends. The jump back to the starting point when the loop restarts is therefore not seen.
        tl.track(name, "opacity").key(t0, 0).key(t0 + 6, 255).key(t0 + 30, 255).key(t0 + 40, 0);
    }
    return f;
}

LayoutFile gameLose() {
    LayoutFile f = file("dialog/GameLoseDlg.csb", "level lost", "GameLoseDlg");
    addPanel(f.root);
    f.root.add(ribbon("dlg_title")
                   .add(LNode::bmText("lbl_level", "Level 1").at(270, 72).scale(0.75).centred()));
    // The node's name and tag are set here on the embed; the embedded file brings only the heart,
    // the tears and their timeline.
    f.root.add(LNode::embed("Lose", "dialog/Lose.csb").at(kCentreX, 860).tag(kDecorationTag));
    f.root.add(caption("failed", "Level failed", 40, kCentreX, 700));
    f.root.add(caption("tryAgain", "Try again?", 28, kCentreX, 640));
    f.root.add(pillButton("btn_replay", "orange", "Retry", kCentreX, 480));
    f.root.add(closeButton());
    return f;
}

LayoutFile outOfMoves() {
    LayoutFile f =
        file("dialog/GameLoseMoveDlg.csb", "out of moves: five more?", "GameLoseMoveDlg");
    addPanel(f.root);
    f.root.add(ribbon("ribbon"));
    f.root.add(ribbonTitle("title", "Out of moves!"));
    f.root.add(caption("offer", "Get 5 more moves?", 32, kCentreX, 930));
    f.root.add(LNode::sprite("goalsBack", uiFrame("ui_target_bg.png")).at(kCentreX, 790));
    f.root.add(LNode::node("targetsNode").at(kCentreX, 794));
    LNode video = pillButton("btn_video", "blue", "Free", 234, 540, 34);
    // The icon is a child of the button, so its position is relative to the button and it follows
    // when the button moves.
    video.add(LNode::sprite("videoIcon", uiFrame("ui_icon_video.png")).at(46, 48).scale(0.75));
    f.root.add(std::move(video));
    // Alone (no video to offer) this button moves to the middle.
    LNode coin = pillButton("btn_coin", "green", "", 534, 540);
    // Picture and price are children of the button too, so they go along when it is moved to the
    // middle.
    coin.add(LNode::sprite("coinIcon", uiFrame("ui_coin.png")).at(70, 48));
    coin.add(LNode::bmText("text_coin", "25").at(156, 50).scale(0.65).centred());
    f.root.add(std::move(coin));
    f.root.add(caption("videoNote", "watch a video", 22, 234, 468));
    f.root.add(caption("coinNote", "or pay coins", 22, 534, 468));
    f.root.add(closeButton());
    return f;
}

// The music and sound switches: the pictures the dialog shows and hides, and invisible touch
// areas over them (the dialog moves the pictures onto the touch areas).
void addSwitches(LNode& root, double y) {
    const double musicX = 264;
    const double soundX = 504;
    // Each switch has its two pictures at the same point, with only the "on" one visible at first.
    // Code that flips a switch has to change both, or the pictures overlap or vanish.
    root.add(LNode::sprite("Music_on", uiFrame("ui_btn_music_on.png")).at(musicX, y));
    root.add(LNode::sprite("Music_off", uiFrame("ui_btn_music_off.png")).at(musicX, y).hidden());
    root.add(LNode::sprite("EfxSound_on", uiFrame("ui_btn_sound_on.png")).at(soundX, y));
    root.add(LNode::sprite("EfxSound_off", uiFrame("ui_btn_sound_off.png")).at(soundX, y).hidden());
    // Added after the pictures, so that the touch areas lie above them. They are 110 points square
    // and have no picture of their own to show.
    root.add(LNode::touchArea("Btn_Music", 110, 110).at(musicX, y));
    root.add(LNode::touchArea("Btn_Effect", 110, 110).at(soundX, y));
    root.add(caption("musicCaption", "Music", 28, musicX, y - 82));
    root.add(caption("soundCaption", "Sound", 28, soundX, y - 82));
}

LayoutFile settings() {
    LayoutFile f = file("dialog/GameSettingDlg.csb", "music and sound settings", "GameSettingDlg");
    addPanel(f.root);
    f.root.add(ribbon("ribbon"));
    f.root.add(ribbonTitle("title", "Settings"));
    // Alone in the dialog, the switches sit at 780; the pause dialog raises them to 840 to make
    // room for a second row.
    addSwitches(f.root, 780);
    f.root.add(caption("credit", "Jellomere", 30, kCentreX, 520));
    f.root.add(closeButton());
    return f;
}

LayoutFile pause() {
    LayoutFile f = file("dialog/GamePauseDlg.csb", "play paused", "GamePauseDlg");
    addPanel(f.root);
    f.root.add(ribbon("ribbon"));
    f.root.add(ribbonTitle("title", "Paused"));
    addSwitches(f.root, 840);
    // Uses the same x as the music switch, 264, and the replay button that of the sound switch,
    // 504, so the two rows line up. If addSwitches changes its columns, these must follow.
    f.root.add(LNode::button("btn_home", uiFrame("ui_btn_home.png")).at(264, 560).zoomOnPress());
    f.root.add(
        LNode::button("btn_replay", uiFrame("ui_btn_replay.png")).at(504, 560).zoomOnPress());
    f.root.add(caption("homeCaption", "Map", 28, 264, 478));
    f.root.add(caption("replayCaption", "Restart", 28, 504, 478));
    f.root.add(closeButton());
    return f;
}

LayoutFile rate() {
    LayoutFile f = file("dialog/RateDlg.csb", "asks for a rating", "RateDlg");
    addPanel(f.root);
    f.root.add(ribbon("ribbon"));
    f.root.add(ribbonTitle("title", "Rate us"));
    f.root.add(caption("question", "Enjoying Jellomere?", 34, kCentreX, 910));
    LNode stars = LNode::node("stars");
    stars.at(kCentreX, 790);
    for (int i = 0; i < 5; ++i) {
        // Five stars, 100 points apart and centred on their parent: i = 0 gives -200, i = 2 gives
        // 0 and i = 4 gives 200.
        stars.add(LNode::sprite("star" + std::to_string(i + 1), uiFrame("ui_star_big.png"))
                      .at(-200 + 100 * i, 0)
                      .scale(0.7));
    }
    f.root.add(std::move(stars));
    f.root.add(caption("ask", "Give us five stars!", 28, kCentreX, 670));
    f.root.add(pillButton("btnrate", "green", "Rate", kCentreX, 490));
    f.root.add(closeButton());
    return f;
}

LayoutFile messageBox() {
    LayoutFile f = file("dialog/MessageBoxDlg.csb", "a short message", "MessageBoxDlg");
    addPanel(f.root);
    f.root.add(ribbon("ribbon"));
    f.root.add(ribbonTitle("lbl_title", "Info"));
    f.root.add(caption("lbl_text", "Message", 24, kCentreX, 780));
    f.root.add(pillButton("btn_buy", "green", "OK", kCentreX, 520));
    f.root.add(closeButton());
    return f;
}

}  // namespace

// The order of the entries does not matter to the embeds: the win dialogs come before the confetti
// they name, but find searches the whole list when it is checked. Dropping a decoration here would
// make checkTree report the dialogs that embed it.
void addLevelDialogLayouts(LayoutList& out) {
    out.push_back(openLevel());
    out.push_back(gameWin());
    out.push_back(gameWinNative());
    out.push_back(winDecoration());
    out.push_back(loseDecoration());
    out.push_back(gameLose());
    out.push_back(outOfMoves());
    out.push_back(settings());
    out.push_back(pause());
    out.push_back(rate());
    out.push_back(messageBox());
}

}  // namespace assetgen
