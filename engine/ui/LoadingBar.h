#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class ProgressTimer;
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace engine::ui {

// A progress bar: shows the part of its picture that the percentage says, filling from
// the left edge (LEFT) or from the right edge (RIGHT). Its size is the picture's.
class LoadingBar : public Widget {
    JM_REF_KIND(LoadingBar, Widget);

public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    // Null when the picture cannot be found (after one log line).
    static LoadingBar* create(const std::string& image, float percent = 0);
    static LoadingBar* create(const std::string& image, TextureResType type, float percent = 0);
    bool init() override;
    ~LoadingBar() override;

    // False (one log line, picture unchanged) when the picture cannot be found.
    bool loadTexture(const std::string& image, TextureResType type = TextureResType::LOCAL);
    // Null is ignored.
    void setSpriteFrame(SpriteFrame* frame);

    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return mPercent; }
    void setDirection(Direction direction);
    Direction getDirection() const { return mDirection; }

    ProgressTimer* getRenderer() const { return mBar; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LoadingBar() = default;

private:
    Sprite* mImage = nullptr;
    ProgressTimer* mBar = nullptr;
    float mPercent = 100;
    Direction mDirection = Direction::LEFT;
};

}  // namespace engine::ui
