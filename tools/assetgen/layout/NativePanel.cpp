/*
 * Builds the advertisement's placeholder tree, with each child placed in the panel's own unscaled
 * points, so the caller's position and scale move and size the whole group at once.
 */
#include "tools/assetgen/layout/NativePanel.h"

#include "tools/assetgen/layout/EffectKit.h"

namespace assetgen {

LNode nativeAdPanel(double x, double y, double scale) {
    LNode panel = LNode::node("nativeNode");
    panel.at(x, y).scale(scale);
    // Children stand around the node's origin, the middle of the panel.
    panel.add(LNode::sprite("bg", uiFrame("ui_native_bg.png")));
    panel.add(LNode::sprite("imgmain", uiFrame("ui_native_main.png")).at(0, 60));
    // Half of 600 by 440 is (300, 220), so this centre lies 28 points from the right edge and 20
    // from the top.
    panel.add(LNode::sprite("imgAdchoice", uiFrame("ui_native_adchoice.png")).at(272, 200));
    panel.add(LNode::sprite("imgicon", uiFrame("ui_native_icon.png")).at(-236, -150));
    panel.add(LNode::text("lblTitle", "Sponsored", 26).at(-50, -128).color(70, 40, 90));
    panel.add(LNode::text("lblDesc", "Advertisement", 20).at(-50, -168).color(120, 96, 130));
    panel.add(LNode::button("btnAction", uiFrame("ui_native_action.png")).at(196, -150));
    // A sibling of the button, not its child: it repeats the button's position, so move both
    // together.
    panel.add(LNode::text("lblAction", "Open", 26).at(196, -150).color(255, 255, 255));
    return panel;
}

}  // namespace assetgen
