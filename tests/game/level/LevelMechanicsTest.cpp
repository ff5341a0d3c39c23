/*
 * Checks how LevelMechanics names the features a level shows, from its cells, pieces, goals and
 * drop source. Levels are written as text and read through LevelManager, so decoding is part of
 * what is tested. Results are compared as whole lists, which makes a missing name, an extra one or
 * a different order a failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelManager.h"
#include "game/level/LevelMechanics.h"
#include "tests/game/level/LevelText.h"

namespace {

using Grid = std::vector<std::vector<int>>;

// A 3 x 3 level with these cells, pieces, goals and drop source.
std::string level(const Grid& cells, const Grid& candies,
                  const std::vector<std::pair<int, int>>& goals = {{1, 10}}, int source = 0) {
    // With the default goal of ten pieces of kind 1 and no drop source, empty grids give a level
    // with no feature, so whatever a case reports comes from what it passes in.
    return "{\"Height\":3,\"Width\":3,\"movecount\":12,\"color\":7,\"cells\":" +
           leveltext::grid(cells) + ",\"candies\":" + leveltext::grid(candies) +
           ",\"scores\":[500,1000,1500],\"targets\":" + leveltext::targets(goals) +
           ",\"mLevelCandySource\":" + std::to_string(source) + "}";
}

struct MechanicCase {
    const char* what;
    std::string level;
    std::vector<std::string> mechanics;
};

// Uses EXPECT because ASSERT needs a function returning void. The manager may go when this
// returns, since getLevel() hands over a record the caller owns.
std::vector<std::string> mechanicsOf(const std::string& levelText) {
    LevelManager manager;
    EXPECT_TRUE(manager.loadFromString(leveltext::file({levelText})));
    std::unique_ptr<Level> level = manager.getLevel(0);
    // The stand-alone entry "no level" matches no expected list, so a null record fails the
    // comparison with a readable message.
    return level ? LevelMechanics::of(*level) : std::vector<std::string>{"no level"};
}

}  // namespace

TEST(LevelMechanicsTest, EachFeatureIsNamedWhereTheLevelShowsIt) {
    const MechanicCase cases[] = {
        {"plain colours", level({}, {}), {}},
        {"a void corner", level({{1}}, {}), {"void cells"}},
        {"a portal pair", level({{0, 0, 1000}, {}, {10}}, {}), {"portals"}},
        {"a rocket goal", level({}, {}, {{154, 2}}), {"rockets"}},
        {"a bomb on the board", level({}, {{119}}), {"bombs"}},
        {"two layers of paper and a lock",
         level({}, {{6000, 13000}}),
         {"paper", "thick paper", "locks"}},
        {"a time bomb", level({}, {{900083}}), {"time bombs"}},
        {"jewels that only fall in", level({}, {}, {{101, 3}}, 101), {"jewels"}},
        {"a strong box and a chocolate", level({}, {{121, 126}}), {"boxes", "chocolate"}},
        {"makers and a frozen maker",
         level({}, {{143, 146, 142}, {171}}),
         {"paper maker", "box maker", "doughnut maker", "frozen"}},
        // A void cell and a lock in row 5, outside the 3 x 3 board, are not on it.
        {"outside the board",
         level({{}, {}, {}, {}, {}, {1}}, {{}, {}, {}, {}, {}, {0, 10000}}),
         {}},
    };
    for (const MechanicCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mechanicsOf(c.level), c.mechanics);
    }
}

TEST(LevelMechanicsTest, NamesAreUniqueAndListedInOrder) {
    const std::vector<std::string>& names = LevelMechanics::names();
    ASSERT_EQ(names.size(), 28u);
    EXPECT_EQ(names.front(), "void cells");
    EXPECT_EQ(names.back(), "frozen");
    for (size_t i = 0; i < names.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a name with itself.
        for (size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_NE(names[i], names[j]);
        }
    }
}

TEST(LevelMechanicsTest, EachFeatureIsFirstShownWhereALevelFirstHasIt) {
    LevelManager manager;
    // Level 1 is plain, level 2 has a lock, level 3 a void cell and a lock, level 4 a void cell
    // and a bomb.
    ASSERT_TRUE(manager.loadFromString(leveltext::file(
        {level({}, {}), level({}, {{10000}}), level({{1}}, {{10000}}), level({{1}}, {{119}})})));
    const std::vector<LevelMechanics::FirstLevel> first = LevelMechanics::firstLevels(manager);
    // Features that no level has are left out.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].mechanic, "void cells");
    EXPECT_EQ(first[0].level, 3);
    EXPECT_EQ(first[1].mechanic, "bombs");
    EXPECT_EQ(first[1].level, 4);
    // Locks appear first, in level 2, yet come last here: the list keeps the order of names(), not
    // of levels.
    EXPECT_EQ(first[2].mechanic, "locks");
    EXPECT_EQ(first[2].level, 2);
}
