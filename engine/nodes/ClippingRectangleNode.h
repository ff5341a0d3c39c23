#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

// A node whose children are drawn only inside a rectangle of its own space (a scissor on
// the screen): pieces sliding in from beyond an edge appear as they cross it.
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create(const Rect& region);

    void setClippingRegion(const Rect& region) { mRegion = region; }
    const Rect& getClippingRegion() const { return mRegion; }
    void setClippingEnabled(bool enabled) { mEnabled = enabled; }
    bool isClippingEnabled() const { return mEnabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               uint8_t parentOpacity) override;

private:
    Rect mRegion;
    bool mEnabled = true;
};

}  // namespace engine
