#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/nodes/TextHAlignment.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace engine::ui {

// A TrueType text. The font is a file found through the search paths; when it is missing
// the text falls back to DejaVu Sans (see TrueTypeFont::resolvePath). The text is drawn
// in the node's colour, and its content size is the measured text: the widest line by
// the number of lines times the line height (0 by 0 for an empty string).
class Text : public Widget {
    JM_REF_KIND(Text, Widget);

public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    ~Text() override;

    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return mFontName; }
    // The font file in use, or empty when no font could be found.
    const std::string& getFontFile() const { return mFontFile; }
    void setFontSize(float size);
    float getFontSize() const { return mFontSize; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return mAlignment; }
    // Sets the node's colour and opacity.
    void setTextColor(const Color4B& color);
    int getStringNumLines() const { return mLineCount; }

    // The rendered text, or null while the string is empty.
    Texture2D* getTexture() const { return mTexture; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Text() = default;

private:
    void render();

    std::string mText;
    std::string mFontName;
    std::string mFontFile;
    float mFontSize = 20;
    TextHAlignment mAlignment = TextHAlignment::LEFT;
    int mLineCount = 0;
    Texture2D* mTexture = nullptr;
    Sprite* mSprite = nullptr;
    // TextRasterizer::generation() when the text was last drawn into mTexture.
    unsigned mFontGeneration = 0;
};

}  // namespace engine::ui
