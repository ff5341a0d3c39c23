/*
 * Draws a picture cut to a percentage by wrapping a sprite in a progress timer. The sprite holds
 * the picture, the timer draws the visible part, and percentage and direction are stored here and
 * passed on to the timer. Both objects are used without a null check, so init must have succeeded
 * before a picture, percentage or direction is set.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageLoader.h"
#include "engine/ui/WidgetRenderer.h"

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    auto* b = new LoadingBar();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

LoadingBar* LoadingBar::create(const std::string& image, float percent) {
    return create(image, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& image, TextureResType type, float percent) {
    LoadingBar* b = create();
    if (!b || !b->loadTexture(image, type)) {
        return nullptr;
    }
    b->setPercent(percent);
    return b;
}

bool LoadingBar::init() {
    if (!Widget::init()) {
        return false;
    }
    mImage = Sprite::create();
    if (!mImage) {
        return false;
    }
    mImage->retain();
    mBar = ProgressTimer::create(mImage);
    if (!mBar) {
        return false;
    }
    mBar->retain();
    mBar->setType(ProgressTimer::Type::BAR);
    // The bar changes along x only and keeps its full height.
    mBar->setBarChangeRate(Vec2(1, 0));
    setDirection(Direction::LEFT);
    // The percentage starts at 100, so a bar from the plain create() shows its whole picture,
    // while the forms that take an image set their own, 0 by default.
    mBar->setPercentage(mPercent);
    return true;
}

LoadingBar::~LoadingBar() {
    if (mBar) {
        mBar->release();
    }
    if (mImage) {
        mImage->release();
    }
}

bool LoadingBar::loadTexture(const std::string& image, TextureResType type) {
    SpriteFrame* frame = ImageLoader::loadOrLog(image, type, "LoadingBar");
    if (!frame) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void LoadingBar::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    mImage->setSpriteFrame(frame);
    // The timer takes its size from the sprite only when handed a new one.
    mBar->setContentSize(mImage->getContentSize());
    setContentSize(mImage->getContentSize());
}

void LoadingBar::setPercent(float percent) {
    // NaN is caught first because std::clamp would let it through. 130 becomes 100 and -5 becomes
    // 0.
    mPercent = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
    mBar->setPercentage(mPercent);
}

void LoadingBar::setDirection(Direction direction) {
    mDirection = direction;
    // The midpoint is the edge that stays put: x = 0 grows the bar from the left, x = 1 from the
    // right.
    mBar->setMidpoint(direction == Direction::LEFT ? Vec2(0, 0.5f) : Vec2(1, 0.5f));
}

void LoadingBar::draw(Renderer* renderer, const AffineTransform& transform) {
    // Until a first frame is set, the sprite has no texture to show.
    if (!mImage->getTexture()) {
        return;
    }
    WidgetRenderer::drawCentred(mBar, this, 1.0f, renderer, transform);
}

}  // namespace engine::ui
