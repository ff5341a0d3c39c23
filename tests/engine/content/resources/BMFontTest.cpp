/*
 * Checks the bitmap font code at two levels. The parser tests hand text straight to
 * BMFontParser::parse and look at the BMFontData it fills or at the error string it gives back.
 * The fixture tests go through BMFontConfiguration::getOrLoad, which also needs the page images,
 * so each stores its pages and .fnt files with addFile before loading, apart from the sample font,
 * which is read from the data directory. Failures at this second level are observed as a null
 * result and a captured log line.
 */
#include <gtest/gtest.h>

#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/BMFontParser.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

using engine::BMFontConfiguration;
using engine::BMFontData;
using engine::BMFontParser;

namespace {

// The lines differ in form on purpose: one ends in CRLF, the second char line pads its fields with
// several spaces and leaves out page and chnl, and a blank line comes before the kernings. All of
// these must be accepted. Both the parser test and the loading test use this text, so a changed
// number here has to be changed in their expectations too.
const char* const kFont =
    "info face=\"Test Face\" size=10 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=12 base=9 scaleW=32 scaleH=16 pages=1 packed=0\r\n"
    "page id=0 file=\"page.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=9 page=0 chnl=15\n"
    "char id=86   x=8  y=0  width=8  height=10  xoffset=-1  yoffset=1  xadvance=8\n"
    "\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";

TEST(BMFontParserTest, ReadsMetricsGlyphsAndKerning) {
    BMFontData data;
    std::string error;
    ASSERT_TRUE(BMFontParser::parse(kFont, &data, &error)) << error;
    EXPECT_EQ(data.lineHeight, 12);
    EXPECT_EQ(data.base, 9);
    ASSERT_EQ(data.pageFiles.size(), 1u);
    EXPECT_EQ(data.pageFiles[0], "page.png");
    ASSERT_EQ(data.glyphs.size(), 2u);
    const auto& v = data.glyphs.at(86);
    EXPECT_EQ(v.x, 8);
    EXPECT_EQ(v.width, 8);
    EXPECT_EQ(v.xoffset, -1);
    EXPECT_EQ(v.xadvance, 8);
    // The line for char 86 has no page field, so this checks that a missing page counts as page 0.
    EXPECT_EQ(v.page, 0);
    EXPECT_EQ(data.kernings.at(BMFontData::kerningKey(65, 86)), -2);
}

TEST(BMFontParserTest, MalformedFontNamesTheLine) {
    const std::string common = "common lineHeight=10\npage id=0 file=\"p.png\"\n";
    struct Case {
        std::string text;
        std::string expected;
    };
    // Each expected text is a fragment searched for in the error, not the whole message. The id
    // 1114112 is 0x110000, one above the last Unicode code point 0x10FFFF, so it is the smallest
    // id past that range.
    const std::vector<Case> cases = {
        {"", "no 'common' line"},
        {"page id=0 file=\"p.png\"\n", "no 'common' line"},
        {"common lineHeight=10\n", "no 'page' line"},
        {"common lineHeight=0\n", "line 1: 'lineHeight' of 'common' is out of range"},
        {"common lineHeight=ten\n", "line 1: 'lineHeight' of 'common' is not an integer ('ten')"},
        {common + "common lineHeight=10\n", "line 3: second 'common' line"},
        {common + "char id=65 x=0 y=0 width=1 height=1\n", "line 3: 'char' has no 'xadvance'"},
        {common + "char id=65 x=0 y=0 width=1 height=1 xadvance\n",
         "line 3: 'xadvance' in 'char' has no '=value'"},
        {common + "char id=65 x=-1 y=0 width=1 height=1 xadvance=1\n",
         "line 3: 'x' of 'char' is out of range"},
        {common + "char id=65 x=0 y=0 width=1 height=1 xadvance=1 page=1\n",
         "char 65 is on page 1"},
        {common + "char id=65 x=0 y=0 width=1 height=1 xadvance=1\n"
                  "char id=65 x=0 y=0 width=1 height=1 xadvance=1\n",
         "line 4: char 65 is given twice"},
        {common + "char id=1114112 x=0 y=0 width=1 height=1 xadvance=1\n",
         "'id' of 'char' is out of range"},
        {common + "kerning first=1 second=2\n", "line 3: 'kerning' has no 'amount'"},
        {"common lineHeight=10\npage id=0 file=\"../p.png\"\n",
         "line 2: page file '../p.png' must be a relative name"},
        {"common lineHeight=10\npage id=0 file=\"/p.png\"\n", "must be a relative name"},
        {"common lineHeight=10\npage id=0\n", "line 2: 'page' has no 'file'"},
        {"common lineHeight=10\npage id=0 file=\"p.png\n", "line 2: unterminated quoted value"},
        {"common lineHeight=10 pages=1\npage id=1 file=\"p.png\"\n",
         "a page id is not below 'pages=1'"},
        {"common lineHeight=10\npage id=1 file=\"p.png\"\n", "page 0 is missing"},
        {common + "page id=0 file=\"q.png\"\n", "line 3: page 0 is given twice"},
        {"BMF\x03 binary", "binary BMFont"},
        {"<?xml version=\"1.0\"?><font/>", "XML BMFont"},
    };
    for (const Case& c : cases) {
        // Result and error are new for each case, so a message left from an earlier case cannot
        // satisfy the search.
        BMFontData data;
        std::string error;
        EXPECT_FALSE(BMFontParser::parse(c.text, &data, &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << c.text << "\nexpected: " << c.expected << "\ngot: " << error;
    }
}

class BMFontConfigurationTest : public jmtest::ResourceTest {
protected:
    // Stores a PNG in which each pixel is the same default colour. These tests depend on the size
    // of a page, not on its picture.
    void addPage(const std::string& name, int w, int h) {
        addFile(name, jmtest::makePng(w, h, [](int, int) { return engine::Color4B(); }));
    }
};

TEST_F(BMFontConfigurationTest, LoadsPagesNextToTheFontAndSharesIt) {
    // Large enough for both glyphs of kFont: the one for 86 starts at x 8 and is 8 wide, so it
    // ends at 16 of 32, and its 10 rows from y 1 at most fit in 16.
    addPage("page.png", 32, 16);
    const std::string fnt = addFile("f.fnt", std::string(kFont));
    BMFontConfiguration* font = BMFontConfiguration::getOrLoad(fnt);
    ASSERT_NE(font, nullptr);
    // Comparing pointers shows that the second call returns the font already loaded instead of
    // building another.
    EXPECT_EQ(BMFontConfiguration::getOrLoad(fnt), font);
    ASSERT_EQ(font->getPageCount(), 1u);
    // The font names its page only as page.png, and the path found is in the folder of the .fnt
    // file.
    EXPECT_EQ(font->getPage(0)->getPath(), path("page.png"));
    // The only valid index is 0, and an index equal to the page count gives null.
    EXPECT_EQ(font->getPage(1), nullptr);
    EXPECT_EQ(font->getLineHeight(), 12);
    EXPECT_NE(font->getGlyph('A'), nullptr);
    EXPECT_EQ(font->getGlyph('B'), nullptr);
    EXPECT_EQ(font->getKerning('A', 'V'), -2);
    // Kerning belongs to an ordered pair. The font lists 65 then 86, which is A then V, so the
    // reverse order has no entry and gives 0.
    EXPECT_EQ(font->getKerning('V', 'A'), 0);
}

TEST_F(BMFontConfigurationTest, FailuresLogOneLineNamingTheFont) {
    // The glyph in outside.fnt starts at x 4 and is 5 wide, so it would end at 9, one pixel past
    // this 8 pixel page. The text itself parses, so the error can show up only once the page size
    // is known.
    addPage("small.png", 8, 8);
    const std::string outside =
        addFile("outside.fnt", std::string("common lineHeight=10\npage id=0 file=\"small.png\"\n"
                                           "char id=65 x=4 y=0 width=5 height=2 xadvance=5\n"));
    const std::string noPage =
        addFile("nopage.fnt", std::string("common lineHeight=10\npage id=0 file=\"gone.png\"\n"));
    const std::string badLine =
        addFile("badline.fnt", std::string("common lineHeight=10\npage id=0 file=\"small.png\"\n"
                                           "char id=65 x=0 y=0 width=1 height=1 xadvance=1 "
                                           "yoffset=up\n"));
    struct Case {
        std::string file;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {outside, "': char 65 lies outside its 8x8 page"},
        {noPage, "': page 0 'gone.png': file not found"},
        {badLine, "': line 3: 'yoffset' of 'char' is not an integer ('up')"},
        {path("absent.fnt"), "': file not found"},
    };
    for (const Case& c : cases) {
        // A capture per case keeps the count of one line tied to a single load.
        jmtest::LogCapture log;
        EXPECT_EQ(BMFontConfiguration::getOrLoad(c.file), nullptr) << c.file;
        ASSERT_EQ(log.lines().size(), 1u) << log.joined();
        // The whole line is compared here. The expected texts begin with the quote that closes the
        // file name, which is why they look unbalanced in the table.
        EXPECT_EQ(log.lines()[0], "bitmap font '" + c.file + c.expected);
    }
    // The page that only the failed font had loaded is not kept.
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey(path("small.png")), nullptr);
}

TEST_F(BMFontConfigurationTest, ReadsTheCommittedSampleFont) {
    BMFontConfiguration* font = BMFontConfiguration::getOrLoad(jmtest::dataDir() + "font.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getLineHeight(), 12);
    EXPECT_EQ(font->getGlyph('1')->xadvance, 7);
}

}  // namespace
