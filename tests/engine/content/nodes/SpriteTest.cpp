/*
 * Checks which pixels a sprite shows, where it shows them and how it reports what it cannot find.
 * Most picture tests use one small sheet that holds the same picture upright and turned, and read
 * the result back through the sprite's own quad and texture coordinates, so position and mapping
 * are tested together. Others draw through a recording renderer to look at world positions,
 * colours, shader programs and batching. The fixture registers its frames in the shared frame
 * cache, which one test empties to see when missing names are reported again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Ref.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramState.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/RecordingRenderer.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

using engine::AffineTransform;
using engine::Color4B;
using engine::GLProgramState;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::Vec2;

namespace {

// A picture where every pixel has its own colour, so a wrong mapping cannot hide.
Color4B upright(int x, int y) {
    // Red tells the column and green the row: pixel (2, 1) is (140, 90, 7), which no other pixel
    // of the picture has.
    return Color4B(static_cast<uint8_t>(40 + 50 * x), static_cast<uint8_t>(30 + 60 * y), 7, 255);
}

// The sides differ, so a mix-up of width and height cannot pass unnoticed.
constexpr int kW = 3;  // upright picture: 3 wide, 2 tall
constexpr int kH = 2;

// What the sprite shows at a point of its quad, found through the quad's texture
// coordinates (bilinear over the corners, as a GPU would) and the texture's pixels.
Color4B shownAt(const Sprite* sprite, const Vec2& local) {
    const Sprite::Quad q = sprite->getLocalQuad();
    // s and t run from 0 to 1 across the quad, left to right and bottom to top; the rect must not
    // be empty, as its size is the divisor.
    const float s = (local.x - q.rect.getMinX()) / q.rect.size.width;
    const float t = (local.y - q.rect.getMinY()) / q.rect.size.height;
    // Corners are numbered bottom left, bottom right, top left, top right. The blend along x on
    // both edges and then along y depends on that order.
    const Vec2 bottom = q.uv[0] + (q.uv[1] - q.uv[0]) * s;
    const Vec2 top = q.uv[2] + (q.uv[3] - q.uv[2]) * s;
    const Vec2 uv = bottom + (top - bottom) * t;
    return jmtest::sampleTexture(sprite->getTexture(), uv.x, uv.y);
}

// The centre of upright pixel (x, y) (y from the top) in the sprite's node space.
Vec2 pixelCentre(const Sprite* sprite, int x, int y) {
    const Rect r = sprite->getLocalQuad().rect;
    // Picture rows count down while node space counts up, so y is taken from the top edge: in a 3
    // x 2 quad at the origin, pixel (0, 0) has its centre at (0.5, 1.5). Aiming at centres keeps
    // the samples clear of the borders between pixels.
    return Vec2(r.getMinX() + static_cast<float>(x) + 0.5f,
                r.getMaxY() - static_cast<float>(y) - 0.5f);
}

class SpriteTest : public jmtest::ResourceTest {
protected:
    void SetUp() override {
        jmtest::ResourceTest::SetUp();
        // An 8 x 8 sheet: the picture upright at (0, 4) and turned clockwise at (2, 1),
        // where it covers 2 pixels across and 3 down.
        addFile("sheet.png", jmtest::makePng(8, 8, [](int x, int y) {
                    // The two copies do not overlap: this one takes columns 0 to 2 of rows 4 and
                    // 5, the turned one columns 2 and 3 of rows 1 to 3.
                    if (x >= 0 && x < kW && y >= 4 && y < 4 + kH) {
                        return upright(x - 0, y - 4);
                    }
                    if (x >= 2 && x < 2 + kH && y >= 1 && y < 1 + kW) {
                        // Turning clockwise puts upright (ux, uy) at (h - 1 - uy, ux).
                        const int ux = y - 1;
                        // Undoes the turn for a sheet pixel. Sheet (2, 1), the top left of the
                        // turned copy, gives ux = 0 and uy = 1, the bottom left of the upright
                        // picture.
                        const int uy = kH - 1 - (x - 2);
                        return upright(ux, uy);
                    }
                    // The rest of the sheet is clear, so a sample that misses the picture gives a
                    // colour the picture does not contain.
                    return Color4B(0, 0, 0, 0);
                }));
        // turned.png gives its size as {3,2}, the upright one, though it covers 2 x 3 in the
        // sheet. trimmed.png uses the same pixels as up.png but claims to be cut from an 8 x 6
        // picture, so it differs in its box and offset and not in its colours.
        const std::string frames =
            "<key>up.png</key><dict><key>frame</key><string>{{0,4},{3,2}}</string>"
            "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
            "<key>sourceSize</key><string>{3,2}</string></dict>"
            "<key>turned.png</key><dict><key>frame</key><string>{{2,1},{3,2}}</string>"
            "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
            "<key>sourceSize</key><string>{3,2}</string></dict>"
            "<key>trimmed.png</key><dict><key>frame</key><string>{{0,4},{3,2}}</string>"
            "<key>offset</key><string>{1.5,-1}</string><key>rotated</key><false/>"
            "<key>sourceSize</key><string>{8,6}</string></dict>";
        // Being an ASSERT in SetUp, this keeps the test bodies from running without their frames.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithString(
            "<plist><dict><key>frames</key><dict>" + frames +
                "</dict><key>metadata</key><dict><key>textureFileName</key>"
                "<string>sheet.png</string></dict></dict></plist>",
            path("sheet.plist")));
    }

    // Checks every pixel of the upright picture, mirrored as the flips say.
    void expectShowsUpright(const Sprite* sprite) {
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // The flips change which pixel is expected, not where it is looked for: flipped in
                // x, column 0 on screen must show picture column 3 - 1 - 0 = 2. A turned frame has
                // to obey the same rule, which fails if the flip is applied to the texture's axes
                // instead of the picture's.
                const int sx = sprite->isFlippedX() ? kW - 1 - x : x;
                const int sy = sprite->isFlippedY() ? kH - 1 - y : y;
                EXPECT_EQ(shownAt(sprite, pixelCentre(sprite, x, y)), upright(sx, sy))
                    << "pixel " << x << "," << y;
            }
        }
    }
};

TEST_F(SpriteTest, RotatedAndUprightFramesShowTheSamePicture) {
    for (const char* name : {"up.png", "turned.png"}) {
        SCOPED_TRACE(name);
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(kW, kH));
        EXPECT_EQ(sprite->getLocalQuad().rect, Rect(0, 0, kW, kH));
        expectShowsUpright(sprite);
        // The same sprite goes through all four combinations, so a flip also has to come off
        // again: x only follows y only.
        for (bool fx : {false, true}) {
            for (bool fy : {false, true}) {
                SCOPED_TRACE(std::string("flips ") + (fx ? "x" : "-") + (fy ? "y" : "-"));
                sprite->setFlippedX(fx);
                sprite->setFlippedY(fy);
                expectShowsUpright(sprite);
            }
        }
    }
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedBox) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    // Centred would be (2.5, 2); the offset moves it 1.5 right and 1 down.
    EXPECT_EQ(sprite->getLocalQuad().rect, Rect(4, 1, 3, 2));
    // A flip mirrors the whole 8 x 6 box, so the empty margins change sides too: x becomes 8 - 4 -
    // 3 = 1, and further down y becomes 6 - 1 - 2 = 3.
    sprite->setFlippedX(true);
    EXPECT_EQ(sprite->getLocalQuad().rect, Rect(1, 1, 3, 2));
    sprite->setFlippedY(true);
    EXPECT_EQ(sprite->getLocalQuad().rect, Rect(1, 3, 3, 2));
    // With both flips on, the pixels must be mirrored inside the moved rect as well.
    expectShowsUpright(sprite);
}

TEST_F(SpriteTest, DrawsOneQuadInWorldSpaceWithPremultipliedColour) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("up.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setPosition(100, 50);
    sprite->setScale(2);
    sprite->setColor(engine::Color3B(255, 100, 0));
    sprite->setOpacity(128);
    engine::RecordingRenderer renderer;
    renderer.beginFrame(Color4B());
    sprite->visit(&renderer, AffineTransform::identity(), 255);
    ASSERT_EQ(renderer.quads().size(), 1u);
    const auto& q = renderer.quads()[0];
    // The 3 x 2 picture at scale 2 is 6 x 4, centred on (100, 50) by its anchor: 97 to 103 across,
    // 48 to 52 up.
    EXPECT_EQ(q.corners[0].position, Vec2(97, 48));
    EXPECT_EQ(q.corners[3].position, Vec2(103, 52));
    EXPECT_EQ(q.texture, sprite->getTexture());
    EXPECT_EQ(q.program, nullptr) << "the standard program is handed on as null";
    EXPECT_EQ(q.blend, engine::kBlendAlphaPremultiplied);
    // Each colour channel is multiplied by the opacity: 100 * 128 / 255 is about 50.2 and comes
    // out as 50, while 255 becomes 128. The premultiplied blend mode above needs colours in this
    // form.
    EXPECT_EQ(q.corners[0].color, Color4B(128, 50, 0, 128));
}

TEST_F(SpriteTest, SetSpriteFrameSwitchesPictureAndSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("up.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setSpriteFrame("trimmed.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    EXPECT_TRUE(sprite->isFrameDisplayed(
        SpriteFrameCache::getInstance().getSpriteFrameByName("trimmed.png")));
    {
        jmtest::LogCapture log;
        sprite->setSpriteFrame("nothing.png");
        // ASSERT and not EXPECT, because the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("'nothing.png'"), std::string::npos);
    }
    // An unknown name leaves picture and size as they were; the sprite does not go blank.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    EXPECT_EQ(sprite->getSpriteFrame(),
              SpriteFrameCache::getInstance().getSpriteFrameByName("trimmed.png"));
}

TEST_F(SpriteTest, SetTextureShowsTheWholePictureUpright) {
    // Starts from the turned frame on purpose: a rotation flag left behind by it would show in the
    // checks below.
    Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    const std::string file =
        addFile("small.png", jmtest::makePng(5, 4, [](int, int) { return Color4B(1, 2, 3, 255); }));
    sprite->setTexture(file);
    EXPECT_EQ(sprite->getContentSize(), Size(5, 4));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 5, 4));
    EXPECT_FALSE(sprite->isTextureRectRotated());
    const Sprite::Quad q = sprite->getLocalQuad();
    // v grows downwards, so the bottom left corner of the whole texture is (0, 1) and the top
    // right (1, 0).
    EXPECT_EQ(q.uv[0], Vec2(0, 1));
    EXPECT_EQ(q.uv[3], Vec2(1, 0));
    // A frame describing what it now shows.
    SpriteFrame* frame = sprite->getSpriteFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), sprite->getTexture());
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 5, 4));
}

TEST_F(SpriteTest, FailedCreationReturnsNullWithOneLine) {
    {
        jmtest::LogCapture log;
        EXPECT_EQ(Sprite::create(path("missing.png")), nullptr);
        // One failure, one line: the file loader and the sprite must not both report it.
        EXPECT_EQ(log.lines().size(), 1u) << log.joined();
    }
    {
        jmtest::LogCapture log;
        EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "Sprite: no sprite frame named 'missing.png'");
    }
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(SpriteTest, AMissingFrameIsReportedOncePerNameUntilTheCacheChanges) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Emptying the cache also forgets which names were reported, so the count starts fresh.
    frames.removeAll();
    jmtest::LogCapture log;
    Sprite* sprite = Sprite::create();
    // Nine lookups must give two lines. Alternating the names shows that more than the last one is
    // remembered, and using both calls for 'gone.png' shows that they share that memory.
    for (int i = 0; i < 3; ++i) {
        sprite->setSpriteFrame("gone.png");
        EXPECT_EQ(Sprite::createWithSpriteFrameName("gone.png"), nullptr);
        sprite->setSpriteFrame("other.png");
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Sprite: no sprite frame named 'gone.png'",
                                                     "Sprite: no sprite frame named 'other.png'"}));
    frames.removeAll();
    // Drops the two lines already captured, so the count below covers the new report alone.
    log.clear();
    sprite->setSpriteFrame("gone.png");
    EXPECT_EQ(log.lines().size(), 1u) << "an emptied cache reports again";
}

TEST_F(SpriteTest, FromAFileShowsTheWholeFile) {
    const std::string file =
        addFile("pic.png", jmtest::makePng(6, 3, [](int x, int) {
                    return x < 3 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255);
                }));
    Sprite* sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 3));
    // x = 1 falls in the red left half and x = 5 in the blue right half, so both ends of the file
    // are on show.
    EXPECT_EQ(shownAt(sprite, Vec2(1, 1)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(shownAt(sprite, Vec2(5, 1)), Color4B(0, 0, 255, 255));
    // The texture is cached under the same string that was given to create().
    EXPECT_EQ(sprite->getTexture(), engine::TextureCache::getInstance().getTextureForKey(file));
}

TEST_F(SpriteTest, WithoutTextureDrawsItsRectSolidOrNothing) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    engine::RecordingRenderer renderer;
    renderer.beginFrame(Color4B());
    // With neither texture nor size there is nothing to draw, and no quad is sent.
    sprite->visit(&renderer, AffineTransform::identity(), 255);
    EXPECT_TRUE(renderer.quads().empty());
    sprite->setTextureRect(Rect(0, 0, 10, 4));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 4));
    // Drawn in the same recorded frame as the empty visit above, so a count of one covers both
    // visits.
    sprite->visit(&renderer, AffineTransform::identity(), 255);
    ASSERT_EQ(renderer.quads().size(), 1u);
    // A quad without a texture stands for a solid area.
    EXPECT_EQ(renderer.quads()[0].texture, nullptr);
    // The centred anchor puts half of 10 x 4 to the left and below the origin.
    EXPECT_EQ(renderer.quads()[0].corners[0].position, Vec2(-5, -2));
}

TEST_F(SpriteTest, ProgramStateIsSharedPerFileAndNullRestoresTheStandardOne) {
    const std::string fsh =
        addFile("blur.fsh", std::string("precision mediump float;\nuniform float blurRadius;\n"));
    GLProgramState* blur = GLProgramState::getOrCreateWithFragmentShaderFile(fsh);
    ASSERT_NE(blur, nullptr);
    // Asking again for the same file gives the same object and not an equal copy; the renderer can
    // batch by comparing pointers.
    EXPECT_EQ(GLProgramState::getOrCreateWithFragmentShaderFile(fsh), blur);
    EXPECT_NE(blur->getFragmentSource().find("blurRadius"), std::string::npos);
    EXPECT_EQ(blur->getVertexSource(), GLProgramState::getDefault()->getVertexSource());
    EXPECT_FALSE(blur->isDefault());

    // The two frames lie on the same sheet, so the sprites share a texture, which the single batch
    // below needs.
    Sprite* a = Sprite::createWithSpriteFrameName("up.png");
    Sprite* b = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_TRUE(a && b);
    a->setGLProgramState(blur);
    b->setGLProgramState(blur);
    // The values are set on the state, not on a sprite, so they hold for both sprites that use it.
    blur->setUniformVec2("resolution", Vec2(a->getContentSize().width, 2));
    blur->setUniformFloat("blurRadius", 2.0f);
    engine::RecordingRenderer renderer;
    renderer.beginFrame(Color4B());
    a->visit(&renderer, AffineTransform::identity(), 255);
    b->visit(&renderer, AffineTransform::identity(), 255);
    ASSERT_EQ(renderer.quads().size(), 2u);
    EXPECT_EQ(renderer.quads()[0].program, blur);
    EXPECT_EQ(renderer.drawCalls(), 1u);  // same texture, program and blend: one batch

    a->setGLProgramState(nullptr);
    // A null program reads back as the default state, so callers get a usable pointer either way.
    EXPECT_EQ(a->getGLProgramState(), GLProgramState::getDefault());
    EXPECT_TRUE(a->getGLProgramState()->isDefault());
}

TEST_F(SpriteTest, AClearPictureIsNotDrawnAndSoDoesNotSplitABatch) {
    auto texture = [](uint8_t alpha) {
        std::vector<uint8_t> pixels(4 * 4 * 4, 0);
        // Four bytes a pixel puts index 7 at the alpha of the second pixel; the colours stay 0. A
        // check of the first pixel alone would therefore miss it.
        pixels[7] = alpha;  // one pixel's alpha decides
        // The RefPtr keeps the texture alive for as long as the cases refer to it.
        return engine::RefPtr<engine::Texture2D>(
            engine::Texture2D::createWithPixels(4, 4, pixels, "t"));
    };
    const auto picture = texture(255);
    const auto clear = texture(0);
    const auto faint = texture(1);
    EXPECT_TRUE(clear->isFullyTransparent());
    EXPECT_FALSE(faint->isFullyTransparent());

    struct Case {
        engine::Texture2D* middle;
        GLProgramState* program;
        size_t quads;
        size_t drawCalls;
    };
    GLProgramState* custom = GLProgramState::createWithSources("v", "f", "custom");
    // The first and last sprite share a texture. If the clear one between them is skipped, their
    // quads meet in one batch: 2 quads, 1 call. An alpha of 1 is enough to count as visible, and
    // then the texture changes twice, giving 3 quads in 3 calls.
    const Case cases[] = {
        {clear.get(), nullptr, 2, 1},
        {faint.get(), nullptr, 3, 3},
        {clear.get(), custom, 3, 3},  // a custom program may draw something from nothing
    };
    for (const Case& c : cases) {
        Sprite* first = Sprite::createWithTexture(picture.get());
        Sprite* middle = Sprite::createWithTexture(c.middle);
        Sprite* last = Sprite::createWithTexture(picture.get());
        ASSERT_TRUE(first && middle && last);
        // Sprites without a program of their own stay on the standard one, for which the skipping
        // is allowed.
        if (c.program) {
            middle->setGLProgramState(c.program);
        }
        engine::RecordingRenderer renderer;
        renderer.beginFrame(Color4B());
        // The drawing order matters: the middle sprite must come between the two that could be
        // batched.
        for (Sprite* s : {first, middle, last}) {
            s->visit(&renderer, AffineTransform::identity(), 255);
        }
        EXPECT_EQ(renderer.quads().size(), c.quads);
        EXPECT_EQ(renderer.drawCalls(), c.drawCalls);
    }
}

}  // namespace
