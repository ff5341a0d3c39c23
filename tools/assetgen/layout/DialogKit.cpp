/*
 * Makes the standard pieces of a dialog layout: the root at design size, the panel, its ribbon and
 * title, buttons and captions. addPanel attaches its sprite to the given root, while the other
 * node builders return an LNode that the caller must place in the tree.
 */
#include "tools/assetgen/layout/DialogKit.h"

#include "tools/assetgen/layout/EffectKit.h"

namespace assetgen {

namespace dialog {

LayoutFile file(const std::string& path, const std::string& comment, const std::string& rootName) {
    LayoutFile f{path, comment, LNode::node(rootName), Timeline()};
    f.root.size(768, 1356);
    return f;
}

void addPanel(LNode& root, double y, bool tall) {
    root.add(
        LNode::sprite("panel", uiFrame(tall ? "ui_dialog_panel_tall.png" : "ui_dialog_panel.png"))
            .at(kCentreX, y));
}

LNode ribbon(const std::string& name, double y) {
    return LNode::sprite(name, uiFrame("ui_dialog_ribbon.png")).at(kCentreX, y);
}

LNode ribbonTitle(const std::string& name, const std::string& text, double y) {
    return LNode::text(name, text, 40).at(kCentreX, y + 12).color(255, 255, 255);
}

// By default the centre is (652, 1006): 32 in from the right edge of the 600-wide panel and 34
// below its top.
LNode closeButton(double x, double y) {
    return LNode::button("btn_close", uiFrame("ui_btn_close.png")).at(x, y).zoomOnPress();
}

// The colour becomes part of the frame name, so "blue" needs ui_btn_blue.png.
LNode pillButton(const std::string& name, const std::string& colour, const std::string& title,
                 double x, double y, double fontSize) {
    LNode b = LNode::button(name, uiFrame("ui_btn_" + colour + ".png"));
    b.at(x, y).zoomOnPress();
    if (!title.empty()) {
        b.title(title, fontSize);
    }
    return b;
}

LNode caption(const std::string& name, const std::string& text, double fontSize, double x,
              double y) {
    return LNode::text(name, text, fontSize).at(x, y).color(110, 60, 50).centred();
}

}  // namespace dialog

}  // namespace assetgen
