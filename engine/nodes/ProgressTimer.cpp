/*
 * Draws the part of a sprite that a percentage uncovers. The setters clamp and store their values;
 * at draw time getVisibleRect turns them into a rectangle of the content box, which draw cuts
 * against the sprite's quad and fills with matching texture coordinates. The sprite is retained
 * and serves as a source of picture, blend and program, while the placing comes from the timer's
 * own transform.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramState.h"
#include "engine/scene/Renderer.h"

namespace engine {

namespace {
float clamp01(float v) {
    // NaN becomes 0, so the stored fractions are within 0..1 whatever is passed in.
    return std::isnan(v) ? 0.0f : std::min(1.0f, std::max(0.0f, v));
}
Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (mSprite) {
        mSprite->release();
    }
}

void ProgressTimer::setType(Type type) {
    // Logs only on the change into radial; setting the same type again stays quiet.
    if (type == Type::RADIAL && mType != Type::RADIAL) {
        log("ProgressTimer: radial mode is not supported; drawing as a bar");
    }
    mType = type;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    mMidpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    mBarChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y));
}

void ProgressTimer::setPercentage(float percentage) {
    mPercentage = std::isnan(percentage) ? 0.0f : std::min(100.0f, std::max(0.0f, percentage));
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite || sprite == mSprite) {
        return;
    }
    // Past the check above the sprite is a different one, so the held reference moves from the old
    // to the new.
    sprite->retain();
    if (mSprite) {
        mSprite->release();
    }
    mSprite = sprite;
    setContentSize(sprite->getContentSize());
}

Rect ProgressTimer::getVisibleRect() const {
    const float alpha = mPercentage / 100.0f;
    // Extent along an axis, as a fraction of the box: the whole box at rate 0, the
    // percentage at rate 1.
    const float ex = alpha * mBarChangeRate.x + (1 - mBarChangeRate.x);
    const float ey = alpha * mBarChangeRate.y + (1 - mBarChangeRate.y);
    // The part cut away is shared out around the midpoint. At 25 percent with rate (1, 0),
    // midpoint (1, 0.5) and a 200 by 40 box, ex is 0.25 and ey is 1, giving x from 150 to 200 over
    // the full height.
    const float minX = mMidpoint.x * (1 - ex);
    const float minY = mMidpoint.y * (1 - ey);
    const Size& size = mContentSize;
    return Rect(minX * size.width, minY * size.height, ex * size.width, ey * size.height);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform) {
    // With rate 0 on both axes the rectangle is whole at any percentage, so 0 has to be caught
    // here for nothing to show.
    if (!renderer || !mSprite || mPercentage <= 0) {
        return;
    }
    const Sprite::Quad quad = mSprite->getLocalQuad();
    const Rect& q = quad.rect;
    // uvAt divides by both sizes, so an empty quad must not get past this point.
    if (q.size.width <= 0 || q.size.height <= 0) {
        return;
    }
    const Rect visible = getVisibleRect();
    const float x0 = std::max(visible.getMinX(), q.getMinX());
    const float x1 = std::min(visible.getMaxX(), q.getMaxX());
    const float y0 = std::max(visible.getMinY(), q.getMinY());
    const float y1 = std::min(visible.getMaxY(), q.getMaxY());
    // Progress can lie wholly in a trimmed margin: if the quad spans 10 to 90 of a box 100 wide, 5
    // percent from the left gives x1 = 5 and x0 = 10, and nothing is drawn.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // Texture coordinates are affine over the quad, so the clipped corners take theirs
    // by interpolating the sprite's corners.
    auto uvAt = [&](float x, float y) {
        const float s = (x - q.getMinX()) / q.size.width;
        const float t = (y - q.getMinY()) / q.size.height;
        // Blends along the bottom edge (0, 1) and the top edge (2, 3) by s, then between them by
        // t. Flips and rotation need no case here, as the sprite's corner coordinates already
        // contain them.
        return lerp(lerp(quad.uv[0], quad.uv[1], s), lerp(quad.uv[2], quad.uv[3], s), t);
    };
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    // The picture takes the colour and opacity of both the sprite and the timer.
    const Color3B& sc = mSprite->getDisplayedColor();
    const Color3B& tc = getDisplayedColor();
    // Opacities multiply as fractions of 255: two of 128 give 64.
    const unsigned a = mSprite->getDisplayedOpacity() * getDisplayedOpacity() / 255u;
    const bool premultiplied = mSprite->getBlendFunc().src == BlendFunc::ONE;
    auto channel = [&](uint8_t s, uint8_t t) {
        const unsigned c = s * t / 255u;
        return static_cast<uint8_t>(premultiplied ? c * a / 255u : c);
    };
    const Color4B color(channel(sc.r, tc.r), channel(sc.g, tc.g), channel(sc.b, tc.b),
                        static_cast<uint8_t>(a));
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 uv = uvAt(corners[i].x, corners[i].y);
        v[i] = {transform.apply(corners[i]), color, uv.x, uv.y};
    }
    renderer->drawQuad(v, mSprite->getTexture(),
                       GLProgramState::forDrawing(mSprite->getGLProgramState()),
                       mSprite->getBlendFunc());
}

}  // namespace engine
