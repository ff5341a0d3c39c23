#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace engine::ui {

// A widget showing one picture; its size is the picture's. Takes no touches unless
// touch-enabled.
class ImageView : public Widget {
    JM_REF_KIND(ImageView, Widget);

public:
    static ImageView* create();
    // Null when the picture cannot be found (after one log line).
    static ImageView* create(const std::string& image, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    ~ImageView() override;

    // False (one log line, picture unchanged) when the picture cannot be found.
    bool loadTexture(const std::string& image, TextureResType type = TextureResType::LOCAL);
    // Null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    Sprite* getRenderer() const { return mRenderer; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ImageView() = default;

private:
    Sprite* mRenderer = nullptr;
};

}  // namespace engine::ui
