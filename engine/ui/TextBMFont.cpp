/*
 * Shows a bitmap font text through a Label that is made only once a font has loaded. Until then
 * the string and alignment are just stored, and setFntFile() builds the label from them.
 * Afterwards each setter passes its value on to the label and copies the label's new size to the
 * widget.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/nodes/Label.h"
#include "engine/ui/WidgetRenderer.h"

namespace engine::ui {

TextBMFont* TextBMFont::create() {
    auto* t = new TextBMFont();
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* t = create();
    if (!t) {
        return nullptr;
    }
    // Stored before the font is set, because the new label takes its string from mText.
    t->mText = text;
    if (!t->setFntFile(fntFile)) {
        // No delete here: the widget is already autoreleased, so the pool frees it.
        return nullptr;
    }
    return t;
}

bool TextBMFont::init() {
    return Widget::init();
}

TextBMFont::~TextBMFont() {
    if (mLabel) {
        mLabel->release();
    }
}

bool TextBMFont::setFntFile(const std::string& fntFile) {
    if (mLabel) {
        if (!mLabel->setBMFontFilePath(fntFile)) {
            return false;
        }
    } else {
        mLabel = Label::createWithBMFont(fntFile, mText, mAlignment);
        if (!mLabel) {
            return false;
        }
        mLabel->retain();
    }
    mFntFile = fntFile;
    updateSize();
    return true;
}

void TextBMFont::setString(const std::string& text) {
    mText = text;
    if (mLabel) {
        mLabel->setString(text);
        updateSize();
    }
}

void TextBMFont::setAlignment(TextHAlignment alignment) {
    mAlignment = alignment;
    if (mLabel) {
        mLabel->setAlignment(alignment);
        updateSize();
    }
}

// Needs a label; the callers make sure there is one.
void TextBMFont::updateSize() {
    setContentSize(mLabel->getContentSize());
}

void TextBMFont::draw(Renderer* renderer, const AffineTransform& transform) {
    WidgetRenderer::drawCentred(mLabel, this, 1.0f, renderer, transform);
}

}  // namespace engine::ui
