/*
 * Checks bitmap-font text against a tiny font built in memory, whose metrics are small enough to
 * add up by hand. The same label is looked at from three sides: its content size, the glyph rects
 * inside its box, and the quads it sends to a recording renderer. The remaining tests cover a font
 * that cannot be loaded and text that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/scene/RecordingRenderer.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

using engine::Label;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::Vec2;

namespace {

// Line height 12. Advances: 'A' 9, 'V' 8, '1' 7, ' ' 4; "AV" is kerned by -2.
const char* const kFont =
    "common lineHeight=12 base=9 scaleW=32 scaleH=16 pages=1\n"
    "page id=0 file=\"page.png\"\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=9\n"
    "char id=86 x=8 y=0 width=8 height=10 xoffset=1 yoffset=1 xadvance=8\n"
    "char id=49 x=16 y=0 width=5 height=9 xoffset=1 yoffset=2 xadvance=7\n"
    "kerning first=65 second=86 amount=-2\n";

class LabelTest : public jmtest::ResourceTest {
protected:
    void SetUp() override {
        jmtest::ResourceTest::SetUp();
        // The page has the 32 x 16 size that the font text declares, so texture coordinates are
        // fractions of 32 and 16.
        addFile("page.png", jmtest::makePng(32, 16, [](int, int) {
                    return engine::Color4B(255, 255, 255, 255);
                }));
        mFont = addFile("f.fnt", std::string(kFont));
    }
    std::string mFont;
};

TEST_F(LabelTest, ContentSizeOfAKnownStringCountsAdvancesAndKerning) {
    struct Case {
        const char* text;
        Size size;
    };
    // The width is that of the widest line and the height is 12 per line. "AV\n1" is max(15, 7)
    // wide and 2 * 12 tall; in "1\n\nA" the empty line counts too, giving 36. "A?V" stays at 15,
    // so the pair is still kerned across the skipped character.
    const Case cases[] = {
        {"A", {9, 12}},      {"AV", {15, 12}},  // 9 - 2 + 8
        {"VA", {17, 12}},                       // no kerning that way round
        {"A V", {21, 12}},                      // the space breaks the pair
        {"AV\n1", {15, 24}}, {"1\n\nA", {9, 36}},
        {"A?V", {15, 12}},  // a character the font lacks is skipped
        {"", {0, 0}},
    };
    // One label takes all the strings in turn, so a size left over from the previous text would
    // show up as well.
    Label* label = Label::createWithBMFont(mFont, "");
    ASSERT_NE(label, nullptr);
    for (const Case& c : cases) {
        label->setString(c.text);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
    }
    EXPECT_EQ(label->getLineHeight(), 12);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelTest, AlignmentMovesShorterLinesInsideTheBox) {
    Label* label = Label::createWithBMFont(mFont, "AV\n1", TextHAlignment::LEFT);
    ASSERT_NE(label, nullptr);
    // The '1' is the last glyph: line 2 starts 12 below the top of the 24 tall box.
    struct Case {
        TextHAlignment align;
        float x;
    };
    for (const Case& c : {Case{TextHAlignment::LEFT, 1}, Case{TextHAlignment::CENTER, 5},
                          Case{TextHAlignment::RIGHT, 9}}) {
        label->setAlignment(c.align);
        ASSERT_EQ(label->getGlyphs().size(), 3u);
        EXPECT_EQ(label->getGlyphs()[2].rect, Rect(c.x, 1, 5, 9)) << static_cast<int>(c.align);
        // The first line is the widest and does not move.
        EXPECT_EQ(label->getGlyphs()[0].rect, Rect(0, 13, 8, 10));
    }
    EXPECT_EQ(label->getContentSize(), Size(15, 24));
}

TEST_F(LabelTest, GlyphQuadsTakeTheirPartOfThePage) {
    Label* label = Label::createWithBMFont(mFont, "AV");
    ASSERT_NE(label, nullptr);
    label->setPosition(100, 100);
    engine::RecordingRenderer renderer;
    renderer.beginFrame(engine::Color4B());
    label->visit(&renderer, engine::AffineTransform::identity(), 255);
    ASSERT_EQ(renderer.quads().size(), 2u);
    const auto& a = renderer.quads()[0];
    // Anchor in the middle of the 15 x 12 box.
    EXPECT_EQ(a.corners[0].position, Vec2(92.5f, 95));
    // The box starts at (92.5, 94). 'A' is 12 - 1 - 10 = 1 above that and 8 x 10 large, hence 95
    // to 105.
    EXPECT_EQ(a.corners[3].position, Vec2(100.5f, 105));
    EXPECT_FLOAT_EQ(a.corners[0].u, 0);
    // v grows downwards from the top of the page, so the lower corner has the larger v.
    EXPECT_FLOAT_EQ(a.corners[0].v, 10.0f / 16);
    EXPECT_FLOAT_EQ(a.corners[3].u, 8.0f / 32);
    EXPECT_FLOAT_EQ(a.corners[3].v, 0);
    // 'V' starts at pen 9 - 2 plus its x offset 1.
    EXPECT_EQ(renderer.quads()[1].corners[0].position.x, 92.5f + 8);
    EXPECT_FLOAT_EQ(renderer.quads()[1].corners[0].u, 8.0f / 32);
    EXPECT_EQ(a.texture, label->getFontConfiguration()->getPage(0));
    EXPECT_EQ(renderer.drawCalls(), 1u);
}

TEST_F(LabelTest, MissingFontGivesNullAndAFailedSwitchKeepsTheOldFont) {
    {
        // The block ends this capture before the second one starts, so the two counts stay apart.
        jmtest::LogCapture log;
        EXPECT_EQ(Label::createWithBMFont(path("none.fnt"), "1"), nullptr);
        EXPECT_EQ(log.lines().size(), 1u) << log.joined();
    }
    Label* label = Label::createWithBMFont(mFont, "11");
    ASSERT_NE(label, nullptr);
    jmtest::LogCapture log;
    EXPECT_FALSE(label->setBMFontFilePath(path("none.fnt")));
    EXPECT_EQ(label->getBMFontFilePath(), mFont);
    // Still two '1' glyphs of the old font, 7 + 7.
    EXPECT_EQ(label->getContentSize(), Size(14, 12));
}

TEST_F(LabelTest, BrokenUtf8ShowsAGapNotGarbage) {
    // C3 opens a two-byte sequence that 'V' does not continue, FF is never valid in UTF-8, and E2
    // 82 lacks its third byte. 'V' must survive the broken byte before it.
    Label* label = Label::createWithBMFont(mFont, "A\xC3V\xFF\xE2\x82");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getGlyphs().size(), 2u);
    // The bad bytes are dropped from the glyphs, not from the stored string.
    EXPECT_EQ(label->getString(), "A\xC3V\xFF\xE2\x82");
}

}  // namespace
