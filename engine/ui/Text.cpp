/*
 * Keeps a texture of the drawn string in step with the text, font, size and alignment. Each setter
 * that changes one of these calls render() at once, which has the TrueTypeFont lay out a bitmap,
 * puts it into a texture kept from one render to the next and sets the content size from the
 * result. draw() only hands the sprite over, unless the rasteriser's generation has moved since
 * the last render; then it renders first.
 */
#include "engine/ui/Text.h"

#include "engine/nodes/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/TrueTypeFont.h"
#include "engine/ui/WidgetRenderer.h"

namespace engine::ui {

Text* Text::create() {
    auto* t = new Text();
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

// Writes the fields directly instead of calling the setters, so the text is rasterised once rather
// than after each value.
Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (t) {
        t->mText = text;
        t->mFontName = fontName;
        t->mFontSize = fontSize;
        t->mFontFile = TrueTypeFont::resolvePath(fontName);
        t->render();
    }
    return t;
}

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    mSprite = Sprite::create();
    if (!mSprite) {
        return false;
    }
    // The sprite is not added as a child, so this reference keeps it alive until the destructor.
    mSprite->retain();
    mFontFile = TrueTypeFont::resolvePath(mFontName);
    return true;
}

Text::~Text() {
    if (mSprite) {
        mSprite->release();
    }
    if (mTexture) {
        mTexture->release();
    }
}

void Text::setString(const std::string& text) {
    if (text == mText) {
        return;
    }
    mText = text;
    render();
}

void Text::setFontName(const std::string& fontName) {
    if (fontName == mFontName) {
        return;
    }
    mFontName = fontName;
    mFontFile = TrueTypeFont::resolvePath(fontName);
    render();
}

void Text::setFontSize(float size) {
    // Written as !(size > 0) so that NaN is turned away too; size <= 0 would let it through.
    if (size == mFontSize || !(size > 0)) {
        return;
    }
    mFontSize = size;
    render();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == mAlignment) {
        return;
    }
    mAlignment = alignment;
    render();
}

void Text::setTextColor(const Color4B& color) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

void Text::render() {
    // Recorded before the early returns, so a text that cannot be drawn is not tried again every
    // frame, only after the next generation change.
    mFontGeneration = TextRasterizer::generation();
    TrueTypeFont::Bitmap bitmap;
    TrueTypeFont* font = mFontFile.empty() ? nullptr : TrueTypeFont::get(mFontFile);
    if (!font || !font->render(mText, mFontSize, mAlignment, &bitmap) || bitmap.width == 0) {
        mLineCount = mText.empty() ? 0 : bitmap.lineCount;
        setContentSize(Size::ZERO);
        // Only the sprite lets go of the texture, which is what draw() tests; mTexture stays for
        // the next visible text to refill.
        mSprite->setTexture(static_cast<Texture2D*>(nullptr));
        return;
    }
    mLineCount = bitmap.lineCount;
    if (mTexture) {
        mTexture->updatePixels(bitmap.width, bitmap.height, std::move(bitmap.pixels));
    } else {
        mTexture = Texture2D::createWithPixels(bitmap.width, bitmap.height,
                                               std::move(bitmap.pixels), "text:" + mFontFile);
        if (mTexture) {
            mTexture->retain();
        }
    }
    if (!mTexture) {
        setContentSize(Size::ZERO);
        return;
    }
    mSprite->setTexture(mTexture);
    setContentSize(Size(static_cast<float>(bitmap.width), bitmap.lineHeight * bitmap.lineCount));
}

void Text::draw(Renderer* renderer, const AffineTransform& transform) {
    // A font the platform finished loading after this text was drawn: draw it again.
    if (mFontGeneration != TextRasterizer::generation() && !mText.empty()) {
        render();
    }
    if (mContentSize.width <= 0 || !mSprite->getTexture()) {
        return;
    }
    WidgetRenderer::drawCentred(mSprite, this, 1.0f, renderer, transform);
}

}  // namespace engine::ui
