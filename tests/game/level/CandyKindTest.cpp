/*
 * Pins down the number scheme for pieces and goals with plain gtest cases that need no scene. The
 * first group checks the arithmetic and predicates of CandyKind, ending with the rule that decides
 * whether a piece counts for a goal. The second reads the name tables looked up by the same
 * numbers, and the last case covers the board animation names. Most kinds are written as bare
 * integers, so a renumbering shows up here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "game/level/BoardAnimationType.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/CandyKind.h"
#include "game/level/CandyTables.h"

// The last decimal digit is the colour and the rest the family: 36 is family 3 with colour 6, and
// a jewel of colour 4 is 10 * 10 + 4 = 104. The digit is not limited to the six colours; a rocket
// gives 7.
TEST(CandyKindTest, ColourAndFamilyArithmetic) {
    EXPECT_EQ(CandyKind::getColor(36), 6);
    EXPECT_EQ(CandyKind::getColor(101), 1);
    EXPECT_EQ(CandyKind::getColor(CandyRocketH), 7);
    EXPECT_EQ(CandyKind::getFamily(15), 1);
    EXPECT_EQ(CandyKind::getFamily(106), 10);
    EXPECT_EQ(CandyKind::makeKind(CandyJewel, 4), 104);
    EXPECT_EQ(CandyKind::makeKind(CandyRubic, CandyKind::getColor(33)), 53);
}

TEST(CandyKindTest, FamiliesThatMatchByColour) {
    std::set<int> matching;
    // Runs from below zero to beyond the highest named kind, so a loose bound at either end would
    // put extra kinds in the set.
    for (int kind = -5; kind < 260; ++kind) {
        if (CandyKind::isColorMatching(kind)) {
            matching.insert(kind);
        }
    }
    std::set<int> expected;
    // The first block is one unbroken range, so numbers between its families, such as 7 or 20,
    // match as well. From 80 and 100 only colours 1 to 6 do.
    for (int kind = 1; kind <= 46; ++kind) {
        expected.insert(kind);
    }
    for (int c = 1; c <= 6; ++c) {
        expected.insert(80 + c);
        expected.insert(100 + c);
    }
    EXPECT_EQ(matching, expected);
}

TEST(CandyKindTest, SpecialsAndRockets) {
    std::set<int> specials;
    std::set<int> rockets;
    for (int kind = 0; kind < 260; ++kind) {
        if (CandyKind::isSpecial(kind)) {
            specials.insert(kind);
        }
        if (CandyKind::isRocket(kind)) {
            rockets.insert(kind);
        }
    }
    // After the six rubics come the two rockets and the bomb; 119 is special but no rocket.
    EXPECT_EQ(specials, (std::set<int>{51, 52, 53, 54, 55, 56, 117, 118, 119}));
    EXPECT_EQ(rockets, (std::set<int>{117, 118}));
}

TEST(CandyKindTest, ColourMaskBits) {
    // 5 = bits 0 and 2: colours 1 and 3.
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(CandyKind::isColorAllowed(5, c), c == 1 || c == 3) << c;
    }
    EXPECT_TRUE(CandyKind::isColorAllowed(32, 6));
    // The mask has its low eight bits set, so colour 7 is refused for its range and not for a
    // missing bit.
    EXPECT_FALSE(CandyKind::isColorAllowed(0xFF, 0));
    EXPECT_FALSE(CandyKind::isColorAllowed(0xFF, 7));
}

struct CountCase {
    int piece;
    int target;
    bool counts;
};

TEST(CandyKindTest, GoalCountingRule) {
    // A colour goal takes colour pieces with the same last digit, as 16 for 26. A collective goal
    // such as 147 or 151 takes a whole family, and others, such as 155, take only their own kind.
    // Rows just outside a family, 110 for 153 or 150 for 151, catch a range that is one too wide.
    const CountCase cases[] = {
        {1, 1, true},                        // plain for plain
        {3, 1, false},                       // other colour
        {36, 6, true},                       // bomb-marked piece counts like a plain one
        {41, 1, true},                       // rubic-marked piece too
        {16, 26, true},                      // marks of any family match by colour
        {82, 2, true},                       // time bomb counts for its plain colour
        {2, 82, true},                       // and the other way round
        {101, 1, true},                      // a jewel is a colour piece
        {101, 102, false},                   // jewels of another colour
        {51, 1, false},                      // a rubic is not a colour piece
        {51, 51, true},    {51, 147, true},  // any rubic
        {56, 147, true},   {1, 147, false},
        {61, 151, true},  // any mushroom
        {66, 151, true},   {61, 61, true},
        {61, 62, false},   {150, 151, false},  // the doughnut is not a mushroom
        {71, 148, true},                       // any coloured chocolate
        {76, 148, true},   {122, 148, false},
        {135, 158, true},  // any chair
        {91, 158, true},   {96, 158, true},
        {135, 135, true},  {139, 139, true},
        {140, 140, true},  {139, 140, false},  // spider stages count only for their own kind
        {119, 119, true},  {119, 154, false},  // a bomb is not a rocket
        {117, 154, true},  {118, 154, true},
        {117, 118, false}, {145, 177, true},  // candle stages count for each other
        {176, 145, true},  {177, 176, true},
        {145, 146, false}, {111, 153, true},  // any hat
        {116, 153, true},  {110, 153, false},
        {155, 155, true},  {156, 156, true},
        {156, 155, false}, {152, 152, true},
        {0, 1, false},     {1, 0, false},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(CandyKind::countsForTarget(c.piece, c.target), c.counts)
            << "piece " << c.piece << " for goal " << c.target;
    }
}

// The names follow no simple formula: 26 ends in 3 but 34 in 5, so the last number is not just the
// family plus one. Some kinds name a picture and others a layout, and only the ending tells them
// apart.
TEST(CandyTablesTest, PieceImagesByKind) {
    EXPECT_STREQ(getCandySpriteName(0), "images/atlas3/transparent_candy_sprite.png");
    EXPECT_STREQ(getCandySpriteName(1), "images/plist/candy2/candy_1_1_1.png");
    EXPECT_STREQ(getCandySpriteName(26), "images/plist/candy2/candy_1_6_3.png");
    EXPECT_STREQ(getCandySpriteName(34), "images/plist/candy2/candy_1_4_5.png");
    EXPECT_STREQ(getCandySpriteName(45), "images/plist/candy2/candy_1_5_6.png");
    EXPECT_STREQ(getCandySpriteName(53), "Candy_Init_6_3.csb");
    EXPECT_STREQ(getCandySpriteName(116), "Candy_Init_32_6_0.csb");
    EXPECT_STREQ(getCandySpriteName(118), "efx_candy_init_rotorV.csb");
    EXPECT_STREQ(getCandySpriteName(130), "Candy_Init_11_4.csb");
    EXPECT_STREQ(getCandySpriteName(131), "images/plist/candy/candy_11_0_5.png");
    EXPECT_STREQ(getCandySpriteName(138), "Candy_Init_29_0_2.csb");
    EXPECT_STREQ(getCandySpriteName(177), "images/plist/candy/candy_36_0_2.png");
    EXPECT_STREQ(getCandySpriteName(204), "candy_Init_Mark_TopLevel.csb");
    // Gaps in the numbering yield null, as do indexes outside the table, so a result has to be
    // tested before it is used as a string.
    for (int kind : {7, 10, 47, 50, 57, 160, 170, 175, 178, 198, 200}) {
        EXPECT_EQ(getCandySpriteName(kind), nullptr) << kind;
    }
    EXPECT_EQ(getCandySpriteName(-1), nullptr);
    EXPECT_EQ(getCandySpriteName(kCandySpriteNameCount), nullptr);
}

// Goals have their own table: 53 is a layout as a piece but a still picture as a goal.
TEST(CandyTablesTest, GoalImagesByKind) {
    EXPECT_STREQ(getTargetSpriteName(53), "images/plist/candy_ani/candy_6_3.png");
    EXPECT_STREQ(getTargetSpriteName(64), "images/plist/candy/candy_7_4.png");
    EXPECT_STREQ(getTargetSpriteName(85), "images/plist/candy2/candy_12_5.png");
    EXPECT_STREQ(getTargetSpriteName(117), "images/plist/candy_ani/candy_2_0.png");
    EXPECT_STREQ(getTargetSpriteName(127), "images/plist/candy/candy_11_0_1.png");
    EXPECT_STREQ(getTargetSpriteName(136), "images/plist/goal/goal_piggy.png");
    EXPECT_STREQ(getTargetSpriteName(150), "images/plist/goal/goal_doughnut.png");
    EXPECT_STREQ(getTargetSpriteName(172), "images/plist/goal/goal_iceeat.png");
    EXPECT_STREQ(getTargetSpriteName(199), "my_noinit.png");
    // Candle stages and the markers have a piece image but no goal image.
    EXPECT_EQ(getTargetSpriteName(176), nullptr);
    EXPECT_EQ(getTargetSpriteName(177), nullptr);
    EXPECT_EQ(getTargetSpriteName(201), nullptr);
    EXPECT_NE(getCandySpriteName(176), nullptr);
}

TEST(CandyTablesTest, EveryNameIsAFrameOrALayout) {
    auto endsWith = [](const char* s, const char* tail) {
        size_t n = std::strlen(s);
        size_t m = std::strlen(tail);
        // The length test comes first, because s + n - m would point before the start of a name
        // shorter than the ending.
        return n >= m && std::strcmp(s + n - m, tail) == 0;
    };
    int pieces = 0;
    for (const char* name : szCandySpriteNames) {
        if (name != nullptr) {
            ++pieces;
            EXPECT_TRUE(endsWith(name, ".png") || endsWith(name, ".csb")) << name;
        }
    }
    int goals = 0;
    for (const char* name : gTargetSpriteNames) {
        if (name != nullptr) {
            ++goals;
            EXPECT_TRUE(endsWith(name, ".png")) << name;
        }
    }
    // Every named kind of the identifier list: 0, twelve families of six, 117..159,
    // 171..174, 176, 177, 199 and 201..204 for pieces; the goals lack the last group
    // and the two candle stages.
    EXPECT_EQ(pieces, 1 + 72 + 43 + 4 + 2 + 1 + 4);
    EXPECT_EQ(goals, 1 + 72 + 43 + 4 + 1);
}

// Joining the kinds into one string checks order and repeats as well as members, and a failure
// prints both lists whole.
TEST(CandyTablesTest, ChangeableKindsInOrder) {
    std::string kinds;
    for (int kind : changleableCandyID) {
        kinds += std::to_string(kind) + " ";
    }
    EXPECT_EQ(kinds,
              "1 2 3 4 5 6 51 52 53 54 55 56 61 62 63 64 65 66 71 72 73 74 75 76 "
              "101 102 103 104 105 106 117 118 119 120 121 122 123 124 125 126 150 ");
}

// Two constants share the name fivesimple, so a name does not lead back to a single type. Numbers
// outside the list give null, the same as BoardAnimNone.
TEST(BoardAnimationTypeTest, NamesAndNone) {
    EXPECT_STREQ(getBoardAnimationName(BoardAnimFiveFive), "fivefive");
    EXPECT_STREQ(getBoardAnimationName(BoardAnimFiveSimple), "fivesimple");
    EXPECT_STREQ(getBoardAnimationName(BoardAnimFiveSimple2), "fivesimple");
    EXPECT_STREQ(getBoardAnimationName(BoardAnimBigLinear), "biglinear");
    EXPECT_STREQ(getBoardAnimationName(BoardAnimBigCross), "bigcross");
    EXPECT_STREQ(getBoardAnimationName(BoardAnimLinears), "linears");
    EXPECT_EQ(getBoardAnimationName(BoardAnimNone), nullptr);
    EXPECT_EQ(getBoardAnimationName(9), nullptr);
    EXPECT_EQ(getBoardAnimationName(-1), nullptr);
}
