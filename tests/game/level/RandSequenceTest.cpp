#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/level/RandSequence.h"

namespace {

std::vector<int> draws(unsigned seed, int count) {
    RandSequence sequence(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(sequence.next());
    }
    return out;
}

}  // namespace

// The values a desktop build dealt before the sequence was written out: boards recorded on
// the desktop must come out the same in the browser.
TEST(RandSequenceTest, SeedOneGivesTheDesktopSequence) {
    EXPECT_EQ(draws(1, 5),
              (std::vector<int>{1804289383, 846930886, 1681692777, 1714636915, 1957747793}));
}

TEST(RandSequenceTest, SeedZeroActsAsSeedOne) {
    EXPECT_EQ(draws(0, 40), draws(1, 40));
}

TEST(RandSequenceTest, ReseedRestartsTheSequence) {
    RandSequence sequence(42);
    const int first = sequence.next();
    for (int i = 0; i < 100; ++i) {
        sequence.next();
    }
    sequence.reseed(42);
    EXPECT_EQ(sequence.next(), first);
    EXPECT_NE(draws(42, 3), draws(43, 3));
}

#if defined(__GLIBC__)
// Where the C library is glibc, its rand() is the reference: same seeds, same long runs.
TEST(RandSequenceTest, MatchesGlibcRandOverLongRuns) {
    for (unsigned seed : {1u, 2u, 5u, 9u, 12345u, 4294967295u}) {
        std::srand(seed);
        RandSequence sequence(seed);
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(sequence.next(), std::rand()) << "seed " << seed << ", draw " << i;
        }
    }
}
#endif
