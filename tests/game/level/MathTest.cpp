/*
 * Checks the random helpers of Math, its sine and cosine in degrees, and the rotation towards a
 * point. The random helpers draw from one shared sequence, so each test seeds it first. Where the
 * exact result matters, a separate RandSequence with the same seed predicts the draws without
 * using up any of the shared ones.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

#include "game/level/Math.h"
#include "game/level/RandSequence.h"

namespace {

// The first value the generator gives after seeding with `seed`.
int firstDraw(unsigned seed) {
    return RandSequence(seed).next();
}

}  // namespace

TEST(MathTest, RandomIntRange) {
    Math::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is left out, so 3 to 8 gives five values.
        int v = Math::random(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(Math::random(1), 0);
    }
}

TEST(MathTest, EmptyRangesDoNotDraw) {
    // Taken from a sequence of its own, so the shared one still has its first draw to give.
    const int expected = firstDraw(99);
    Math::seed(99);
    EXPECT_EQ(Math::random(0), 0);
    EXPECT_EQ(Math::random(-4), 0);
    EXPECT_EQ(Math::random(5, 5), 5);
    EXPECT_EQ(Math::random(9, 2), 9);
    // If an empty range had used a draw, this would be the second value of seed 99 and not the
    // first.
    EXPECT_EQ(Math::sequence().next(), expected) << "one of the calls above consumed a draw";
}

TEST(MathTest, RandomFollowsTheDrawParity) {
    RandSequence draws(5);
    int a = draws.next(), b = draws.next(), c = draws.next();
    Math::seed(5);
    // An even draw gives 1 and an odd one 0; three in a row also show that each call uses one
    // draw.
    EXPECT_EQ(Math::random(), a % 2 == 0 ? 1 : 0);
    EXPECT_EQ(Math::random(), b % 2 == 0 ? 1 : 0);
    EXPECT_EQ(Math::random(), c % 2 == 0 ? 1 : 0);
}

TEST(MathTest, RandomIntIsOffsetPlusDrawModuloSpan) {
    int draw = RandSequence(11).next();
    Math::seed(11);
    // The span is 30 - (-10) = 40.
    EXPECT_EQ(Math::random(-10, 30), -10 + draw % 40);
}

TEST(MathTest, WidestIntRangeDoesNotOverflow) {
    Math::seed(3);
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which does not fit a 32-bit int and has to be worked out in a
        // wider or unsigned type.
        int v = Math::random(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(MathTest, RandomFloatReachesBothEnds) {
    Math::seed(1);
    bool low = false;
    bool high = false;
    // 4096 outcomes; a few hundred thousand draws see both ends with near certainty.
    for (int i = 0; i < 400000 && !(low && high); ++i) {
        float v = Math::random(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        // Unlike the integer form, the float form can return its upper bound.
        ASSERT_LE(v, 1.0f);
        low = low || v == 0.0f;
        high = high || v == 1.0f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    Math::seed(2);
    float v = Math::random(-2.0f, 2.0f);
    EXPECT_GE(v, -2.0f);
    EXPECT_LE(v, 2.0f);
}

TEST(MathTest, SameSeedSameSequence) {
    Math::seed(1234);
    int a[5];
    for (int& v : a) {
        v = Math::random(1000);
    }
    Math::seed(1234);
    for (int v : a) {
        EXPECT_EQ(Math::random(1000), v);
    }
}

TEST(MathTest, DegreeSineAndCosine) {
    EXPECT_NEAR(Math::sin_d(30), 0.5f, 1e-6);
    EXPECT_NEAR(Math::sin_d(90), 1.0f, 1e-6);
    EXPECT_NEAR(Math::cos_d(60), 0.5f, 1e-6);
    EXPECT_NEAR(Math::cos_d(180), -1.0f, 1e-6);
    EXPECT_NEAR(Math::sin_d(-90), -1.0f, 1e-6);
}

struct RotationCase {
    engine::Vec2 from;
    engine::Vec2 to;
    float degrees;
};

TEST(MathTest, RotationTowardsAPoint) {
    // Angles are clockwise from straight up: right is 90, left is -90. The last case points down
    // and left, (-10, -10), and gives -135 rather than 225.
    const RotationCase cases[] = {
        {{0, 0}, {0, 10}, 0},        {{0, 0}, {10, 0}, 90},  {{0, 0}, {0, -10}, 180},
        {{0, 0}, {-10, 0}, -90},     {{0, 0}, {10, 10}, 45}, {{5, 5}, {5, 9}, 0},
        {{100, 50}, {90, 40}, -135},
    };
    for (const RotationCase& c : cases) {
        EXPECT_NEAR(Math::getRotation(c.from, c.to), c.degrees, 1e-4)
            << c.to.x - c.from.x << ", " << c.to.y - c.from.y;
    }
}
