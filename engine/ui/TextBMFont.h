#pragma once

#include <string>

#include "engine/nodes/TextHAlignment.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A text in a bitmap font, as a widget: a Label that is drawn centred in the widget, whose
// content size follows the label's.
class TextBMFont : public Widget {
    JM_REF_KIND(TextBMFont, Widget);

public:
    static TextBMFont* create();
    // Null when the font cannot be loaded (the font loader logs why).
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    ~TextBMFont() override;

    // False when the font cannot be loaded; the old font stays.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return mFntFile; }
    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return mAlignment; }

    // Null until a font is set.
    Label* getLabel() const { return mLabel; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    TextBMFont() = default;

private:
    void updateSize();

    Label* mLabel = nullptr;
    std::string mFntFile;
    std::string mText;
    TextHAlignment mAlignment = TextHAlignment::LEFT;
};

}  // namespace engine::ui
