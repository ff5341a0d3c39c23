#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace engine::ui {

class Text;

// A widget with a normal, a pressed and a disabled picture, and an optional title text.
// A missing pressed or disabled picture shows the normal one. Its size is the normal
// picture's unless set with setContentSize; pictures and title are drawn centred in it.
// With the pressed action on, pictures and title grow by the zoom scale while pressed.
class Button : public Widget {
    JM_REF_KIND(Button, Widget);

public:
    static Button* create();
    // Empty names are skipped. Returns the button even when a picture is missing (which
    // is logged), like a layout does.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    ~Button() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    // False (one log line, picture unchanged) when the picture cannot be found.
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setPressedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

    // A fixed size: pictures loaded later no longer change it.
    void setContentSize(const Size& size) override;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color) { mTitleColor = color; }
    const Color3B& getTitleColor() const { return mTitleColor; }
    // The title's text node, made on first use.
    Text* getTitleRenderer();

    void setPressedActionEnabled(bool enabled) { mPressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return mPressedActionEnabled; }
    // 0.1 = 10 % larger while pressed.
    void setZoomScale(float scale) { mZoomScale = scale; }
    float getZoomScale() const { return mZoomScale; }

    Sprite* getRendererNormal() const { return mNormal; }
    Sprite* getRendererClicked() const { return mPressed; }
    Sprite* getRendererDisabled() const { return mDisabled; }
    // The picture the button shows now.
    Sprite* getCurrentRenderer() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Button() = default;

private:
    void adaptSize();

    Sprite* mNormal = nullptr;
    Sprite* mPressed = nullptr;
    Sprite* mDisabled = nullptr;
    bool mNormalLoaded = false;
    bool mPressedLoaded = false;
    bool mDisabledLoaded = false;
    bool mCustomSize = false;
    Text* mTitle = nullptr;
    Color3B mTitleColor = Color3B::WHITE;
    bool mPressedActionEnabled = false;
    float mZoomScale = 0.1f;
};

}  // namespace engine::ui
