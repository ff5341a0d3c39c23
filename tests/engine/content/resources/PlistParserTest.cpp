/*
 * Feeds text to PlistParser and checks either the tree of PlistValue it builds or the message it
 * leaves for malformed text. The string tests call parse and read the fault from an out parameter,
 * while the last test goes through parseFile, whose faults reach the log instead. Both routes word
 * a fault in the text as "line N: fault", and the file route puts the plist's name in front.
 */
#include <gtest/gtest.h>

#include "engine/resources/PlistParser.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

using engine::PlistParser;
using engine::PlistValue;

namespace {

TEST(PlistParserTest, ReadsEveryValueKindOfTheSubset) {
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- a comment between values -->
<dict>
    <key>name</key><string>a &lt;b&gt; &amp; &quot;c&quot; &#65;&#x263A;</string>
    <key>count</key><integer> -42 </integer>
    <key>ratio</key><real>2.5e1</real>
    <key>yes</key><true/>
    <key>no</key><false></false>
    <key>empty</key><string/>
    <key>raw</key><string><![CDATA[<not a tag>]]></string>
    <key>list</key><array><integer>1</integer><dict/><array/></array>
</dict>
</plist>
)";
    PlistValue root;
    std::string error;
    // ASSERT stops the test here on failure, because the checks below dereference what find
    // returns, and find gives nullptr for a missing key.
    ASSERT_TRUE(PlistParser::parse(text, &root, &error)) << error;
    ASSERT_TRUE(root.isDictionary());
    // &#65; is a decimal reference for A and &#x263A; a hexadecimal one for U+263A, whose UTF-8
    // bytes are E2 98 BA. One string thus covers both number bases and a character that needs
    // several bytes.
    EXPECT_EQ(root.find("name")->asString(), "a <b> & \"c\" A\xE2\x98\xBA");
    // The text has spaces around -42; they must neither fail the element nor change its kind.
    EXPECT_EQ(root.find("count")->getType(), PlistValue::Type::INTEGER);
    EXPECT_EQ(root.find("count")->asInteger(), -42);
    EXPECT_DOUBLE_EQ(root.find("ratio")->asReal(), 25.0);
    EXPECT_TRUE(root.find("yes")->asBoolean());
    EXPECT_TRUE(root.find("no")->isBoolean());
    EXPECT_FALSE(root.find("no")->asBoolean());
    EXPECT_EQ(root.find("empty")->asString(), "");
    // Inside CDATA the angle brackets are plain text, so no element may be opened for them.
    EXPECT_EQ(root.find("raw")->asString(), "<not a tag>");
    const auto& list = root.find("list")->asArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInteger(), 1);
    EXPECT_TRUE(list[1].isDictionary());
    EXPECT_TRUE(list[2].isArray());
    EXPECT_EQ(root.find("missing"), nullptr);
}

TEST(PlistParserTest, AcceptsABareValueAndAByteOrderMark) {
    PlistValue root;
    std::string error;
    // The three leading bytes are the UTF-8 byte order mark, and no <plist> wraps the dictionary.
    // Neither may keep the dict from becoming the root.
    ASSERT_TRUE(PlistParser::parse("\xEF\xBB\xBF<dict><key>a</key><integer>1</integer></dict>",
                                   &root, &error))
        << error;
    EXPECT_EQ(root.find("a")->asInteger(), 1);
}

TEST(PlistParserTest, MalformedInputNamesTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message
        int line;
    };
    const Case cases[] = {
        {"", "unexpected end of file", 1},
        {"<plist>\n<dict>\n<key>a</key>\n</dict>\n</plist>", "key 'a' has no value", 4},
        {"<plist><dict>\n<string>x</string></dict></plist>", "expected <key> in <dict>", 2},
        {"<dict><key>a</key><integer>1</integer>\n<key>a</key><integer>2</integer></dict>",
         "key 'a' appears twice", 2},
        {"<dict><key>a</key><integer>12x</integer></dict>", "'12x' is not an integer", 1},
        {"<dict><key>a</key><integer>99999999999999999999</integer></dict>", "not an integer", 1},
        {"<dict><key>a</key><real>nan</real></dict>", "not a real number", 1},
        {"<dict><key>a</key><real></real></dict>", "not a real number", 1},
        {"<dict><key>a</key><date>2020</date></dict>", "unsupported element <date>", 1},
        {"<dict><key>a</key><string>x</strin></dict>", "expected </string>", 1},
        {"<array><true>yes</true></array>", "<true> must be empty", 1},
        {"<plist><dict></dict></plist>\n<dict/>", "unexpected content after the end", 2},
        {"<dict><key>a</key><string>x &bogus; y</string></dict>", "unknown entity", 1},
        {"<dict><key>a</key><string>x & y</string></dict>", "character reference", 1},
        {"<dict><key>a</key><string>&#0;</string></dict>", "names no character", 1},
        {"<dict><key>a</key><string>&#xD800;</string></dict>", "names no character", 1},
        {"<dict><key>a</key><string>unterminated", "end of file inside text", 1},
        {"<!-- never closed <dict/>", "unterminated comment", 1},
        {"<plist version=1.0><dict/></plist>", "quoted value", 1},
        {"<plist/>", "holds no value", 1},
        {"</dict>", "unexpected </dict>", 1},
        {"<key>a</key>", "<key> outside of a <dict>", 1},
        {"just text", "expected a tag", 1},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the checks.
        PlistValue root;
        std::string error;
        EXPECT_FALSE(PlistParser::parse(c.text, &root, &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ":", 0), 0u)
            << c.text << " -> " << error;
    }
}

TEST(PlistParserTest, RefusesNestingThatWouldExhaustTheStack) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "<array>";
    }
    PlistValue root;
    std::string error;
    EXPECT_FALSE(PlistParser::parse(deep, &root, &error));
    // The text has no closing tags either, so this message, rather than one about the end of the
    // file, shows that the parser stopped while still going down.
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;

    std::string fine;
    // Exactly MAX_DEPTH open arrays must still parse, so the limit itself is allowed.
    for (int i = 0; i < PlistParser::MAX_DEPTH; ++i) {
        fine += "<array>";
    }
    for (int i = 0; i < PlistParser::MAX_DEPTH; ++i) {
        fine += "</array>";
    }
    EXPECT_TRUE(PlistParser::parse(fine, &root, &error)) << error;
}

class PlistFileTest : public jmtest::ResourceTest {};

TEST_F(PlistFileTest, FileErrorsLogOneLineWithFileAndLine) {
    const std::string bad = addFile("bad.plist", std::string("<dict>\n<key>a</key>\n</dict>"));
    jmtest::LogCapture log;
    PlistValue root;
    EXPECT_FALSE(PlistParser::parseFile(bad, &root));
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_EQ(log.lines()[0], "plist '" + bad + "': line 3: key 'a' has no value");

    // Drops the first message so that the count below covers the missing file alone.
    log.clear();
    EXPECT_FALSE(PlistParser::parseFile(path("none.plist"), &root));
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_NE(log.lines()[0].find("none.plist"), std::string::npos);
}

}  // namespace
