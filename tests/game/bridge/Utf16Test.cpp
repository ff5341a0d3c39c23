/*
 * Feeds utf8ToUtf16 a table of sound and broken byte sequences and compares the exact UTF-16
 * units.
 */
#include "game/bridge/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf16Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16Test, WellFormedTextAndEveryKindOfBrokenSequence) {
    // Code points above U+FFFF become two units: U+1F381 less 0x10000 is 0xF381, whose upper ten
    // bits give 0xD83C and lower ten 0xDF81. In broken input each bad byte yields its own U+FFFD,
    // and decoding resumes at the next byte, so a good character after a cut one survives.
    const Utf16Case cases[] = {
        {"ascii", "Gold 50", u"Gold 50"},
        {"two bytes", "\xC3\x9C", {0x00DC}},
        {"three bytes", "\xE9\x87\x91", {0x91D1}},
        {"four bytes make a surrogate pair", "\xF0\x9F\x8E\x81", {0xD83C, 0xDF81}},
        {"highest code point", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
        {"zero byte kept", std::string("a\0b", 3), {u'a', 0, u'b'}},
        {"stray continuation", "\x80x", {0xFFFD, u'x'}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"overlong three bytes", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"encoded surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"cut off at the end", "x\xF0\x9F", {u'x', 0xFFFD, 0xFFFD}},
        {"cut off by another lead", "\xE9\x87\xC3\x9C", {0xFFFD, 0xFFFD, 0x00DC}},
        {"invalid lead", "\xFF", {0xFFFD}},
    };
    for (const Utf16Case& c : cases) {
        EXPECT_EQ(bridge::utf8ToUtf16(c.utf8), c.utf16) << c.name;
    }
}

}  // namespace
