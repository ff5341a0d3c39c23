/*
 * Draws a node's children under a scissor: visit maps the region from node space through the
 * parent's transform, pushes it on the renderer, lets Node::visit draw the subtree and pops it
 * again, so each push has its pop.
 */
#include "engine/nodes/ClippingRectangleNode.h"

#include "engine/scene/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& region) {
    auto* node = new ClippingRectangleNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->setClippingRegion(region);
    node->autorelease();
    return node;
}

void ClippingRectangleNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                                  uint8_t parentOpacity) {
    if (!isVisible() || renderer == nullptr || !mEnabled) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    renderer->pushScissor(transform.applyRect(mRegion));
    // Node::visit gets the untouched parentTransform; the combined one serves the scissor alone.
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer->popScissor();
}

}  // namespace engine
