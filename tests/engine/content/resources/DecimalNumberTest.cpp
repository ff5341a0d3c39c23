// The number reader of the plist parsers: what it takes, where it stops, what it refuses,
// and that it reads exactly what the standard library's correctly rounded parse reads.
#include "engine/resources/DecimalNumber.h"

#include <charconv>
#include <clocale>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::DecimalNumber;

struct Case {
    const char* text;
    long used;  // characters read, or -1 when there is no number
    double value;
};

TEST(DecimalNumber, ReadsTheLongestNumberAtTheStart) {
    const Case cases[] = {
        {"0", 1, 0.0},     {"-12.5", 5, -12.5}, {".5", 2, 0.5},   {"5.", 2, 5.0},
        {"3e-2", 4, 0.03}, {"1E3", 3, 1000.0},  {"2e", 1, 2.0},   {"2e+", 1, 2.0},
        {"7,8", 1, 7.0},   {"0x10", 1, 0.0},    {"1.5}", 3, 1.5}, {"-0", 2, -0.0},
        {"", -1, 0},       {".", -1, 0},        {"-", -1, 0},     {"+1", -1, 0},
        {" 1", -1, 0},     {"e5", -1, 0},       {"inf", -1, 0},   {"nan", -1, 0},
        {"1e400", -1, 0},  {"-1e400", -1, 0},
    };
    for (const Case& c : cases) {
        const char* first = c.text;
        const char* last = c.text + std::strlen(c.text);
        double value = 99;
        const char* end = DecimalNumber::parse(first, last, &value);
        if (c.used < 0) {
            EXPECT_EQ(end, nullptr) << "'" << c.text << "'";
            EXPECT_EQ(value, 99) << "'" << c.text << "' must not change the result";
        } else {
            ASSERT_NE(end, nullptr) << "'" << c.text << "'";
            EXPECT_EQ(end - first, c.used) << "'" << c.text << "'";
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(DecimalNumber, NeverReadsPastTheEnd) {
    const std::string text = "12.75e3";
    double value = 0;
    // Only "12.7" is in the range; the rest of the buffer must not count.
    EXPECT_EQ(DecimalNumber::parse(text.data(), text.data() + 4, &value), text.data() + 4);
    EXPECT_EQ(value, 12.7);
}

TEST(DecimalNumber, MatchesTheCorrectlyRoundedParse) {
    const char* texts[] = {"0.1",
                           "0.3",
                           "2.675",
                           "123456789.123456789",
                           "1e-300",
                           "3.4028235e38",
                           "-0.000001",
                           "9007199254740993",
                           "0.30000000000000004"};
    for (const char* text : texts) {
        const char* last = text + std::strlen(text);
        double expected = 0;
        double actual = 0;
        ASSERT_EQ(std::from_chars(text, last, expected).ec, std::errc()) << text;
        ASSERT_EQ(DecimalNumber::parse(text, last, &actual), last) << text;
        EXPECT_EQ(actual, expected) << text;
        float expectedF = 0;
        float actualF = 0;
        if (std::from_chars(text, last, expectedF).ec == std::errc()) {
            ASSERT_EQ(DecimalNumber::parse(text, last, &actualF), last) << text;
            EXPECT_EQ(actualF, expectedF) << text;
        }
    }
}

TEST(DecimalNumber, AFloatOutOfItsRangeIsRefused) {
    const char* text = "1e39";
    float value = 0;
    EXPECT_EQ(DecimalNumber::parse(text, text + 4, &value), nullptr);
    double wide = 0;
    EXPECT_EQ(DecimalNumber::parse(text, text + 4, &wide), text + 4);
}

TEST(DecimalNumber, AnOverlongNumberIsRefused) {
    const std::string digits(DecimalNumber::kMaxLength + 1, '1');
    double value = 0;
    EXPECT_EQ(DecimalNumber::parse(digits.data(), digits.data() + digits.size(), &value), nullptr);
    EXPECT_NE(
        DecimalNumber::parse(digits.data(), digits.data() + DecimalNumber::kMaxLength, &value),
        nullptr);
}

TEST(DecimalNumber, AssetNumbersReadTheSameUnderACommaLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    bool found = false;
    for (const char* name : names) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            found = true;
            break;
        }
    }
    if (!found) {
        GTEST_SKIP() << "no locale with a decimal comma is installed here";
    }
    const char* text = "-12.25";
    double value = 0;
    const char* end = DecimalNumber::parse(text, text + 6, &value);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(end, text + 6);
    EXPECT_EQ(value, -12.25);
}

}  // namespace
