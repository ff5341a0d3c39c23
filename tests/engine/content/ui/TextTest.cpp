/*
 * Checks text nodes from measured size to drawn quad, using real font files. Creating a text
 * resolves its font, measures the lines and renders them into a texture, so most tests only create
 * one and read its size, font path or pixels. The drawing test also puts a text in the scene and
 * steps a frame with a recording renderer. Font problems are observed through captured log lines:
 * a missing file leads to a fallback font, an unreadable one to an empty text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/resources/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TrueTypeFont.h"
#include "tests/engine/content/layout/LayoutTestSupport.h"

using engine::Size;
namespace ui = engine::ui;

namespace {

class TextTest : public jmtest::LayoutTest {};

// The column range [first, last] of inked pixels in rows [top, bottom) of a texture.
std::pair<int, int> inkColumns(const engine::Texture2D* t, int top, int bottom) {
    // The two bounds start crossed, at the texture width and at -1. If no pixel has ink they are
    // returned that way, so first > last means an empty range.
    int first = t->getPixelsWide();
    int last = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < t->getPixelsWide(); ++x) {
            // Each pixel has four bytes and the fourth is alpha; any coverage above zero counts as
            // ink, including faint antialiased edges.
            if (t->getPixels()[(static_cast<size_t>(y) * t->getPixelsWide() + x) * 4 + 3] > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST_F(TextTest, ContentSizeIsTheMeasuredText) {
    ui::Text* one = ui::Text::create("AAAA", "", 20);
    ui::Text* two = ui::Text::create("AAAAAAAA", "", 20);
    ui::Text* lines = ui::Text::create("AAAA\nAA", "", 20);
    ui::Text* big = ui::Text::create("AAAA", "", 40);
    ASSERT_NE(one, nullptr);
    const Size s = one->getContentSize();
    ASSERT_GT(s.width, 0);
    // DejaVu Sans at 20 px: a line is about 1.16 em high, an "A" about 0.68 em wide.
    EXPECT_NEAR(s.height, 24, 1);
    // 4 x 0.684 x 20 is about 54.7. The tolerances allow for glyph widths and line heights being
    // rounded to whole pixels.
    EXPECT_NEAR(s.width, 4 * 0.684f * 20, 2);
    EXPECT_NEAR(two->getContentSize().width, 2 * s.width, 1);
    // Width comes from the longest line, so the shorter "AA" below must not change it, while the
    // height is exactly doubled.
    EXPECT_EQ(lines->getContentSize().width, s.width);
    EXPECT_EQ(lines->getContentSize().height, 2 * s.height);
    EXPECT_EQ(lines->getStringNumLines(), 2);
    EXPECT_NEAR(big->getContentSize().width, 2 * s.width, 2);

    one->setString("");
    EXPECT_EQ(one->getContentSize(), Size(0, 0));
    EXPECT_EQ(one->getTexture() == nullptr || one->getContentSize().width == 0, true);
}

TEST_F(TextTest, GlyphsAreWhiteCoverageWithPremultipliedAlpha) {
    ui::Text* text = ui::Text::create("Hg", "", 24);
    engine::Texture2D* t = text->getTexture();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), static_cast<int>(text->getContentSize().width));
    size_t inked = 0;
    const auto& p = t->getPixels();
    for (size_t i = 0; i < p.size(); i += 4) {
        // In premultiplied white every colour channel equals the coverage: a half-covered pixel is
        // stored as 128, 128, 128, 128, not as 255 with alpha 128.
        ASSERT_EQ(p[i], p[i + 3]);
        ASSERT_EQ(p[i + 1], p[i + 3]);
        inked += p[i + 3] > 0;
    }
    // p.size() / 4 is the number of pixels. Ink must cover more than a tenth of them but not all,
    // which rules out both a blank texture and a solid block.
    EXPECT_GT(inked, p.size() / 4 / 10);
    EXPECT_LT(inked, p.size() / 4);
}

TEST_F(TextTest, AlignmentPlacesShortLines) {
    struct Case {
        engine::TextHAlignment align;
        bool nearLeft;
        bool nearRight;
    };
    const Case cases[] = {{engine::TextHAlignment::LEFT, true, false},
                          {engine::TextHAlignment::CENTER, false, false},
                          {engine::TextHAlignment::RIGHT, false, true}};
    for (const Case& c : cases) {
        // The wide second line sets the texture width and leaves the narrow "I" room to move. Only
        // the upper half of the rows is examined, since the second line would reach both edges
        // under any alignment.
        ui::Text* text = ui::Text::create("I\nWWWWWW", "", 20);
        text->setTextHorizontalAlignment(c.align);
        engine::Texture2D* t = text->getTexture();
        const int lineHeight = t->getPixelsHigh() / 2;
        const auto ink = inkColumns(t, 0, lineHeight);
        const int w = t->getPixelsWide();
        // Ink beginning in the first quarter counts as left, ink ending in the last quarter as
        // right. A centred "I" does neither, hence false for both.
        EXPECT_EQ(ink.first < w / 4, c.nearLeft) << static_cast<int>(c.align);
        EXPECT_EQ(ink.second > 3 * w / 4, c.nearRight) << static_cast<int>(c.align);
    }
}

TEST_F(TextTest, AMissingFontFallsBackToDejaVu) {
    jmtest::LogCapture log;
    ui::Text* regular = ui::Text::create("x", "fonts/NoSuch.ttf", 20);
    // The two names differ only in "-Bold", and that is what selects the bold fallback instead of
    // the regular one.
    ui::Text* bold = ui::Text::create("x", "fonts/NoSuch-Bold.ttf", 20);
    EXPECT_EQ(regular->getFontFile(), ui::TrueTypeFont::kFallbackRegular);
    EXPECT_EQ(bold->getFontFile(), ui::TrueTypeFont::kFallbackBold);
    EXPECT_GT(regular->getContentSize().width, 0);
    ASSERT_EQ(log.lines().size(), 2u) << log.joined();
    EXPECT_NE(log.lines()[0].find("fonts/NoSuch.ttf"), std::string::npos);
    // Each missing name is reported once.
    ui::Text::create("y", "fonts/NoSuch.ttf", 20);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(TextTest, AFontIsFoundThroughTheSearchPaths) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", std::ios::binary);
    // The extra parentheses around the first iterator stop the declaration from being parsed as a
    // function.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // A stream that failed to open yields no bytes and throws nothing, so a font absent from the
    // system is caught here and not as a puzzling failure further down.
    ASSERT_FALSE(bytes.empty());
    addFile("fonts/mine.ttf", bytes);
    ui::Text* text = ui::Text::create("x", "fonts/mine.ttf", 20);
    // The text reports the resolved location, not the short name it was given; equality with the
    // fallback path would mean the search had failed.
    EXPECT_EQ(text->getFontFile(), path("fonts/mine.ttf"));
}

TEST_F(TextTest, AFileThatIsNoFontLeavesTheTextEmpty) {
    // Unlike a missing font, this file is found, so no fallback replaces it. The text object is
    // still created, with zero size and one logged line naming the file.
    addFile("fonts/broken.ttf", std::string("this is not a font"));
    jmtest::LogCapture log;
    ui::Text* text = ui::Text::create("x", "fonts/broken.ttf", 20);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getContentSize(), Size(0, 0));
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_NE(log.lines()[0].find("broken.ttf"), std::string::npos);
}

TEST_F(TextTest, DrawsOneQuadInTheNodeColour) {
    engine::RecordingRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    ui::Text* text = ui::Text::create("Go", "", 20);
    text->setPosition(200, 200);
    text->setTextColor(engine::Color4B(0, 255, 0, 255));
    mScene->addChild(text);
    frames(1);
    ASSERT_EQ(renderer.quads().size(), 1u);
    const auto& q = renderer.quads()[0];
    EXPECT_EQ(q.texture, text->getTexture());
    // The texture itself is white, so the text colour reaches the screen through the colour of the
    // quad's corners.
    EXPECT_EQ(q.corners[0].color, engine::Color4B(0, 255, 0, 255));
    EXPECT_NEAR(q.corners[3].position.x - q.corners[0].position.x, text->getContentSize().width,
                1e-3);
    // An empty string must remove the quad altogether, not leave the old picture or a zero-width
    // one.
    text->setString("");
    frames(1);
    EXPECT_TRUE(renderer.quads().empty());
    // The recorder lives on this test's stack, so the director must not keep pointing at it.
    engine::Director::getInstance()->setRenderer(nullptr);
}

}  // namespace
