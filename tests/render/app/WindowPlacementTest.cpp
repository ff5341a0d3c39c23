/*
 * Checks the text form of a window's position and size: format() and parse() must agree, and
 * parse() must refuse damaged text with a reason.
 */
#include "apps/common/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// The negative x is deliberate: a window may lie partly off the screen's left edge.
TEST(WindowPlacement, WhatIsWrittenReadsBack) {
    WindowPlacement p{-40, 25, 480, 854};
    WindowPlacement back;
    std::string error;
    ASSERT_TRUE(WindowPlacement::parse(p.format(), &back, &error)) << error;
    EXPECT_EQ(back.x, -40);
    EXPECT_EQ(back.y, 25);
    EXPECT_EQ(back.width, 480);
    EXPECT_EQ(back.height, 854);
}

TEST(WindowPlacement, DamagedFilesAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Too few numbers, trailing text, too many numbers, then values just past a limit: 119 and
    // 16385 for a size of 120 to 16384.
    const Case cases[] = {
        {"", "needs four numbers"},
        {"10 20 480", "needs four numbers"},
        {"10 20 480 85x", "'85x' is not a whole number"},
        {"10 20 480 854 7", "unexpected '7'"},
        {"10 20 119 854", "the size must be 120 to 16384"},
        {"10 20 480 16385", "the size must be 120 to 16384"},
        {"100001 20 480 854", "far outside"},
    };
    for (const Case& c : cases) {
        WindowPlacement p;
        std::string error;
        EXPECT_FALSE(WindowPlacement::parse(c.text, &p, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
    WindowPlacement edge;
    std::string error;
    // Both size limits are themselves allowed.
    EXPECT_TRUE(WindowPlacement::parse("0 0 120 16384", &edge, &error)) << error;
}

}  // namespace
