#include <gtest/gtest.h>

#include <string>

#include "engine/platform/JsonText.h"

using engine::JsonText;

namespace {

// `depth` arrays (or objects holding one key) opened and closed around a number.
std::string nested(int depth, bool objects) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += objects ? "{\"a\":" : "[";
    }
    text += "1";
    for (int i = 0; i < depth; ++i) {
        text += objects ? "}" : "]";
    }
    return text;
}

struct DepthCase {
    int depth;
    bool objects;
    bool accepted;
};

TEST(JsonTextTest, NestingIsReadUpToTheLimitAndRefusedPastIt) {
    const DepthCase cases[] = {
        {128, false, true},     {128, true, true},     {129, false, false},     {129, true, false},
        {100000, false, false}, {100000, true, false}, {1000000, false, false},
    };
    for (const DepthCase& c : cases) {
        rapidjson::Document doc;
        std::string error;
        const bool ok = JsonText::parse(nested(c.depth, c.objects), &doc, &error);
        EXPECT_EQ(ok, c.accepted) << c.depth << (c.objects ? " objects" : " arrays");
        if (!c.accepted) {
            // The 129th opening bracket is the one refused.
            const std::string at =
                "line 1, column " + std::to_string(c.objects ? 128 * 5 + 1 : 129);
            EXPECT_EQ(error,
                      at + ": nested deeper than 128 arrays and objects; the file is refused");
        }
    }
}

TEST(JsonTextTest, BracketsInsideStringsDoNotCount) {
    std::string brackets(1000, '[');
    const std::string text = "{\"a\":\"" + brackets + "\\\"" + brackets + "\",\"b\":[[1]]}";
    rapidjson::Document doc;
    std::string error;
    ASSERT_TRUE(JsonText::parse(text, &doc, &error)) << error;
    EXPECT_EQ(doc["a"].GetStringLength(), 2001u);
}

TEST(JsonTextTest, SyntaxErrorsNameTheLineAndColumn) {
    rapidjson::Document doc;
    std::string error;
    EXPECT_FALSE(JsonText::parse("{\n  \"a\": 1,\n  \"b\" 2\n}", &doc, &error));
    EXPECT_EQ(error.rfind("line 3, column 7: JSON syntax error: ", 0), 0u) << error;
    // An unclosed deep text is still parsed without recursion, and refused.
    EXPECT_FALSE(JsonText::parse(std::string(128, '['), &doc, &error));
    EXPECT_EQ(error.rfind("line 1, column 129: JSON syntax error", 0), 0u) << error;
}

TEST(JsonTextTest, Utf8IsCheckedOnlyWhenAsked) {
    const std::string text = "{\"a\":\"\xff\"}";
    rapidjson::Document doc;
    std::string error;
    EXPECT_TRUE(JsonText::parse(text, &doc, &error));
    EXPECT_FALSE(JsonText::parse(text, &doc, &error, true));
}

}  // namespace

namespace {

// Well-formed UTF-8 only: what the layouts are read with.
TEST(JsonTextTest, Utf8CheckAcceptsWellFormedTextAndNamesThePlaceOfTheFirstBadByte) {
    struct Case {
        const char* bytes;
        bool ok;
    };
    const Case cases[] = {
        {"\xc3\xa9", true},           // é
        {"\xe2\x82\xac", true},       // €
        {"\xf0\x9f\x98\x80", true},   // an emoji, four bytes
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF, the last one
        {"\xc0\xaf", false},          // overlong '/'
        {"\xe0\x80\xaf", false},      // overlong, three bytes
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // a lone continuation byte
        {"\xe2\x82", false},          // cut short by the closing quote
    };
    for (const Case& c : cases) {
        const std::string text = std::string("{\n  \"a\": \"x") + c.bytes + "\"\n}";
        rapidjson::Document doc;
        std::string error;
        EXPECT_EQ(JsonText::parse(text, &doc, &error, true), c.ok) << c.bytes;
        if (c.ok) {
            EXPECT_EQ(doc["a"].GetString(), std::string("x") + c.bytes);
        } else {
            EXPECT_EQ(error.rfind("line 2, column 10: JSON syntax error: ", 0), 0u) << error;
        }
    }
}

}  // namespace
