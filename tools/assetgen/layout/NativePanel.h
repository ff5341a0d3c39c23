#pragma once

#include "tools/assetgen/layout/LayoutNode.h"

namespace assetgen {

// The place an advertisement is drawn into: "nativeNode" with the placeholders the native
// panel code measures ("bg", "imgicon", "imgAdchoice", "imgmain", "btnAction", "lblAction",
// "lblTitle", "lblDesc"). Each placeholder is anchored at its centre and its picture has the
// size of the box it stands for, since the code measures the boxes by their content size.
LNode nativeAdPanel(double x, double y, double scale);

// The panel's size at scale 1.
constexpr double kNativePanelW = 600;
constexpr double kNativePanelH = 440;

}  // namespace assetgen
