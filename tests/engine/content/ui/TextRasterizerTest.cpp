// TrueType text drawn by a platform rasteriser (the browser's canvas) instead of FreeType:
// the font file's own metrics place the lines exactly where FreeType places them, and the
// rasteriser only measures and fills lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/TrueTypeFont.h"
#include "tests/engine/content/layout/LayoutTestSupport.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

namespace ui = engine::ui;

namespace {

// These are fonts installed on the system, read by absolute path. The expected metrics and pixel
// rows below belong to these particular faces, so another font would need new numbers.
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<uint8_t> fontFile(const char* path) {
    return engine::FileUtils::getInstance().getDataFromFile(path);
}

// Every glyph is 10 px wide; a line is drawn as a bar of full coverage from its start to its
// end, one pixel high, on the baseline.
struct FakeRasterizer : ui::TextRasterizer {
    std::vector<std::string> fonts;
    std::vector<std::vector<float>> drawnX;
    std::vector<float> drawnBaselines;
    bool refuse = false;

    bool addFont(const std::string& path, const std::vector<uint8_t>& data) override {
        fonts.push_back(path);
        return !refuse && !data.empty();
    }
    // Width depends on the byte count alone and ignores font and size, so "Shop" measures 40
    // whether the text is set at 20 or 40. This keeps expected layouts easy to work out, provided
    // test strings are plain ASCII.
    float measureLine(const std::string&, const std::string& line, float) override {
        return 10.0f * static_cast<float>(line.size());
    }
    void drawLines(const std::string&, const std::vector<std::string>& lines,
                   const std::vector<float>& lineX, float, float firstBaseline, float lineHeight,
                   int width, int height, uint8_t* rgba) override {
        // One entry is added per call, not per line, so the length of drawnX tells how often a
        // text was rasterised.
        drawnX.push_back(lineX);
        drawnBaselines.push_back(firstBaseline);
        for (size_t i = 0; i < lines.size(); ++i) {
            // Rows count downwards from the top, and the bar fills the last row above the
            // baseline. With a baseline of 38 and a line height of 47 the bars land in rows 37 and
            // 84.
            const int y = static_cast<int>(firstBaseline + static_cast<float>(i) * lineHeight) - 1;
            for (int x = static_cast<int>(lineX[i]);
                 x < static_cast<int>(lineX[i]) + 10 * static_cast<int>(lines[i].size()) &&
                 x < width && y < height;
                 ++x) {
                // All four channels get 255, which is opaque white and is also valid premultiplied
                // colour.
                for (int c = 0; c < 4; ++c) {
                    rgba[(static_cast<size_t>(y) * width + x) * 4 + c] = 255;
                }
            }
        }
    }
};

class TextRasterizerTest : public jmtest::LayoutTest {
protected:
    void SetUp() override {
        jmtest::LayoutTest::SetUp();
        auto fake = std::make_unique<FakeRasterizer>();
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards. It is
        // borrowed: ownership goes to install, and mFake must not be used once another rasteriser
        // has been installed.
        mFake = fake.get();
        ui::TextRasterizer::install(std::move(fake));
    }
    void TearDown() override {
        // The installed rasteriser is global state. Removing it here keeps the fake from drawing
        // text in tests that run later.
        ui::TextRasterizer::install(nullptr);
        jmtest::LayoutTest::TearDown();
    }
    FakeRasterizer* mFake = nullptr;
};

TEST(FontMetricsTest, ReadsDejaVuSansBold) {
    ui::FontMetrics m;
    std::string error;
    ASSERT_TRUE(ui::FontMetrics::read(fontFile(kBold), &m, &error)) << error;
    EXPECT_EQ(m.unitsPerEm, 2048);
    EXPECT_EQ(m.ascender, 1901);
    EXPECT_EQ(m.descender, -483);
    EXPECT_EQ(m.lineGap, 0);
    // 2384 units at 40 px: 46.56 -> 47; the ascender 37.13 -> 38.
    EXPECT_FLOAT_EQ(m.lineHeightPixels(40), 47);
    EXPECT_FLOAT_EQ(m.ascenderPixels(40), 38);
}

TEST(FontMetricsTest, RejectsWhatIsNotAFont) {
    ui::FontMetrics m;
    std::string error;
    EXPECT_FALSE(ui::FontMetrics::read({}, &m, &error));
    EXPECT_EQ(error, "too short for a font file");
    // Twelve bytes are enough to get past the length check, so it is the signature that causes
    // this rejection.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(ui::FontMetrics::read(png, &m, &error));
    EXPECT_EQ(error, "not a TrueType or OpenType font");
    std::vector<uint8_t> cut = fontFile(kBold);
    // The header takes 12 bytes and each table record 16, so 40 bytes hold one full record and
    // part of a second. The signature is intact, and reading must stop at the directory instead of
    // running past the end of the data.
    cut.resize(40);
    EXPECT_FALSE(ui::FontMetrics::read(cut, &m, &error));
    EXPECT_EQ(error, "table directory cut short");
}

#ifdef JM_HAVE_FREETYPE
// The rasterised path must give texts the size FreeType gives them, or layouts would move
// between the desktop and the browser.
TEST(FontMetricsTest, LineHeightsMatchFreeTypeAtEverySize) {
    for (const char* path : {kBold, kRegular}) {
        ui::FontMetrics m;
        ASSERT_TRUE(ui::FontMetrics::read(fontFile(path), &m, nullptr));
        ui::TrueTypeFont* font = ui::TrueTypeFont::get(path);
        ASSERT_NE(font, nullptr);
        for (int px = 8; px <= 96; ++px) {
            EXPECT_FLOAT_EQ(m.lineHeightPixels(static_cast<float>(px)),
                            font->lineHeight(static_cast<float>(px)))
                << path << " at " << px;
        }
    }
}
#endif

TEST_F(TextRasterizerTest, TextIsLaidOutFromTheFontMetricsAndDrawnByTheRasterizer) {
    ui::Text* text = ui::Text::create("Shop\nOK", kBold, 40);
    ASSERT_NE(text, nullptr);
    // Creating the text registers its font once, although it has two lines.
    ASSERT_EQ(mFake->fonts, std::vector<std::string>{kBold});
    // The width is that of the longest line, 4 x 10, and the height is two lines of 47. Both come
    // from layout, before any pixel is filled.
    EXPECT_EQ(text->getContentSize(), engine::Size(40, 2 * 47));
    EXPECT_EQ(text->getStringNumLines(), 2);
    ASSERT_EQ(mFake->drawnBaselines, std::vector<float>{38});
    EXPECT_EQ(mFake->drawnX.back(), (std::vector<float>{0, 0}));
    const engine::Texture2D* t = text->getTexture();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 40);
    EXPECT_EQ(t->getPixelsHigh(), 94);
    // The first line's bar on its baseline, the second one 47 rows lower.
    auto alpha = [t](int x, int y) { return t->getPixels()[(size_t(y) * 40 + x) * 4 + 3]; };
    // Columns 0 and 39 are the two ends of the 40-pixel bar for "Shop". In row 84 the bar for "OK"
    // covers columns 0 to 19, so column 20 is the first empty one.
    EXPECT_EQ(alpha(0, 37), 255);
    EXPECT_EQ(alpha(39, 37), 255);
    EXPECT_EQ(alpha(0, 84), 255);
    EXPECT_EQ(alpha(20, 84), 0);  // "OK" is two glyphs
    EXPECT_EQ(alpha(0, 36), 0);
}

