// The labels' bitmap font: a well-formed BMFont text file whose page holds a drawn glyph for
// every character a label shows.
#include <gtest/gtest.h>

#include <string>

#include "tests/assets/AssetFolder.h"
#include "tests/assets/BmFont.h"
#include "tests/assets/ImageFile.h"

using namespace assettest;

namespace {

class LabelFont : public ::testing::Test {
protected:
    void SetUp() override {
        path = AssetFolder::forBuild().find("Font/fnt_commen.fnt");
        ASSERT_FALSE(path.empty()) << "Font/fnt_commen.fnt is missing";
        std::string text;
        ASSERT_TRUE(readFile(path, text));
        std::string error;
        ASSERT_TRUE(parseBmFont(text, font, error)) << error;
        ASSERT_EQ(font.pageFiles.size(), 1u);
        ASSERT_TRUE(loadImage(path.substr(0, path.rfind('/') + 1) + font.pageFiles[0], page))
            << "cannot decode the page " << font.pageFiles[0];
    }

    std::string path;
    BmFont font;
    Image page;
};

}  // namespace

TEST_F(LabelFont, DescribesOnePageOfItsOwnSize) {
    EXPECT_EQ(font.pages, 1);
    EXPECT_EQ(page.width, font.scaleW);
    EXPECT_EQ(page.height, font.scaleH);
    EXPECT_GT(font.lineHeight, 0);
    EXPECT_TRUE(font.base > 0 && font.base <= font.lineHeight);
    EXPECT_EQ(font.declaredChars, static_cast<int>(font.glyphs.size()));
}

TEST_F(LabelFont, HasADrawnGlyphForEveryPrintableCharacter) {
    // Scores, "Level %d", "+%d", coin counts and messages use digits, letters and signs.
    for (int c = 32; c <= 126; ++c) {
        SCOPED_TRACE(std::string("character '") + static_cast<char>(c) + "'");
        auto it = font.glyphs.find(c);
        ASSERT_NE(it, font.glyphs.end());
        const BmGlyph& g = it->second;
        EXPECT_GT(g.xadvance, 0);
        EXPECT_EQ(g.page, 0);
        if (c == ' ') {
            continue;
        }
        ASSERT_TRUE(g.width > 0 && g.height > 0);
        ASSERT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= page.width &&
                    g.y + g.height <= page.height);
        EXPECT_TRUE(page.anyVisible(g.x, g.y, g.width, g.height));
        // Glyphs stay within the line, so stacked labels do not collide.
        EXPECT_GE(g.yoffset, 0);
        EXPECT_LE(g.yoffset + g.height, font.lineHeight + 2);
    }
}

// Counting scores and moves change digits every frame; equal advances keep the number still.
TEST_F(LabelFont, DigitsShareOneAdvance) {
    for (int c = '1'; c <= '9'; ++c) {
        EXPECT_EQ(font.glyphs[c].xadvance, font.glyphs['0'].xadvance) << static_cast<char>(c);
    }
}

TEST_F(LabelFont, KerningPairsReferToItsGlyphs) {
    for (const BmKerning& k : font.kernings) {
        EXPECT_TRUE(font.glyphs.count(k.first) && font.glyphs.count(k.second))
            << k.first << "," << k.second;
        EXPECT_NE(k.amount, 0);
    }
}
