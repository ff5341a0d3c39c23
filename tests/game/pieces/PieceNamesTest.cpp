// The name strings pieces and effects look their pictures up by.
#include <gtest/gtest.h>

#include <string>

#include "game/level/CandyTables.h"
#include "game/pieces/EffectTable.h"
#include "game/pieces/PieceNames.h"

namespace {

TEST(PieceNamesTest, EachNameIsTheTablesTextAndStaysPut) {
    // Asked out of order, so that later entries are made before earlier ones.
    const std::string& red = piecenames::candySprite(1);
    const std::string& redRocket = piecenames::candySprite(11);
    EXPECT_EQ(piecenames::candySprite(2), "images/plist/candy2/candy_1_2_1.png");
    EXPECT_EQ(red, "images/plist/candy2/candy_1_1_1.png");
    EXPECT_EQ(redRocket, "images/plist/candy2/candy_1_1_2.png");
    // The same string every time, not a copy made again.
    EXPECT_EQ(&piecenames::candySprite(1), &red);
    EXPECT_EQ(piecenames::effect(2), "efx_die_Candy_1_2.csb");
    EXPECT_EQ(&piecenames::effect(2), &piecenames::effect(2));
}

TEST(PieceNamesTest, KindsWithoutANameAndOutOfRangeGiveTheEmptyString) {
    for (int kind : {7, 10, -1, kCandySpriteNameCount}) {
        EXPECT_EQ(piecenames::candySprite(kind), "") << kind;
    }
    for (int number : {0, -1, kEffectNameCount}) {
        EXPECT_EQ(piecenames::effect(number), "") << number;
    }
}

TEST(PieceNamesTest, EveryEntryMatchesItsTable) {
    for (int kind = 0; kind < kCandySpriteNameCount; ++kind) {
        const char* name = getCandySpriteName(kind);
        EXPECT_EQ(piecenames::candySprite(kind), name != nullptr ? name : "") << kind;
    }
    for (int number = 0; number < kEffectNameCount; ++number) {
        const char* name = getEffectName(number);
        EXPECT_EQ(piecenames::effect(number), name != nullptr ? name : "") << number;
    }
}

}  // namespace
