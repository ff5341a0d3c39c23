#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/TextHAlignment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

class BMFontConfiguration;

// Text in a bitmap font (AngelCode BMFont, text format). Lines are split at '\n'; the
// content size is the widest line by (number of lines x line height), a line's width being
// the pen position after its last character (advances plus kerning). Characters the font
// lacks are skipped. The anchor is the centre. Glyph quads are kept in node space and
// rebuilt only when the string, font or alignment changes.
class Label : public Node {
    JM_REF_KIND(Label, Node);

public:
    struct Glyph {
        Rect rect;   // node space
        Vec2 uvMin;  // top-left of the glyph in its page
        Vec2 uvMax;  // bottom-right
        int page = 0;
    };

    // Null when the font cannot be loaded (the font loader logs why).
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    void setAlignment(TextHAlignment hAlign);
    TextHAlignment getTextAlignment() const { return mAlignment; }
    // Switches font; on failure keeps the old one and returns false.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return mFontFile; }
    float getLineHeight() const;
    int getStringNumLines() const { return mLineCount; }

    const std::vector<Glyph>& getGlyphs() const { return mGlyphs; }
    BMFontConfiguration* getFontConfiguration() const { return mFont; }

    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Label() = default;

private:
    void layout();

    BMFontConfiguration* mFont = nullptr;
    std::string mFontFile;
    std::string mText;
    TextHAlignment mAlignment = TextHAlignment::LEFT;
    std::vector<Glyph> mGlyphs;
    int mLineCount = 0;
    BlendFunc mBlendFunc = kBlendAlphaPremultiplied;
};

}  // namespace engine
