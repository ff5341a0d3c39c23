#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

namespace engine::ui {

// Widgets draw their pictures and texts with nodes of their own that are not children,
// so that the children a layout gives a widget are the only ones code sees.
class WidgetRenderer {
public:
    // Draws `part` centred in `owner`'s box, scaled by `zoom`, in the owner's colour and
    // opacity as displayed.
    static void drawCentred(Node* part, const Node* owner, float zoom, Renderer* renderer,
                            const AffineTransform& ownerTransform);
    // The same with the part's own colour `tint` multiplied in (a button's title colour).
    static void drawCentred(Node* part, const Node* owner, float zoom, const Color3B& tint,
                            Renderer* renderer, const AffineTransform& ownerTransform);
};

}  // namespace engine::ui
