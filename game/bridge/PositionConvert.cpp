/*
 * Converts node boxes, colours and font sizes from the engine's design space to the screen pixels
 * the Java part draws in. convertToUI builds on convertToParent, flips y against the window height
 * and applies the director's scales last.
 */
#include "game/bridge/PositionConvert.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

engine::Vec2 PositionConvert::convertToParent(const engine::Node* parent,
                                              const engine::Node* child) {
    // The position is the box's centre, so half the scaled box is taken off: centre (100, 200),
    // box 40 by 20, parent scale 0.5 gives (90, 205).
    const engine::Vec2 p = parent->convertToWorldSpace(child->getPosition());
    const engine::Size& box = child->getContentSize();
    return {p.x - box.width * parent->getScaleX() * 0.5f,
            p.y + box.height * parent->getScaleY() * 0.5f};
}

engine::Rect PositionConvert::convertToUI(const engine::Node* parent, const engine::Node* child) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 world = convertToParent(parent, child);
    // Design points with the origin at the top-left, as the screen counts.
    const engine::Vec2 ui(world.x, director->getWinSize().height - world.y);
    const float sx = director->getScaleX();
    const float sy = director->getScaleY();
    const engine::Size& box = child->getContentSize();
    return {ui.x * sx, ui.y * sy, box.width * parent->getScaleX() * sx,
            box.height * parent->getScaleY() * sy};
}

int PositionConvert::rgb2int(const engine::Color4B& colour) {
    // Each byte is widened first, since shifting 255 by 24 would overflow a signed int. Opaque red
    // becomes 0xFFFF0000, which is -65536.
    const uint32_t packed = (uint32_t{colour.a} << 24) | (uint32_t{colour.r} << 16) |
                            (uint32_t{colour.g} << 8) | uint32_t{colour.b};
    return static_cast<int32_t>(packed);
}

int PositionConvert::convertSize(float size) {
    const engine::Director* director = engine::Director::getInstance();
    return static_cast<int>(size * std::min(director->getScaleX(), director->getScaleY()));
}
