/*
 * Turns a string into glyph quads and draws them. Changing the text, font or alignment ends in
 * layout, which rebuilds the quads, the line count and the content size together; draw only
 * transforms the stored quads and never measures text. The label holds one reference to its font,
 * taken in setBMFontFilePath and given back when the font is replaced or the label destroyed.
 */
#include "engine/nodes/Label.h"

#include <algorithm>

#include "engine/render/GLProgramState.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/Utf8.h"

namespace engine {

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlign) {
    auto* label = new Label();
    if (!label->initWithBMFont(fntFile, text, hAlign)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text,
                           TextHAlignment hAlign) {
    // Setting the font already runs layout, but on a new label the text is still empty, so the
    // call at the end is the one that places the glyphs.
    if (!Node::init() || !setBMFontFilePath(fntFile)) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    mAlignment = hAlign;
    mText = text;
    layout();
    return true;
}

Label::~Label() {
    if (mFont) {
        mFont->release();
    }
}

void Label::setString(const std::string& text) {
    if (text == mText) {
        return;
    }
    mText = text;
    layout();
}

void Label::setAlignment(TextHAlignment hAlign) {
    if (hAlign == mAlignment) {
        return;
    }
    mAlignment = hAlign;
    layout();
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    BMFontConfiguration* font = BMFontConfiguration::getOrLoad(fntFile);
    if (!font) {
        return false;
    }
    // The loader may return the font already held; retaining before releasing keeps its count from
    // touching zero in that case.
    font->retain();
    if (mFont) {
        mFont->release();
    }
    mFont = font;
    mFontFile = fntFile;
    layout();
    return true;
}

float Label::getLineHeight() const {
    return mFont ? static_cast<float>(mFont->getLineHeight()) : 0.0f;
}

void Label::layout() {
    mGlyphs.clear();
    mLineCount = 0;
    if (!mFont || mText.empty()) {
        setContentSize(Size::ZERO);
        return;
    }
    // Glyphs are placed in two passes, because the shift for centre or right alignment depends on
    // the widest line, known only once the whole text is measured.
    struct Placed {
        const BMFontGlyph* glyph;
        float x;
        int line;
    };
    std::vector<Placed> placed;
    // There is one line from the start and each '\n' adds another, so "ab\n" counts as two lines,
    // the second of width 0.
    std::vector<float> lineWidths(1, 0.0f);
    float pen = 0;
    uint32_t previous = 0;
    bool havePrevious = false;
    for (uint32_t cp : Utf8::decode(mText)) {
        if (cp == '\n') {
            lineWidths.push_back(0.0f);
            pen = 0;
            havePrevious = false;
            continue;
        }
        const BMFontGlyph* glyph = mFont->getGlyph(cp);
        if (!glyph) {
            // previous stays as it was, so the glyphs on either side of a skipped character are
            // kerned as neighbours.
            continue;
        }
        if (havePrevious) {
            pen += static_cast<float>(mFont->getKerning(previous, cp));
        }
        placed.push_back({glyph, pen + static_cast<float>(glyph->xoffset),
                          static_cast<int>(lineWidths.size()) - 1});
        pen += static_cast<float>(glyph->xadvance);
        lineWidths.back() = pen;
        previous = cp;
        havePrevious = true;
    }
    mLineCount = static_cast<int>(lineWidths.size());
    const float lineHeight = getLineHeight();
    // Negative kerning can leave the pen below zero, hence the floor on the width.
    const float width = std::max(0.0f, *std::max_element(lineWidths.begin(), lineWidths.end()));
    const float height = lineHeight * static_cast<float>(mLineCount);
    const float alignFactor = mAlignment == TextHAlignment::LEFT     ? 0.0f
                              : mAlignment == TextHAlignment::CENTER ? 0.5f
                                                                     : 1.0f;
    for (const Placed& p : placed) {
        const BMFontGlyph& g = *p.glyph;
        const Texture2D* page = mFont->getPage(g.page);
        // A glyph without area, such as a space, needs no quad; its advance was already counted in
        // the first pass.
        if (g.width == 0 || g.height == 0 || !page) {
            continue;
        }
        // For a widest line of 100 and a line of 60, the shift is 0 at left, 20 at centre and 40
        // at right.
        const float shift = (width - lineWidths[static_cast<size_t>(p.line)]) * alignFactor;
        const float top = height - lineHeight * static_cast<float>(p.line);
        Glyph out;
        out.rect = Rect(p.x + shift, top - static_cast<float>(g.yoffset + g.height),
                        static_cast<float>(g.width), static_cast<float>(g.height));
        const float pw = static_cast<float>(page->getPixelsWide());
        const float ph = static_cast<float>(page->getPixelsHigh());
        out.uvMin = Vec2(static_cast<float>(g.x) / pw, static_cast<float>(g.y) / ph);
        out.uvMax =
            Vec2(static_cast<float>(g.x + g.width) / pw, static_cast<float>(g.y + g.height) / ph);
        out.page = g.page;
        mGlyphs.push_back(out);
    }
    setContentSize(Size(width, height));
}

void Label::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || !mFont || mGlyphs.empty()) {
        return;
    }
    const Color3B& c = getDisplayedColor();
    const uint8_t a = getDisplayedOpacity();
    // A source factor of ONE means blending will not multiply by alpha, so the colour is scaled
    // here: 200 at opacity 128 becomes 100.
    const Color4B color =
        mBlendFunc.src == BlendFunc::ONE
            ? Color4B(static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                      static_cast<uint8_t>(c.b * a / 255), a)
            : Color4B(c, a);
    GLProgramState* program = GLProgramState::forDrawing(GLProgramState::getDefault());
    for (const Glyph& g : mGlyphs) {
        const Rect& r = g.rect;
        QuadVertex v[4];
        // Corners go bottom-left, bottom-right, top-left, top-right. The page's v grows downwards,
        // so the lower corners take uvMax.y.
        v[0] = {transform.apply({r.getMinX(), r.getMinY()}), color, g.uvMin.x, g.uvMax.y};
        v[1] = {transform.apply({r.getMaxX(), r.getMinY()}), color, g.uvMax.x, g.uvMax.y};
        v[2] = {transform.apply({r.getMinX(), r.getMaxY()}), color, g.uvMin.x, g.uvMin.y};
        v[3] = {transform.apply({r.getMaxX(), r.getMaxY()}), color, g.uvMax.x, g.uvMin.y};
        renderer->drawQuad(v, mFont->getPage(g.page), program, mBlendFunc);
    }
}

}  // namespace engine
