#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// One picture inside a texture.
//
// `rect` is where it lies in the texture, in pixels from the top-left corner, with the
// picture's upright width and height. A rotated frame is stored turned 90 degrees
// clockwise, so in the texture it covers rect.size.height pixels across and
// rect.size.width pixels down from rect.origin.
//
// Sheets trim transparent borders: `originalSize` is the untrimmed size and `offset` is
// how far the centre of the trimmed picture lies from the centre of the untrimmed one,
// x to the right and y upwards.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    // The whole texture, untrimmed.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    bool init(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offset,
              const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return mTexture; }
    const Rect& getRect() const { return mRect; }
    const Rect& getRectInPixels() const { return mRect; }
    bool isRotated() const { return mRotated; }
    const Vec2& getOffset() const { return mOffset; }
    const Size& getOriginalSize() const { return mOriginalSize; }

private:
    SpriteFrame() = default;

    Texture2D* mTexture = nullptr;
    Rect mRect;
    bool mRotated = false;
    Vec2 mOffset;
    Size mOriginalSize;
};

}  // namespace engine
