#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite according to a percentage. In bar mode the visible part is a
// rectangle of the sprite's content box: along each axis with change rate 1 it grows
// from the midpoint with the percentage, along an axis with rate 0 it is always whole
// (rates in between mix the two). Midpoint (0, y) with rate (1, 0) fills from the left,
// (1, y) from the right, (0.5, y) from the centre outwards.
//
// Only bar mode is drawn; a timer set to radial logs that once and draws as a bar.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type);
    Type getType() const { return mType; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return mMidpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return mBarChangeRate; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return mPercentage; }
    // Changes the picture; the content size follows the new sprite. Null is ignored.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return mSprite; }

    // The visible part in content coordinates (before intersecting with the sprite's
    // possibly trimmed quad).
    Rect getVisibleRect() const;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ProgressTimer() = default;

private:
    Sprite* mSprite = nullptr;
    Type mType = Type::BAR;
    Vec2 mMidpoint{0.5f, 0.5f};
    Vec2 mBarChangeRate{1, 1};
    float mPercentage = 0;
};

}  // namespace engine
