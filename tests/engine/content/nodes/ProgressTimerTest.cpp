/*
 * Checks how a progress timer cuts a sprite's picture down to a percentage. The tests set
 * midpoint, change rate and percentage, draw the timer through a recording renderer, and compare
 * both the quad's corners and its texture coordinates, since cutting one without the other would
 * squeeze the picture. They also cover out-of-range percentages, a frame stored turned in its
 * texture, and the log line for the radial type.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/RecordingRenderer.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

using engine::AffineTransform;
using engine::Color4B;
using engine::ProgressTimer;
using engine::Rect;
using engine::Sprite;
using engine::Texture2D;
using engine::Vec2;

namespace {

class ProgressTimerTest : public jmtest::ResourceTest {
protected:
    void SetUp() override {
        jmtest::ResourceTest::SetUp();
        // With sides of 10 and 4 the expected cuts are easy to read: 30% of the width is 3, 25% of
        // the height is 1.
        const std::string file =
            addFile("bar.png",
                    jmtest::makePng(10, 4, [](int, int) { return Color4B(255, 255, 255, 255); }));
        mSprite = Sprite::create(file);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use mSprite
        // unchecked.
        ASSERT_NE(mSprite, nullptr);
    }

    // The one quad drawn at the identity transform, moved back to content coordinates.
    std::vector<engine::RecordingRenderer::Quad> drawn(ProgressTimer* timer) {
        engine::RecordingRenderer renderer;
        renderer.beginFrame(Color4B());
        timer->setPosition(0, 0);
        // Centred on the origin, the 10 x 4 content spans (-5, -2) to (5, 2), and the translation
        // by (5, 2) moves it to (0, 0) to (10, 4). The numbers fit this size alone; with another
        // picture, compare differences between corners and not positions.
        timer->visit(&renderer, AffineTransform::translation(5, 2), 255);
        // The return type is a value, so the quads are copied out before the local renderer goes
        // away.
        return renderer.quads();
    }

    Sprite* mSprite = nullptr;
};

TEST_F(ProgressTimerTest, BarShowsThePartTheMidpointAndRateSay) {
    struct Case {
        Vec2 midpoint;
        Vec2 rate;
        float percentage;
        Rect shown;
    };
    // An axis with rate 1 shows the percentage of its side, and the midpoint says how the hidden
    // rest is shared out. At 30% of 10, 7 is hidden: midpoint 1 puts all of it on the left, so x
    // is 7. At 50% with midpoint 0.5, x is 0.5 * 5 = 2.5. An axis with rate 0 is shown whole.
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, 30, {0, 0, 3, 4}},        // fills from the left
        {{1, 0.5f}, {1, 0}, 30, {7, 0, 3, 4}},        // from the right
        {{0.5f, 0.5f}, {1, 0}, 50, {2.5f, 0, 5, 4}},  // from the centre
        {{0.5f, 0}, {0, 1}, 25, {0, 0, 10, 1}},       // from the bottom
        {{0, 0}, {1, 1}, 50, {0, 0, 5, 2}},           // both ways from a corner
        {{0, 0}, {1, 0}, 100, {0, 0, 10, 4}},
    };
    for (const Case& c : cases) {
        ProgressTimer* timer = ProgressTimer::create(mSprite);
        ASSERT_NE(timer, nullptr);
        timer->setType(ProgressTimer::Type::BAR);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        const auto quads = drawn(timer);
        ASSERT_EQ(quads.size(), 1u) << c.percentage;
        const auto& q = quads[0];
        // Corner 0 is the bottom left and corner 3 the top right, so these two give the whole
        // rect.
        const Rect shown(q.corners[0].position,
                         engine::Size(q.corners[3].position.x - q.corners[0].position.x,
                                      q.corners[3].position.y - q.corners[0].position.y));
        EXPECT_EQ(shown, c.shown) << c.midpoint.x << "," << c.midpoint.y << " " << c.percentage;
        // Texture coordinates cut the picture at the same place (v = 0 is the top).
        EXPECT_FLOAT_EQ(q.corners[0].u, c.shown.getMinX() / 10);
        EXPECT_FLOAT_EQ(q.corners[3].u, c.shown.getMaxX() / 10);
        // For the bar filled 25% from the bottom, y runs from 0 to 1 of 4, so v goes from 1 to
        // 0.75.
        EXPECT_FLOAT_EQ(q.corners[0].v, 1 - c.shown.getMinY() / 4);
        EXPECT_FLOAT_EQ(q.corners[3].v, 1 - c.shown.getMaxY() / 4);
        EXPECT_EQ(q.texture, mSprite->getTexture());
    }
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndZeroDrawsNothing) {
    ProgressTimer* timer = ProgressTimer::create(mSprite);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getPercentage(), 0);
    // At 0 there is no quad at all, not one of zero width.
    EXPECT_TRUE(drawn(timer).empty());
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_EQ(timer->getPercentage(), 0);
    // NaN fails every ordered comparison, so a plain range check can let it through; it has to
    // read back as 0.
    timer->setPercentage(std::nanf(""));
    EXPECT_EQ(timer->getPercentage(), 0);
    // The box keeps the sprite's full size even at 0%, so layout does not depend on the progress.
    EXPECT_EQ(timer->getContentSize(), mSprite->getContentSize());
    EXPECT_EQ(timer->getSprite(), mSprite);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, ClipsARotatedFrameInItsUprightDirection) {
    // Upright 4 x 1 picture with columns 0..3, stored turned clockwise as 1 x 4 (a column
    // read from top to bottom).
    std::vector<uint8_t> pixels(4 * 4, 255);
    for (size_t row = 0; row < 4; ++row) {
        // The rows get 50, 100, 150 and 200 from the top, so a sampled red value tells which row
        // it came from.
        const uint8_t shade = static_cast<uint8_t>(50 * (row + 1));
        for (size_t channel = 0; channel < 3; ++channel) {
            pixels[row * 4 + channel] = shade;
        }
    }
    Texture2D* texture = engine::Texture2D::createWithPixels(1, 4, pixels);
    ASSERT_NE(texture, nullptr);
    // The rect gives the upright size, 4 x 1, although the turned picture covers 1 x 4 in the
    // texture.
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(texture, Rect(0, 0, 4, 1), true, Vec2::ZERO, {4, 1});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setMidpoint(Vec2(0, 0));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(50);
    const auto quads = drawn(timer);
    ASSERT_EQ(quads.size(), 1u);
    const auto& q = quads[0];
    // The two left columns are the two top rows of the texture.
    auto at = [&](float s) {
        // Goes along the quad's bottom edge, s = 0 at the left and 1 at the right. Both
        // coordinates are blended because, for a turned frame, moving right in the picture means
        // moving down the texture.
        const float u = q.corners[0].u + (q.corners[1].u - q.corners[0].u) * s;
        const float v = q.corners[0].v + (q.corners[1].v - q.corners[0].v) * s;
        return jmtest::sampleTexture(texture, u, v).r;
    };
    // Half the picture leaves v running from 0 to 0.5: s = 0.25 gives 0.125, in the first of four
    // rows, and s = 0.75 gives 0.375, in the second.
    EXPECT_EQ(at(0.25f), 50);
    EXPECT_EQ(at(0.75f), 100);
    EXPECT_EQ(q.corners[1].position.x - q.corners[0].position.x, 2);
}

TEST_F(ProgressTimerTest, RadialModeSaysItIsNotSupported) {
    ProgressTimer* timer = ProgressTimer::create(mSprite);
    jmtest::LogCapture log;
    timer->setType(ProgressTimer::Type::RADIAL);
    // Asked twice on purpose: the repeat must not add a second line.
    timer->setType(ProgressTimer::Type::RADIAL);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
