/*
 * Checks the rules that turn a group of pieces into an outcome: the special it leaves, its base
 * bonus and the way its specials combine. The larger tests are tables, whose kinds are made into
 * loose pieces by the fixture and passed to the static rule functions, so no board has to be
 * built. The order of kinds matters in the tap table, since the first one stands for the tapped
 * piece. The remaining tests cover the plain helpers for converted kinds, label colours and the
 * short step away from a centre.
 */
#include "game/board/ExplosionRules.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/level/CandyAndTargetID.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "tests/game/board/explode/ExplodeFixture.h"

namespace explodetest {
namespace {

class ExplosionRulesTest : public ExplodeTest {
protected:
    // Pieces of the given kinds, not on any board; the pool of the fixture lets them go.
    List<CandySprite*> pieces(const std::vector<int>& kinds) {
        List<CandySprite*> list;
        for (int kind : kinds) {
            // A null second argument suits a piece that belongs to no board. After the release
            // only the pool keeps it alive, so the list must be used before the pool is drained.
            CandySprite* piece = SpawnManager::getInstance()->spawnCandySprite(
                static_cast<CandyAndTargetID>(kind), nullptr, 1);
            piece->release();  // the reference a board would have held
            list.add(piece);
        }
        return list;
    }
};

// One tapped group, tapped piece first, with the conversion and the base bonus expected from it.
struct TapCase {
    std::vector<int> kinds;
    ConvertTo convert;
    int baseBonus;
};

TEST_F(ExplosionRulesTest, TappedGroupLeavesItsSpecialAndStartsItsBonusBySize) {
    const std::vector<int> five = {1, 1, 1, 1, 1};
    // Size sets the result for plain pieces: up to 4 give nothing, 5 and 6 give 100, 7 to 9 a bomb
    // and 150, 10 and more a rubic and 200. A rocket also needs a mark in the tens digit, 1 for
    // horizontal and 2 for vertical. Spiders go by the first kind whatever the size, so seven
    // pieces behind a CandySpider2 still give ConvertSpider and no bonus. A lone special converts
    // to nothing but has the bonus of its type.
    const std::vector<TapCase> cases = {
        {{1, 1}, ConvertNone, 0},
        {{3, 3, 3, 3}, ConvertNone, 0},
        {five, ConvertNone, 100},
        // The first marked piece in group order decides the rocket's direction.
        {{2, 2, 22, 12, 2}, ConvertRocketV, 100},
        {{12, 12, 12, 12, 12, 12}, ConvertRocketH, 100},
        // Bomb and rubic marks do not make rockets.
        {{31, 41, 1, 1, 1}, ConvertNone, 100},
        {std::vector<int>(7, 4), ConvertBomb, 150},
        {std::vector<int>(9, 34), ConvertBomb, 150},
        {std::vector<int>(10, 4), ConvertRubic, 200},
        {std::vector<int>(15, 44), ConvertRubic, 200},
        {{CandySpider2, CandySpider2}, ConvertSpider, 0},
        {{CandySpider2, 1, 1, 1, 1, 1, 1}, ConvertSpider, 0},
        {{CandySpider1, CandySpider1, 1, 1, 1}, ConvertNone, 0},
        {{CandyRocketH}, ConvertNone, 100},
        {{CandyRocketV}, ConvertNone, 100},
        {{CandyBomb}, ConvertNone, 150},
        {{CandyRubic + 3}, ConvertNone, 200},
        {{5}, ConvertNone, 0},
    };
    for (const TapCase& c : cases) {
        List<CandySprite*> group = pieces(c.kinds);
        SCOPED_TRACE(::testing::Message()
                     << "first kind " << c.kinds[0] << ", " << c.kinds.size() << " pieces");
        EXPECT_EQ(ExplosionRules::getTapConversion(group), c.convert);
        // The bonus sees only the first kind and the size, while the conversion needs the whole
        // group to find marks.
        EXPECT_EQ(ExplosionRules::getBaseBonus(c.kinds[0], static_cast<int>(c.kinds.size())),
                  c.baseBonus);
    }
}

TEST_F(ExplosionRulesTest, ConversionMakesItsKind) {
    EXPECT_EQ(ExplosionRules::getConvertedKind(ConvertRocketH, 3), CandyRocketH);
    EXPECT_EQ(ExplosionRules::getConvertedKind(ConvertRocketV, 3), CandyRocketV);
    EXPECT_EQ(ExplosionRules::getConvertedKind(ConvertBomb, 3), CandyBomb);
    // Only the colour digit goes into the rubic: 24 is colour 4 with a mark of 2, so the result is
    // CandyRubic + 4.
    EXPECT_EQ(ExplosionRules::getConvertedKind(ConvertRubic, 24), CandyRubic + 4);
    EXPECT_EQ(ExplosionRules::getConvertedKind(ConvertSpider, CandySpider2), CandySpider1);
    EXPECT_EQ(ExplosionRules::getConvertedKind(ConvertNone, 3), 0);
    // Values that name no conversion yield kind 0, the same as ConvertNone, and isConversion must
    // agree with that below.
    EXPECT_EQ(ExplosionRules::getConvertedKind(static_cast<ConvertTo>(5), 3), 0);
    EXPECT_EQ(ExplosionRules::getConvertedKind(static_cast<ConvertTo>(6), 3), 0);
    EXPECT_TRUE(ExplosionRules::isConversion(ConvertRandomRocket));
    EXPECT_FALSE(ExplosionRules::isConversion(static_cast<ConvertTo>(5)));
    EXPECT_FALSE(ExplosionRules::isConversion(ConvertNone));
}

struct ComboCase {
    std::vector<int> kinds;
    ExplosionRules::Combination combination;
};

TEST_F(ExplosionRulesTest, CombinationFollowsTheWeightsOfTheGroup) {
    const int rubic = CandyRubic + 2;
    // The two strongest specials decide, with rubic above bomb and bomb above rocket; weaker
    // extras change nothing. A rubic with a rocket and two bombs is therefore CombineRubicBomb,
    // and four rockets are still only CombineRocketRocket. The order within the group has no
    // effect.
    const std::vector<ComboCase> cases = {
        {{CandyRocketH, CandyRocketV}, ExplosionRules::CombineRocketRocket},
        {{CandyRocketH, CandyRocketH, CandyRocketV, CandyRocketV},
         ExplosionRules::CombineRocketRocket},
        {{CandyBomb, CandyRocketH}, ExplosionRules::CombineBombRocket},
        {{CandyRocketV, CandyRocketH, CandyBomb}, ExplosionRules::CombineBombRocket},
        {{CandyBomb, CandyBomb}, ExplosionRules::CombineBigBomb},
        {{CandyBomb, CandyBomb, CandyBomb}, ExplosionRules::CombineBigBomb},
        {{CandyBomb, CandyRocketH, CandyBomb}, ExplosionRules::CombineBigBomb},
        {{rubic, CandyRocketH}, ExplosionRules::CombineRubicRocket},
        {{CandyRocketV, rubic, CandyRocketH}, ExplosionRules::CombineRubicRocket},
        {{rubic, CandyBomb}, ExplosionRules::CombineRubicBomb},
        {{rubic, CandyRocketH, CandyBomb, CandyBomb}, ExplosionRules::CombineRubicBomb},
        {{rubic, CandyRubic + 5}, ExplosionRules::CombineRubicRubic},
        {{rubic, CandyBomb, CandyRubic + 1}, ExplosionRules::CombineRubicRubic},
        // A lone special combines with nothing.
        {{CandyRocketH}, ExplosionRules::CombineNone},
        {{CandyBomb}, ExplosionRules::CombineNone},
        {{rubic}, ExplosionRules::CombineNone},
    };
    for (const ComboCase& c : cases) {
        List<CandySprite*> group = pieces(c.kinds);
        SCOPED_TRACE(::testing::Message() << "key " << ExplosionRules::getCombinationKey(group));
        // Two steps: the group is first reduced to a key, and the key alone then selects the
        // combination. Extra pieces must not push a key into the range of a stronger pair.
        EXPECT_EQ(ExplosionRules::getCombination(ExplosionRules::getCombinationKey(group)),
                  c.combination);
    }
}

TEST_F(ExplosionRulesTest, LabelColoursByIndexAndWhiteOutsideTheTable) {
    EXPECT_EQ(ExplosionRules::getLabelColor(0), engine::Color3B(255, 255, 255));
    EXPECT_EQ(ExplosionRules::getLabelColor(1), engine::Color3B(255, 0, 0));
    EXPECT_EQ(ExplosionRules::getLabelColor(3), engine::Color3B(0, 0, 255));
    EXPECT_EQ(ExplosionRules::getLabelColor(5), engine::Color3B(255, 0, 255));
    EXPECT_EQ(ExplosionRules::getLabelColor(6), engine::Color3B(255, 127, 0));
    // The table ends at 6, which is enough for an index taken as kind mod 7. Indexes past either
    // end fall back to white instead of reading outside it.
    EXPECT_EQ(ExplosionRules::getLabelColor(7), engine::Color3B(255, 255, 255));
    EXPECT_EQ(ExplosionRules::getLabelColor(-1), engine::Color3B(255, 255, 255));
}

TEST_F(ExplosionRulesTest, BackswingIsTwentyPointsAwayFromTheCentre) {
    // The offset from centre to piece is (3, 4) with length 5; stretched to length 20 it becomes
    // (12, 16).
    const engine::Vec2 step =
        ExplosionRules::getBackswing(engine::Vec2(10, 10), engine::Vec2(13, 14));
    EXPECT_NEAR(step.x, 12, 1e-4);
    EXPECT_NEAR(step.y, 16, 1e-4);
    // A piece standing on the centre has no direction, so the result is zero and no division by a
    // zero length takes place.
    EXPECT_EQ(ExplosionRules::getBackswing(engine::Vec2(1, 2), engine::Vec2(1, 2)),
              engine::Vec2::ZERO);
}

}  // namespace
}  // namespace explodetest
