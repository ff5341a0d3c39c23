#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

class GLProgramState;
class SpriteFrame;
class Texture2D;

// A picture on screen: a texture rectangle (usually a sprite frame of a sheet) drawn as
// one quad. The content size is the untrimmed size of the picture; a trimmed frame's
// quad sits inside it where its offset says. The anchor is the centre.
//
// Textures hold premultiplied alpha, so the default blend is (ONE, ONE_MINUS_SRC_ALPHA)
// and vertex colours are premultiplied too. A sprite without a texture draws its rect as
// a solid quad in its colour.
class Sprite : public Node {
    JM_REF_KIND(Sprite, Node);

public:
    // Corners of the quad in node space, with texture coordinates, in the renderer's
    // order: bottom-left, bottom-right, top-left, top-right.
    struct Quad {
        Rect rect;
        Vec2 uv[4];
    };

    static Sprite* create();
    // Null (after one log line) when the picture cannot be loaded.
    static Sprite* create(const std::string& imageFile);
    // Null (after one log line) when the sprite-frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    bool init() override;
    bool initWithFile(const std::string& imageFile);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    ~Sprite() override;

    // Shows the frame: its texture, rectangle, rotation and trim; the content size becomes
    // the frame's original size. Null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    // Looks the frame up in the sprite-frame cache; an unknown name logs one line and
    // leaves the sprite as it was.
    void setSpriteFrame(const std::string& frameName);
    // The frame shown; for a sprite set up from a texture, a frame describing it.
    SpriteFrame* getSpriteFrame();
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // Shows the whole texture, upright and untrimmed; null clears the picture.
    void setTexture(Texture2D* texture);
    // Loads the picture through the texture cache; on failure logs one line and leaves
    // the sprite as it was.
    void setTexture(const std::string& imageFile);
    Texture2D* getTexture() const { return mTexture; }

    // `rect` in texture pixels from the top-left, with the upright size; the content size
    // becomes `untrimmedSize` and the quad is centred in it.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return mRect; }
    bool isTextureRectRotated() const { return mRectRotated; }

    // Mirrors the picture (and where its trimmed part sits) inside the content box.
    void setFlippedX(bool flipped) { mFlippedX = flipped; }
    void setFlippedY(bool flipped) { mFlippedY = flipped; }
    bool isFlippedX() const { return mFlippedX; }
    bool isFlippedY() const { return mFlippedY; }

    // Null goes back to the standard position-texture-colour program.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return mProgramState; }

    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    Quad getLocalQuad() const;
    // The displayed colour and opacity as a vertex colour for this sprite's blend.
    Color4B getVertexColor() const;
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    // True when drawing could not change a pixel: a wholly transparent picture with the
    // standard program and a blend that keeps what is below.
    bool drawsNothing() const;

protected:
    Sprite() = default;

private:
    void setFrameData(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                      const Size& originalSize);
    void replaceFrame(SpriteFrame* frame);

    Texture2D* mTexture = nullptr;
    SpriteFrame* mFrame = nullptr;
    Rect mRect;
    bool mRectRotated = false;
    Vec2 mFrameOffset;
    bool mFlippedX = false;
    bool mFlippedY = false;
    GLProgramState* mProgramState = nullptr;
    BlendFunc mBlendFunc = kBlendAlphaPremultiplied;
};

}  // namespace engine
