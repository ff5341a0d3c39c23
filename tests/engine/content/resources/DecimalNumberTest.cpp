// The number reader of the plist parsers: what it takes, where it stops, what it refuses,
// and that it reads exactly what the standard library's correctly rounded parse reads.
#include "engine/resources/DecimalNumber.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

// Ties, the ends of each range, and numbers too long for the quick path. `ok` false: the
// number must be refused (out of range, or below the smallest normal number and inexact).
struct Rounded {
    const char* text;
    bool ok;
    double value;
};

TEST(DecimalNumber, ReadsEachDoubleToTheNearestValueTiesToEven) {
    const Rounded cases[] = {
        {"0.1", true, 0x1.999999999999ap-4},
        {"9007199254740993", true, 0x1p53},                // halfway: down to the even neighbour
        {"9007199254740995", true, 0x1.0000000000002p53},  // halfway: up to the even one
        {"9007199254740993.0000000000000001", true, 0x1.0000000000001p53},
        {"123456789012345678901234567890", true, 0x1.8ee90ff6c373ep96},
        {"1e23", true, 0x1.52d02c7e14af6p76},
        {"-7.3177701707893310e+15", true, -0x1.9ff792393edd3p52},
        {"1.7976931348623157e308", true, 0x1.fffffffffffffp1023},
        {"1.7976931348623158e308", true, 0x1.fffffffffffffp1023},
        {"1.7976931348623159e308", false, 0},
        {"2.2250738585072014e-308", true, 0x1p-1022},
        {"2.2250738585072011e-308", false, 0},
        {"4.9406564584124654e-324", false, 0},
        {"1e-400", false, 0},
        {"0e-400", true, 0.0},
        {"0.000e999999", true, 0.0},
        {"1e999999999999", false, 0},
    };
    for (const Rounded& c : cases) {
        const char* last = c.text + std::strlen(c.text);
        double value = 99;
        const char* end = DecimalNumber::parse(c.text, last, &value);
        if (!c.ok) {
            EXPECT_EQ(end, nullptr) << c.text;
            continue;
        }
        EXPECT_EQ(end, last) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(DecimalNumber, ReadsEachFloatToTheNearestValueTiesToEven) {
    const Rounded cases[] = {
        {"0.1", true, 0x1.99999ap-4},
        {"16777217", true, 0x1p24},
        {"16777219", true, 0x1.000004p24},
        // Just above halfway between 1 and the next float; read first as a double it
        // would be exactly halfway and round down.
        {"1.000000059604644775390625001", true, 0x1.000002p0},
        {"1.000000059604644775390625", true, 1.0},
        {"3.4028235e38", true, 0x1.fffffep127},
        {"3.4028236e38", false, 0},
        {"1.17549435e-38", true, 0x1p-126},  // rounds up to the smallest normal float
        {"1e-40", false, 0},
        {"1.40129846432481707092372958328991613128026194187651577175706828388979108268586060148"
         "663818836212158203125e-45",
         true, 0x1p-149},  // the smallest float, exactly
        {"-12.5e-1", true, -1.25},
    };
    for (const Rounded& c : cases) {
        const char* last = c.text + std::strlen(c.text);
        float value = 99;
        const char* end = DecimalNumber::parse(c.text, last, &value);
        if (!c.ok) {
            EXPECT_EQ(end, nullptr) << c.text;
            continue;
        }
        EXPECT_EQ(end, last) << c.text;
        EXPECT_EQ(value, static_cast<float>(c.value)) << c.text;
    }
}

// Random numbers of every shape, and the decimal midpoints between neighbouring doubles and
// floats nudged by one in the last digit: the reader must give what the C library's
// correctly rounded strtod and strtof give, and refuse where they report a range error.
TEST(DecimalNumber, AgreesWithTheCLibraryOnManyNumbers) {
    std::mt19937_64 random(20261224);
    std::vector<std::string> texts;
    char buffer[160];
    for (int i = 0; i < 4000; ++i) {
        std::string digits;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int k = 0; k < count; ++k) {
            digits += static_cast<char>('0' + random() % 10);
        }
        const int point = static_cast<int>(random() % (count + 1));
        std::string text =
            (random() % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        const int exponent = static_cast<int>(random() % 700) - 350;
        texts.push_back(text + "e" + std::to_string(exponent));
        texts.push_back(text + "e" + std::to_string(exponent / 9));
    }
    for (int i = 0; i < 2000; ++i) {
        const double x = std::ldexp(static_cast<double>(random() >> 11),
                                    static_cast<int>(random() % 2000) - 1050);
        const long double midpoint =
            (static_cast<long double>(x) + std::nextafter(x, HUGE_VAL)) / 2;
        std::snprintf(buffer, sizeof buffer, "%.60Le", midpoint);
        texts.push_back(buffer);
        const float f =
            std::ldexp(static_cast<float>(random() >> 40), static_cast<int>(random() % 250) - 150);
        const double halfway = (static_cast<double>(f) + std::nextafter(f, HUGE_VALF)) / 2;
        std::snprintf(buffer, sizeof buffer, "%.60e", halfway);
        texts.push_back(buffer);
    }
    // One step either side of each midpoint in the last written digit.
    const size_t midpoints = texts.size();
    for (size_t i = midpoints - 4000; i < midpoints; ++i) {
        std::string up = texts[i];
        const size_t e = up.find('e');
        up[e - 1] = up[e - 1] == '9' ? '8' : static_cast<char>(up[e - 1] + 1);
        texts.push_back(up);
    }
    int compared = 0;
    for (const std::string& text : texts) {
        const char* first = text.c_str();
        const char* last = first + text.size();
        errno = 0;
        const double expected = std::strtod(first, nullptr);
        const bool doubleOk = errno != ERANGE;
        errno = 0;
        const float expectedF = std::strtof(first, nullptr);
        const bool floatOk = errno != ERANGE;
        double value = 0;
        float valueF = 0;
        const char* end = DecimalNumber::parse(first, last, &value);
        const char* endF = DecimalNumber::parse(first, last, &valueF);
        if (doubleOk) {
            ASSERT_EQ(end, last) << text;
            ASSERT_EQ(value, expected) << text;
        } else {
            ASSERT_EQ(end, nullptr) << text;
        }
        if (floatOk) {
            ASSERT_EQ(endF, last) << text;
            ASSERT_EQ(valueF, expectedF) << text;
        } else {
            ASSERT_EQ(endF, nullptr) << text;
        }
        compared += doubleOk + floatOk;
    }
    // Most of them lie in range, so the values themselves were compared.
    EXPECT_GT(compared, static_cast<int>(texts.size()));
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
