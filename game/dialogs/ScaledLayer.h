#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
}

namespace pro {

// How a node is corrected for the stretched design resolution.
enum ScaleMode : int {
    ScaleNone = 0,
    // Uniform at the smaller of the two axis scales: the node fits inside its design box.
    ScaleFit = 1,
    // Uniform at the larger one: the node covers its design box.
    ScaleFill = 2,
};

// Which screen edge a node added through addChildLayout keeps its design distance to.
enum VerticalAnchor : int { AnchorNoneV = 0, AnchorTop = 1, AnchorBottom = 2 };
enum HorizontalAnchor : int { AnchorNoneH = 0, AnchorRight = 1, AnchorLeft = 2 };

// Base of the full-screen scenes. The design resolution is stretched to the screen without
// keeping the aspect ratio; this layer lets its users undo that distortion for chosen nodes.
class ScaledLayer : public engine::Layer {
public:
    static constexpr float kDesignWidth = 768;
    static constexpr float kDesignHeight = 1356;

    // Fills the statics below from the view's frame size, once: later calls keep the values
    // of the first screen measured. A frame without area measures nothing, so the next call
    // tries again.
    static void initValues();
    // Corrects the node's own scale in place so that, on screen, it is scaled uniformly as
    // `mode` says. A null node is ignored.
    static void adjustNodeScale(engine::Node* node, ScaleMode mode);

    // Adds `node` to this layer inside a new container that undoes the stretch as `mode`
    // says: the node stands at the container's origin, the container at `position` (moved
    // to keep its distance to the anchored edge; taken by value, since it is often the
    // node's own position, which this resets). Returns the container, or null (and does
    // nothing) for a null node.
    engine::Node* addChildLayout(engine::Node* node, ScaleMode mode, engine::Vec2 position,
                                 VerticalAnchor vertical, HorizontalAnchor horizontal, int zOrder);

    static engine::Size _screenSize;
    static engine::Size _designSize;
    static float _scaleX;
    static float _scaleY;
    // _scaleY / _scaleX; 1 when the screen has the design's aspect ratio, 0 until measured.
    static float _rateYX;
};

}  // namespace pro
