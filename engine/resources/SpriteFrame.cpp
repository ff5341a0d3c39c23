/*
 * Creates frames in two steps, allocation and then init, and ties a texture's life to the frames
 * on it: init retains the texture and the destructor releases it. A created frame is autoreleased,
 * so a caller that keeps it must retain it.
 */
#include "engine/resources/SpriteFrame.h"

#include "engine/resources/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->init(texture, rectInPixels, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) {
        return nullptr;
    }
    const Size size = texture->getContentSize();
    return create(texture, Rect(Vec2::ZERO, size), false, Vec2::ZERO, size);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                       const Vec2& offset, const Size& originalSize) {
    // All checks come before the first write: a refused frame still has a null texture, and
    // deleting it in create releases nothing.
    if (!texture || rectInPixels.size.width < 0 || rectInPixels.size.height < 0 ||
        originalSize.width < 0 || originalSize.height < 0) {
        return false;
    }
    texture->retain();
    mTexture = texture;
    mRect = rectInPixels;
    mRotated = rotated;
    mOffset = offset;
    mOriginalSize = originalSize;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (mTexture) {
        mTexture->release();
    }
}

}  // namespace engine
