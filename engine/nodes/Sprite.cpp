/*
 * Shows a rectangle of a texture as one quad. Creation and the later setters for frame, texture or
 * rectangle end in setFrameData, which stores the texture, rectangle, rotation, trim offset and
 * content size as one set; draw derives the quad and its texture coordinates from that set each
 * time. The sprite holds references to its texture, program state and optional frame object. That
 * frame object must agree with the stored set, so whatever changes the set also replaces or drops
 * it.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/GLProgramState.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {
// Takes over a newly made sprite: a failed init deletes it and gives null, a successful one hands
// it to the autorelease pool, so a caller who wants to keep it must retain it.
template <typename Init>
Sprite* make(Sprite* sprite, Init init) {
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite* Sprite::create() {
    return make(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& imageFile) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(imageFile); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // Checked here because the texture's size is read before initWithTexture can test for null.
    if (!texture) {
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make(new Sprite(),
                [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Null selects the default program, so an initialised sprite has a program state.
    setGLProgramState(nullptr);
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    // The image is loaded first, so a failed load returns before any node set-up.
    Texture2D* texture = TextureCache::getInstance().addImage(imageFile);
    if (!texture) {
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    bool firstMiss = false;
    SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(frameName, &firstMiss);
    if (!frame) {
        if (firstMiss) {
            log("Sprite: no sprite frame named '%s'", frameName.c_str());
        }
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !init()) {
        return false;
    }
    // The rectangle's own size serves as the original size, so the picture counts as untrimmed and
    // fills the content box.
    setFrameData(texture, rect, rotated, Vec2::ZERO, rect.size);
    return true;
}

Sprite::~Sprite() {
    // Each reference may be missing, since make also deletes sprites whose init failed early.
    replaceFrame(nullptr);
    if (mTexture) {
        mTexture->release();
    }
    if (mProgramState) {
        mProgramState->release();
    }
}

// Retains the new frame before releasing the old, so passing the frame already held, as in
// setSpriteFrame(getSpriteFrame()), does not destroy it midway.
void Sprite::replaceFrame(SpriteFrame* frame) {
    if (frame) {
        frame->retain();
    }
    if (mFrame) {
        mFrame->release();
    }
    mFrame = frame;
}

void Sprite::setFrameData(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                          const Size& originalSize) {
    // With the same texture the reference is kept as it is; otherwise the new one is retained
    // before the old is released. A null texture is accepted and leaves the sprite without a
    // picture.
    if (texture != mTexture) {
        if (texture) {
            texture->retain();
        }
        if (mTexture) {
            mTexture->release();
        }
        mTexture = texture;
    }
    mRect = rect;
    mRectRotated = rotated;
    mFrameOffset = offset;
    setContentSize(originalSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    // Replacing the frame comes first: from here the sprite's own reference keeps it alive while
    // its data is copied.
    replaceFrame(frame);
    setFrameData(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(),
                 frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    bool firstMiss = false;
    SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(frameName, &firstMiss);
    if (!frame) {
        if (firstMiss) {
            log("Sprite: no sprite frame named '%s'", frameName.c_str());
        }
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() {
    // A sprite set up from a texture has no frame object until one is asked for. It is then built
    // from the current data and kept, so later calls return the same one until the picture
    // changes. The sprite owns it; the result is null if there is neither frame nor texture.
    if (!mFrame && mTexture) {
        replaceFrame(
            SpriteFrame::create(mTexture, mRect, mRectRotated, mFrameOffset, getContentSize()));
    }
    return mFrame;
}

// Compares the data and not the pointer, so a different frame object with the same values counts
// as displayed, and a sprite made from a plain texture can match too.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == mTexture && frame->getRect() == mRect &&
           frame->isRotated() == mRectRotated && frame->getOffset() == mFrameOffset &&
           frame->getOriginalSize() == getContentSize();
}

void Sprite::setTexture(Texture2D* texture) {
    // The old frame describes the previous texture; left in place, getSpriteFrame would go on
    // returning it.
    replaceFrame(nullptr);
    const Size size = texture ? texture->getContentSize() : Size::ZERO;
    setFrameData(texture, Rect(Vec2::ZERO, size), false, Vec2::ZERO, size);
}

void Sprite::setTexture(const std::string& imageFile) {
    // If the image cannot be loaded, the present picture stays.
    if (Texture2D* texture = TextureCache::getInstance().addImage(imageFile)) {
        setTexture(texture);
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    replaceFrame(nullptr);
    // A zero offset centres the rectangle in the untrimmed size: 60 wide in 100 leaves 20 on each
    // side.
    setFrameData(mTexture, rect, rotated, Vec2::ZERO, untrimmedSize);
}

void Sprite::setGLProgramState(GLProgramState* state) {
    if (!state) {
        state = GLProgramState::getDefault();
    }
    // Retaining before releasing allows the state already held to be set again.
    state->retain();
    if (mProgramState) {
        mProgramState->release();
    }
    mProgramState = state;
}

Sprite::Quad Sprite::getLocalQuad() const {
    Quad quad;
    const float w = mRect.size.width;
    const float h = mRect.size.height;
    // The offset is measured from the centred position. With content 100 by 80, a 60 by 40
    // rectangle and offset (5, -10), the quad starts at (25, 10).
    float x = (mContentSize.width - w) / 2 + mFrameOffset.x;
    float y = (mContentSize.height - h) / 2 + mFrameOffset.y;
    // Mirrors the place within the content box, so a trimmed picture's margins change sides: the x
    // of 25 above becomes 100 - 25 - 60 = 15.
    if (mFlippedX) {
        x = mContentSize.width - x - w;
    }
    if (mFlippedY) {
        y = mContentSize.height - y - h;
    }
    quad.rect = Rect(x, y, w, h);
    // Without a texture there are no page sizes to divide by; the rectangle alone is returned.
    if (!mTexture) {
        return quad;
    }
    const float tw = static_cast<float>(mTexture->getPixelsWide());
    const float th = static_cast<float>(mTexture->getPixelsHigh());
    const float left = mRect.origin.x / tw;
    const float top = mRect.origin.y / th;
    Vec2* uv = quad.uv;
    if (mRectRotated) {
        // Stored turned clockwise: the picture's left edge runs along the top of its
        // place in the texture, its bottom edge along the left.
        const float right = (mRect.origin.x + h) / tw;
        // The rectangle keeps the upright picture's size, so in the texture width and height trade
        // places: a 60 by 40 picture takes 40 texels across and 60 down.
        const float bottom = (mRect.origin.y + w) / th;
        uv[0] = {left, top};
        uv[1] = {left, bottom};
        uv[2] = {right, top};
        uv[3] = {right, bottom};
    } else {
        const float right = (mRect.origin.x + w) / tw;
        const float bottom = (mRect.origin.y + h) / th;
        uv[0] = {left, bottom};
        uv[1] = {right, bottom};
        uv[2] = {left, top};
        uv[3] = {right, top};
    }
    // Flipping swaps texture coordinates between corners and leaves the positions in their order,
    // so it combines freely with rotation.
    if (mFlippedX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (mFlippedY) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    return quad;
}

Color4B Sprite::getVertexColor() const {
    const Color3B& c = getDisplayedColor();
    const uint8_t a = getDisplayedOpacity();
    // With a source factor of ONE the blend does not apply alpha, so fading has to scale the
    // colour too: 255 at opacity 51 becomes 51.
    if (mBlendFunc.src == BlendFunc::ONE) {
        return Color4B(static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                       static_cast<uint8_t>(c.b * a / 255), a);
    }
    return Color4B(c, a);
}

bool Sprite::drawsNothing() const {
    // The standard program gives texel times vertex colour, so a texel of alpha 0 (colour
    // 0, premultiplied) adds nothing and keeps all of what is below with every blend whose
    // source factor is one or the source alpha and whose destination factor is one or one
    // minus the source alpha. Empty pieces show such a picture: skipping it spares a draw
    // call between every two pieces.
    if (!mTexture || !mTexture->isFullyTransparent() ||
        (mProgramState && !mProgramState->isDefault())) {
        // Another program may produce colour even from empty texels, so such a sprite is not
        // skipped.
        return false;
    }
    const bool src = mBlendFunc.src == BlendFunc::ONE || mBlendFunc.src == BlendFunc::SRC_ALPHA;
    const bool dst =
        mBlendFunc.dst == BlendFunc::ONE || mBlendFunc.dst == BlendFunc::ONE_MINUS_SRC_ALPHA;
    return src && dst;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || mRect.size.width <= 0 || mRect.size.height <= 0 || drawsNothing()) {
        return;
    }
    const Quad quad = getLocalQuad();
    const Color4B color = getVertexColor();
    const Rect& r = quad.rect;
    // Same order as Quad::uv: bottom-left, bottom-right, top-left, top-right. The loop pairs them
    // by index, so a change to one order must be made in both.
    const Vec2 corners[4] = {{r.getMinX(), r.getMinY()},
                             {r.getMaxX(), r.getMinY()},
                             {r.getMinX(), r.getMaxY()},
                             {r.getMaxX(), r.getMaxY()}};
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = transform.apply(corners[i]);
        v[i].color = color;
        v[i].u = quad.uv[i].x;
        v[i].v = quad.uv[i].y;
    }
    renderer->drawQuad(v, mTexture, GLProgramState::forDrawing(mProgramState), mBlendFunc);
}

}  // namespace engine
