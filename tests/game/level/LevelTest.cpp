/*
 * Checks Level by itself: reading its JSON members, its goals and reset, and the colours and
 * pieces it deals. The parsing tests build a level from text through ParsedLevel and look at the
 * decoded fields. The dealing tests seed Math first, because the draws come from that shared
 * generator, and then compare counted shares with the expected odds.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <rapidjson/document.h>

#include "game/level/Level.h"
#include "game/level/Math.h"
#include "tests/game/level/LevelText.h"

using leveltext::grid;
using leveltext::targets;

namespace {

// Parses `text` and builds level 5 from it; the document is kept with the level because
// the tests look at both.
struct ParsedLevel {
    // EXPECT does not stop the constructor, so init() runs even after a parse error; the failure
    // is still recorded with the text.
    explicit ParsedLevel(const std::string& text) {
        doc.Parse(text.c_str());
        EXPECT_FALSE(doc.HasParseError()) << text;
        ok = level.init(5, doc);
    }
    rapidjson::Document doc;
    Level level;
    bool ok = false;
};

}  // namespace

TEST(LevelTest, ReadsMembersAndDecodesCells) {
    // The members are in no special order and one is unknown, so reading must go by name and skip
    // what it does not use.
    std::string text = R"({"Width":4,"movecount":20,"Height":5,"color":21,"mLevelCandySource":152,)"
                       R"("scores":[100,200,300,400],"targets":)" +
                       targets({{2, 15}, {152, 3}}) + R"(,"cells":)" + grid({{0, 1, 3}, {4034}}) +
                       R"(,"candies":)" + grid({{5, 0, 2}, {113002}}) + ",\"unused\":[1,2]}";
    ParsedLevel p(text);
    const Level& l = p.level;
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(l.mLevelNumber, 5);
    EXPECT_EQ(l.mHeight, 5);
    EXPECT_EQ(l.mWidth, 4);
    EXPECT_EQ(l.mMoveCount, 20);
    EXPECT_EQ(l.mMovesLeft, 20);
    EXPECT_EQ(l.mColorMask, 21);
    EXPECT_EQ(l.mLevelCandySource, 152);
    EXPECT_EQ(l.mScores[0], 100);
    EXPECT_EQ(l.mScores[2], 300);
    EXPECT_EQ(l.mStars, 0);
    EXPECT_FALSE(l.mFailed);
    ASSERT_EQ(l.mTargetCount, 2);
    EXPECT_EQ(l.mTargets[1].kind, 152);
    EXPECT_EQ(l.mTargets[1].count, 3);
    // mTargetsLeft starts as a copy of the goals and is what play counts down, while mTargets
    // keeps the original numbers.
    EXPECT_EQ(l.mTargetsLeft[0].count, 15);

    EXPECT_EQ(l.mCells[0][0].mCandyType, 5);
    EXPECT_TRUE(l.mCells[0][1].mIsVoid);
    EXPECT_TRUE(l.mCells[0][2].mDropEntryMark);
    EXPECT_EQ(l.mCells[0][2].mCandyType, 2);
    // The single cell value 4034 gives both portal numbers, 4 in and 3 out.
    EXPECT_EQ(l.mCells[1][0].mPortalIn, 4);
    EXPECT_EQ(l.mCells[1][0].mPortalOut, 3);
    // One candy number, 113002, yields the lock, the single paper layer and the parameter 1.
    EXPECT_TRUE(l.mCells[1][0].mIsLocked);
    EXPECT_EQ(l.mCells[1][0].mPaperLayers, 1);
    EXPECT_EQ(l.mCells[1][0].mCandyParam, 1);
    // Rows and columns outside Height x Width are decoded too.
    EXPECT_EQ(l.mCells[9][8].mRow, 9);
    EXPECT_EQ(l.mCells[9][8].mCol, 8);
    EXPECT_FALSE(l.mCells[9][8].mIsVoid);
}

TEST(LevelTest, GoalsWithoutCountAreDroppedAndTheRestMoveUp) {
    // The first and third entries have no usable count and go. The fifth has a count of 9 and two
    // slots are free, yet it is not kept: just the first four entries are considered. The fourth
    // also has its members swapped, which must not matter.
    std::string text = R"({"targets":[{"target":3,"count":0},{"target":4,"count":6},)"
                       R"({"target":5},{"count":2,"target":119},{"target":1,"count":9}]})";
    ParsedLevel p(text);
    const Level& l = p.level;
    ASSERT_EQ(l.mTargetCount, 2);
    EXPECT_EQ(l.mTargets[0].kind, 4);
    EXPECT_EQ(l.mTargets[0].count, 6);
    EXPECT_EQ(l.mTargets[1].kind, 119);
    EXPECT_EQ(l.mTargets[1].count, 2);
    EXPECT_FALSE(l.isSuccess());
}

TEST(LevelTest, NoGoalsIsSuccessFromTheStart) {
    // A negative count is dropped like a zero one, so no goal is left and there is nothing to wait
    // for.
    ParsedLevel p(R"({"targets":)" + targets({{1, 0}, {2, 0}, {3, -4}, {4, 0}}) + "}");
    EXPECT_EQ(p.level.mTargetCount, 0);
    EXPECT_TRUE(p.level.isSuccess());
}

TEST(LevelTest, SuccessWhenEveryGoalIsAtOrBelowZero) {
    ParsedLevel p(R"({"targets":)" + targets({{1, 2}, {2, 1}}) + "}");
    Level& l = p.level;
    l.mTargetsLeft[0].count = 0;
    // One finished goal out of two is not enough.
    EXPECT_FALSE(l.isSuccess());
    l.mTargetsLeft[1].count = -1;  // two pieces arrived for the last one
    EXPECT_TRUE(l.isSuccess());
}

TEST(LevelTest, ResetStartsANewPlay) {
    ParsedLevel p(leveltext::level());
    Level& l = p.level;
    // Spoils the state the way a lost game would, including a goal that went below zero.
    l.mMovesLeft = 2;
    l.mFailed = true;
    l.mTargetsLeft[0].count = -3;
    l.mStars = 2;
    l.reset();
    EXPECT_EQ(l.mMovesLeft, 12);
    EXPECT_FALSE(l.mFailed);
    // Back to 10 from mTargets, which play leaves alone.
    EXPECT_EQ(l.mTargetsLeft[0].count, 10);
    EXPECT_EQ(l.mTargetsLeft[0].kind, 1);
}

TEST(LevelTest, MissingAndMistypedMembersReadAsZero) {
    // Wrong types everywhere must not trip the JSON library's asserts.
    const char* texts[] = {
        "{}",
        "[]",
        "7",
        R"({"Height":"5","Width":2.5,"movecount":null,"color":[1],"cells":{"a":1},)"
        R"("candies":[[1,2],"x",[true]],"scores":"high","targets":[1,"two",[3]]})",
        R"({"Height":12345678901,"cells":[[1,2,3,4,5,6,7,8,9,10,11]],"scores":[1]})",
    };
    for (const char* text : texts) {
        ParsedLevel p(text);
        const Level& l = p.level;
        // Even a top-level array or number is accepted by init(): it gives an empty level, not a
        // failure.
        EXPECT_TRUE(p.ok) << text;
        EXPECT_EQ(l.mWidth, 0) << text;
        EXPECT_EQ(l.mMoveCount, 0) << text;
        EXPECT_EQ(l.mColorMask, 0) << text;
        EXPECT_EQ(l.mTargetCount, 0) << text;
        EXPECT_EQ(l.mScores[1], 0) << text;
        EXPECT_EQ(l.mCells[5][5].mCandyType, 0) << text;
    }
    // The last text. Its first row has eleven numbers for nine columns, so the extra ones must not
    // be written past the row.
    ParsedLevel big(texts[4]);
    EXPECT_EQ(big.level.mHeight, 0) << "a number beyond 32 bits is not read";
    // The first cell value is 1, which marks a void cell, so the row was read despite its length.
    EXPECT_TRUE(big.level.mCells[0][0].mIsVoid);
    EXPECT_EQ(big.level.mScores[0], 1);

    // The text with wrong types throughout. Its first candy row is sound and is still read; the
    // second is a string and counts as zeros.
    ParsedLevel mixed(texts[3]);
    EXPECT_EQ(mixed.level.mCells[0][1].mCandyType, 2);
    EXPECT_EQ(mixed.level.mCells[1][0].mCandyType, 0);
}

TEST(LevelTest, NewColoursHonourTheMask) {
    // 5 is 1 + 4, the bits of colours 1 and 3.
    ParsedLevel p(R"({"color":5})");
    Math::seed(17);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        ++seen[p.level.generateNewColor()];
    }
    ASSERT_EQ(seen.size(), 2u);
    // About 1500 of each are expected from 3000 draws, with a spread of roughly 27, so 1300 leaves
    // ample room for chance.
    EXPECT_GT(seen[1], 1300);
    EXPECT_GT(seen[3], 1300);
}

TEST(LevelTest, MaskWithoutColourBitsStillGivesColours) {
    // Would loop forever if the mask were taken as it is.
    for (int mask : {0, 64, 128 + 256}) {
        ParsedLevel p(R"({"color":)" + std::to_string(mask) + "}");
        Math::seed(3);
        std::map<int, int> seen;
        for (int i = 0; i < 600; ++i) {
            ++seen[p.level.generateNewColor()];
        }
        EXPECT_EQ(seen.size(), 6u) << mask;
        EXPECT_EQ(seen.begin()->first, 1);
        EXPECT_EQ(seen.rbegin()->first, 6);
    }
}

namespace {

// Share of each kind over `draws` drop candies from source `source` with all colours.
std::map<int, double> dropShares(int source, int mask, int draws) {
    ParsedLevel p(R"({"color":)" + std::to_string(mask) + R"(,"mLevelCandySource":)" +
                  std::to_string(source) + "}");
    // A fixed seed makes the shares the same on each run, so the tolerances cannot fail now and
    // then.
    Math::seed(20240601);
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) {
        // A kind that never falls gets no entry, so its share is absent and not zero.
        ++counts[p.level.generateNewDropCandy()];
    }
    std::map<int, double> shares;
    for (auto [kind, n] : counts) {
        shares[kind] = static_cast<double>(n) / draws;
    }
    return shares;
}

// Both bounds are included, so 101 to 106 covers six kinds.
double shareOf(const std::map<int, double>& shares, int lo, int hi) {
    double sum = 0;
    for (auto [kind, share] : shares) {
        if (kind >= lo && kind <= hi) {
            sum += share;
        }
    }
    return sum;
}

}  // namespace

TEST(LevelTest, DropCandyFrequencies) {
    const int draws = 84000;
    // With 84000 draws the spread of a share is below 0.002, so 0.01 is over five times that.
    const double tolerance = 0.01;

    for (int source : {0, 199}) {
        auto plain = dropShares(source, 63, draws);
        EXPECT_DOUBLE_EQ(shareOf(plain, 1, 6), 1.0) << source;
    }

    auto jewels = dropShares(101, 63, draws);
    // A quarter of the drops are jewels of a dealt colour. Of the other three quarters, one in
    // seven is the source kind itself: 3/4 x 1/7 = 3/28. The rest, 3/4 x 6/7 = 18/28, are plain
    // colours.
    EXPECT_NEAR(shareOf(jewels, 101, 106), 1.0 / 4 + 3.0 / 28, tolerance);
    // Jewel 101 comes both ways: a sixth of the quarter, 1/24, plus the 3/28 that fall as the
    // source, about 0.149 in all.
    EXPECT_NEAR(jewels[101], 1.0 / 24 + 3.0 / 28, tolerance);
    EXPECT_NEAR(jewels[104], 1.0 / 24, tolerance);
    EXPECT_NEAR(shareOf(jewels, 1, 6), 18.0 / 28, tolerance);

    auto bombs = dropShares(81, 63, draws);
    EXPECT_NEAR(shareOf(bombs, 81, 86), 1.0 / 7, tolerance);
    EXPECT_NEAR(shareOf(bombs, 1, 6), 6.0 / 7, tolerance);

    auto mushrooms = dropShares(151, 63, draws);
    // The source number is not what falls here: 151 gives kinds 61 to 66, and 153 below gives 111
    // to 116.
    EXPECT_NEAR(shareOf(mushrooms, 61, 66), 1.0 / 7, tolerance);

    auto hats = dropShares(153, 63, draws);
    EXPECT_NEAR(shareOf(hats, 111, 116), 1.0 / 7, tolerance);

    auto gifts = dropShares(152, 63, draws);
    EXPECT_NEAR(gifts[152], 1.0 / 7, tolerance);
    // The tight tolerance allows for rounding alone, so no other kind may have fallen.
    EXPECT_NEAR(shareOf(gifts, 1, 6) + gifts[152], 1.0, 1e-12);
}

TEST(LevelTest, DropCandiesUseOnlyAllowedColours) {
    // Colours 2 and 6 only: every coloured drop is of those colours, except the source
    // kind itself, which falls as it is (the colour-1 jewel 101 here).
    auto shares = dropShares(101, 2 + 32, 28000);
    for (auto [kind, share] : shares) {
        // The last digit of a coloured kind is its colour, as in 106 for colour 6.
        EXPECT_TRUE(kind % 10 == 2 || kind % 10 == 6 || kind == 101) << kind;
    }
    // Colour 1 is not dealt, so 101 has just its 3/28 as the source. The quarter is shared by two
    // colours instead of six, which gives 1/8 for jewel 106.
    EXPECT_NEAR(shares[101], 3.0 / 28, 0.01);
    EXPECT_NEAR(shares[106], 1.0 / 8, 0.01);
    auto hats = dropShares(153, 2 + 32, 20000);
    for (auto [kind, share] : hats) {
        EXPECT_TRUE(kind % 10 == 2 || kind % 10 == 6) << kind;
    }
}
