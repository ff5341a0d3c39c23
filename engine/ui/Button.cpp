/*
 * Draws one of three sprites, chosen by the enabled and highlighted state, with a title text over
 * it. A picture name goes through ImageLoader to a sprite frame and then to the setter for its
 * state, which fills the sprite and raises its loaded flag. Drawing picks the sprite by these
 * flags, not by its pointer, since the sprites exist from init on even when empty. The button
 * holds its own reference to each sprite and to the title, and releases them in the destructor.
 */
#include "engine/ui/Button.h"

#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/ui/ImageLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRenderer.h"

namespace engine::ui {

namespace {
// getTitleText returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoTitle;
}

Button* Button::create() {
    auto* b = new Button();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    Button* b = create();
    if (b) {
        b->loadTextures(normal, pressed, disabled, type);
    }
    return b;
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    mNormal = Sprite::create();
    mPressed = Sprite::create();
    mDisabled = Sprite::create();
    if (!mNormal || !mPressed || !mDisabled) {
        return false;
    }
    mNormal->retain();
    mPressed->retain();
    mDisabled->retain();
    setTouchEnabled(true);
    return true;
}

Button::~Button() {
    // The title stays null until it is first asked for, and the sprites stay null when init stops
    // early, hence the check on each.
    for (Node* n : {static_cast<Node*>(mNormal), static_cast<Node*>(mPressed),
                    static_cast<Node*>(mDisabled), static_cast<Node*>(mTitle)}) {
        if (n) {
            n->release();
        }
    }
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    // An empty name must not reach ImageLoader, which would log it as an error.
    if (!normal.empty()) {
        loadTextureNormal(normal, type);
    }
    if (!pressed.empty()) {
        loadTexturePressed(pressed, type);
    }
    if (!disabled.empty()) {
        loadTextureDisabled(disabled, type);
    }
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    SpriteFrame* frame = ImageLoader::loadOrLog(name, type, "Button");
    // A null frame may be passed on: the setter ignores it and the former picture stays.
    setNormalSpriteFrame(frame);
    return frame != nullptr;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    SpriteFrame* frame = ImageLoader::loadOrLog(name, type, "Button");
    setPressedSpriteFrame(frame);
    return frame != nullptr;
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    SpriteFrame* frame = ImageLoader::loadOrLog(name, type, "Button");
    setDisabledSpriteFrame(frame);
    return frame != nullptr;
}

void Button::setNormalSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    mNormal->setSpriteFrame(frame);
    mNormalLoaded = true;
    // Only the normal picture decides the size, so the other two setters have no such call.
    adaptSize();
}

void Button::setPressedSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    mPressed->setSpriteFrame(frame);
    mPressedLoaded = true;
}

void Button::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    mDisabled->setSpriteFrame(frame);
    mDisabledLoaded = true;
}

void Button::adaptSize() {
    if (!mCustomSize) {
        // Goes to Node directly, because the button's own setContentSize would raise mCustomSize
        // and freeze the size at the first picture.
        Node::setContentSize(mNormal->getContentSize());
    }
}

void Button::setContentSize(const Size& size) {
    mCustomSize = true;
    Node::setContentSize(size);
}

Sprite* Button::getCurrentRenderer() const {
    // Disabled is tested first and so wins over highlighted. With only a normal and a pressed
    // picture loaded, a disabled button shows the normal one even while highlighted. The result is
    // null when no picture fits the state and no normal one is loaded.
    if (!isEnabledInTree()) {
        return mDisabledLoaded ? mDisabled : (mNormalLoaded ? mNormal : nullptr);
    }
    if (mHighlighted && mPressedLoaded) {
        return mPressed;
    }
    return mNormalLoaded ? mNormal : nullptr;
}

// ---- title ----------------------------------------------------------------------------

Text* Button::getTitleRenderer() {
    if (!mTitle) {
        mTitle = Text::create("", "", 24);
        if (mTitle) {
            mTitle->retain();
        }
    }
    return mTitle;
}

void Button::setTitleText(const std::string& text) {
    if (Text* title = getTitleRenderer()) {
        title->setString(text);
    }
}

const std::string& Button::getTitleText() const {
    return mTitle ? mTitle->getString() : kNoTitle;
}

void Button::setTitleFontName(const std::string& fontName) {
    if (Text* title = getTitleRenderer()) {
        title->setFontName(fontName);
    }
}

void Button::setTitleFontSize(float size) {
    if (Text* title = getTitleRenderer()) {
        title->setFontSize(size);
    }
}

float Button::getTitleFontSize() const {
    // The same 24 that getTitleRenderer gives a new title, so the answer does not change when the
    // title is made.
    return mTitle ? mTitle->getFontSize() : 24;
}

// ---- drawing --------------------------------------------------------------------------

void Button::draw(Renderer* renderer, const AffineTransform& transform) {
    // A zoom scale of 0.1 gives a factor of 1.1. Picture and title share it and so grow together.
    const float zoom = mHighlighted && mPressedActionEnabled ? 1 + mZoomScale : 1;
    WidgetRenderer::drawCentred(getCurrentRenderer(), this, zoom, renderer, transform);
    if (mTitle && !mTitle->getString().empty()) {
        WidgetRenderer::drawCentred(mTitle, this, zoom, mTitleColor, renderer, transform);
    }
}

}  // namespace engine::ui
