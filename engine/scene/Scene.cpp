/*
 * Builds the screen-sized nodes a scene graph starts from, and a layer that paints itself in one
 * colour. Each create runs the node's init and hands the outcome to finish, so callers get either
 * an autoreleased node or null. A colour layer splits its colour into node colour and opacity at
 * init, and draw joins their displayed values again, which lets fades reach the quad.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace engine {

namespace {
template <typename T>
T* finish(T* node, bool ok) {
    if (!ok) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
}  // namespace

Scene* Scene::create() {
    auto* s = new Scene();
    return finish(s, s->init());
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() {
    auto* l = new Layer();
    return finish(l, l->init());
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    return finish(l, l->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // Must follow Layer::init, which sets the window size.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) {
        return;
    }
    const Color3B c = getDisplayedColor();
    // Opacity 128 under a cascading parent displayed at 128 gives alpha 128 * 128 / 255 = 64.
    const Color4B color(c.r, c.g, c.b, getDisplayedOpacity());
    const float w = mContentSize.width;
    const float h = mContentSize.height;
    QuadVertex v[4] = {{transform.apply({0, 0}), color},
                       {transform.apply({w, 0}), color},
                       {transform.apply({0, h}), color},
                       {transform.apply({w, h}), color}};
    // The colour is not multiplied by its alpha, hence the non-premultiplied blend.
    renderer->drawQuad(v, nullptr, nullptr, kBlendAlphaNonPremultiplied);
}

}  // namespace engine
