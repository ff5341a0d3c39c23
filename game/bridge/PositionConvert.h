#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Coordinate and colour conversions for handing a layout to the Java part, which draws in
// screen pixels with the origin at the top-left.
class PositionConvert {
public:
    // World position (design points, origin bottom-left) of the top-left corner of `child`,
    // a child of `parent` anchored at its centre. The box is scaled by the parent's scale.
    static engine::Vec2 convertToParent(const engine::Node* parent, const engine::Node* child);
    // The child's box in screen pixels, origin top-left: x, y of its top-left corner and
    // its width and height.
    static engine::Rect convertToUI(const engine::Node* parent, const engine::Node* child);
    // 0xAARRGGBB as a 32-bit integer (opaque white is -1).
    static int rgb2int(const engine::Color4B& colour);
    // A font size in design points to screen pixels, truncated.
    static int convertSize(float size);
};