TEST_F(TextRasterizerTest, CentredLinesStartHalfTheDifferenceIn) {
    ui::Text* text = ui::Text::create("a\nabcd", kBold, 20);
    text->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    ASSERT_FALSE(mFake->drawnX.empty());
    // The lines are 10 and 40 wide. Centring moves the short one in by (40 - 10) / 2 = 15 and
    // right alignment by the full 30, while the longest line stays at 0. No frame is stepped, so
    // the setter itself must cause the redraw.
    EXPECT_EQ(mFake->drawnX.back(), (std::vector<float>{15, 0}));
    text->setTextHorizontalAlignment(engine::TextHAlignment::RIGHT);
    EXPECT_EQ(mFake->drawnX.back(), (std::vector<float>{30, 0}));
}

TEST_F(TextRasterizerTest, AFontThePlatformRefusesLeavesTheTextEmptyAndSaysSo) {
    // Refusal has to be set before the text is created, because the font is registered during
    // creation.
    mFake->refuse = true;
    jmtest::LogCapture log;
    ui::Text* text = ui::Text::create("Shop", kBold, 40);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getContentSize(), engine::Size(0, 0));
    EXPECT_NE(log.joined().find("the platform cannot draw font"), std::string::npos);
}

TEST_F(TextRasterizerTest, AFontThatLoadsLateRedrawsTheTextsAtTheirNextDraw) {
    ui::Text* text = ui::Text::create("Shop", kBold, 40);
    ASSERT_EQ(mFake->drawnX.size(), 1u);
    // Drawing with no renderer is enough here, as only the rasteriser's call count matters. An
    // unchanged text must reuse its texture.
    text->draw(nullptr, engine::AffineTransform());
    EXPECT_EQ(mFake->drawnX.size(), 1u);
    ui::TextRasterizer::fontsChanged();
    // fontsChanged alone rasterises nothing that this test waits for; the text notices the change
    // when it is next drawn and then renders again.
    text->draw(nullptr, engine::AffineTransform());
    EXPECT_EQ(mFake->drawnX.size(), 2u);
}

}  // namespace
