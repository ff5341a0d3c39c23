/*
 * Lays a part over its owner's box and draws it at once; the part's anchor, position, scale,
 * opacity and colour are overwritten on each draw, so values set on it elsewhere do not last.
 */
#include "engine/ui/WidgetRenderer.h"

#include "engine/scene/Node.h"

namespace engine::ui {

void WidgetRenderer::drawCentred(Node* part, const Node* owner, float zoom, Renderer* renderer,
                                 const AffineTransform& ownerTransform) {
    drawCentred(part, owner, zoom, Color3B::WHITE, renderer, ownerTransform);
}

void WidgetRenderer::drawCentred(Node* part, const Node* owner, float zoom, const Color3B& tint,
                                 Renderer* renderer, const AffineTransform& ownerTransform) {
    if (!part || !renderer) {
        return;
    }
    const Size& box = owner->getContentSize();
    part->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    part->setPosition(box.width / 2, box.height / 2);
    part->setScale(zoom);
    part->setOpacity(owner->getDisplayedOpacity());
    const Color3B& c = owner->getDisplayedColor();
    // Multiplies each channel as a share of 255: 200 tinted with 128 gives 25600 / 255 = 100,
    // rounded down, and a white tint changes nothing.
    part->setColor(Color3B(static_cast<uint8_t>(c.r * tint.r / 255),
                           static_cast<uint8_t>(c.g * tint.g / 255),
                           static_cast<uint8_t>(c.b * tint.b / 255)));
    part->visit(renderer, ownerTransform, owner->getDisplayedOpacity());
}

}  // namespace engine::ui
