#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen. It covers the design resolution.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

// A full-screen container; its position names its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer* renderer, const AffineTransform& transform) override;
};

}  // namespace engine
