#pragma once

#include <string>

#include "tools/assetgen/layout/LayoutFile.h"

namespace assetgen {

// The common parts of the dialogs. A dialog's root is a full design-size node; the named
// nodes the dialog code looks up are direct children of it (or the paths layouts.txt gives),
// so the panel is a sibling picture behind them rather than their parent. The dimming comes
// from the dialog itself, not from the layout.
namespace dialog {

constexpr double kCentreX = 384;
// The standard panel (600 x 680) stands here; its top edge is at kTop.
constexpr double kPanelY = 700;
constexpr double kTop = kPanelY + 340;

LayoutFile file(const std::string& path, const std::string& comment, const std::string& rootName);
// The standard panel and its ribbon; `tall` takes the 640 x 1120 panel with room for an
// advertisement, centred at `y`.
void addPanel(LNode& root, double y = kPanelY, bool tall = false);
// The ribbon across the panel's top edge as a picture named `name`, at `y`.
LNode ribbon(const std::string& name, double y = kTop);
// A title on the ribbon (a sibling of it, at the same place).
LNode ribbonTitle(const std::string& name, const std::string& text, double y = kTop);
LNode closeButton(double x = 652, double y = kTop - 34);
// A pill button in "green", "orange" or "blue" with a title.
LNode pillButton(const std::string& name, const std::string& colour, const std::string& title,
                 double x, double y, double fontSize = 44);
// Text on the panel's cream, in the panel's brown.
LNode caption(const std::string& name, const std::string& text, double fontSize, double x,
              double y);

}  // namespace dialog

}  // namespace assetgen
