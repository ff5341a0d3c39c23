/*
 * Shows one picture through a sprite that the view keeps a reference to and draws itself. A name
 * becomes a frame through ImageLoader, the frame goes into the sprite, and the sprite's size
 * becomes the view's.
 */
#include "engine/ui/ImageView.h"

#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/ui/ImageLoader.h"
#include "engine/ui/WidgetRenderer.h"

namespace engine::ui {

ImageView* ImageView::create() {
    auto* v = new ImageView();
    if (!v->init()) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

ImageView* ImageView::create(const std::string& image, TextureResType type) {
    ImageView* v = create();
    if (v && !v->loadTexture(image, type)) {
        // No delete here: create() has already handed the view to the autorelease pool, which
        // would then release a freed object.
        return nullptr;
    }
    return v;
}

bool ImageView::init() {
    if (!Widget::init()) {
        return false;
    }
    mRenderer = Sprite::create();
    if (!mRenderer) {
        return false;
    }
    mRenderer->retain();
    return true;
}

ImageView::~ImageView() {
    if (mRenderer) {
        mRenderer->release();
    }
}

bool ImageView::loadTexture(const std::string& image, TextureResType type) {
    SpriteFrame* frame = ImageLoader::loadOrLog(image, type, "ImageView");
    if (!frame) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void ImageView::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    mRenderer->setSpriteFrame(frame);
    // Each new picture sets the size again, so a size given from outside lasts only until the next
    // frame.
    setContentSize(mRenderer->getContentSize());
}

void ImageView::draw(Renderer* renderer, const AffineTransform& transform) {
    WidgetRenderer::drawCentred(mRenderer, this, 1.0f, renderer, transform);
}

}  // namespace engine::ui
