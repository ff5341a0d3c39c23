// The fall-path walk on its own, over decoded cells: the paths, and what it reports of
// the layouts the board cannot store or never refills.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/level/FallPaths.h"

namespace {

using Rows = std::vector<std::vector<int>>;
using Path = std::vector<std::pair<int, int>>;

// Cell values: 11 is void; k * 1000 is entrance k, k * 10 exit k.
constexpr int kVoid = 11;
int in(int k) {
    return k * 1000;
}
int out(int k) {
    return k * 10;
}

// The whole grid decoded from `rows` (missing entries are 0), its portals linked and its
// paths walked over the `height` x `width` play area.
struct Walk {
    Walk(int height, int width, const Rows& rows) {
        for (int r = 0; r < FallPaths::kRows; ++r) {
            for (int c = 0; c < FallPaths::kCols; ++c) {
                bool given =
                    r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size());
                cells[r][c].initWithValue(r, c, given ? rows[r][c] : 0, 0);
            }
        }
        FallPaths::linkPortals(cells);
        built = paths.build(cells, height, width);
    }

    Path path(int index) const {
        Path result;
        for (int step = 0; step < paths.length(index); ++step) {
            const Cell* cell = paths.at(step, index);
            result.emplace_back(cell->mRow, cell->mCol);
        }
        return result;
    }
    std::vector<Path> all() const {
        std::vector<Path> result;
        for (int i = 0; i < paths.count(); ++i) {
            result.push_back(path(i));
        }
        return result;
    }
    std::pair<int, int> at(const Cell* cell) const { return {cell->mRow, cell->mCol}; }

    FallPaths::Grid cells;
    FallPaths paths;
    bool built = false;
};

}  // namespace

TEST(FallPathsTest, PathsOfSmallLayouts) {
    struct Case {
        const char* what;
        int height;
        int width;
        Rows rows;
        std::vector<Path> paths;
    };
    const Case cases[] = {
        {"one path per column, bottom up", 2, 2, {}, {{{1, 0}, {0, 0}}, {{1, 1}, {0, 1}}}},
        {"over a void cell", 3, 1, {{0}, {kVoid}, {0}}, {{{2, 0}, {0, 0}}}},
        {"a void column has no path", 2, 2, {{kVoid, 0}, {kVoid, 0}}, {{{1, 1}, {0, 1}}}},
        {"through a portal and on above the entrance",
         4,
         2,
         {{0, 0}, {0, 0}, {in(2), 0}, {0, out(2)}},
         {{{3, 0}}, {{3, 1}, {2, 0}, {1, 0}, {0, 0}}, {{2, 1}, {1, 1}, {0, 1}}}},
        {"an entrance at the foot of a column makes no path of it",
         2,
         2,
         {{0, 0}, {in(1), out(1)}},
         {{{1, 1}, {1, 0}, {0, 0}}, {{0, 1}}}},
        {"an exit with no entrance ends its path",
         3,
         1,
         {{0}, {0}, {out(4)}},
         {{{2, 0}}, {{1, 0}, {0, 0}}}},
        {"no second path above an exit that is followed by another portal",
         3,
         2,
         {{0, 0}, {out(1), 0}, {out(1), in(1)}},
         {{{2, 0}, {2, 1}, {1, 1}, {0, 1}}, {{0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walk walk(c.height, c.width, c.rows);
        ASSERT_TRUE(walk.built);
        EXPECT_EQ(walk.all(), c.paths);
        EXPECT_EQ(walk.paths.wanted(), walk.paths.count());
        EXPECT_EQ(walk.paths.firstDropped(), nullptr);
        EXPECT_TRUE(walk.paths.cuts().empty());
    }
}

TEST(FallPathsTest, LinkingKeepsTheLastOfANumberAndIgnoresExitsOnEntrances) {
    // Entrances 1 at (0, 0) and (0, 2); exits 1 at (2, 0) and (2, 2); (1, 1) is entrance 2
    // and exit 1 at once, which makes it an entrance only.
    Walk walk(3, 3, {{in(1), 0, in(1)}, {0, in(2) + out(1), 0}, {out(1), 0, out(1)}});
    const auto& cells = walk.cells;
    EXPECT_EQ(cells[2][0].mPortalPartner, &cells[0][2]);
    EXPECT_EQ(cells[2][2].mPortalPartner, &cells[0][2]);
    EXPECT_EQ(cells[0][0].mPortalPartner, &cells[2][2]);
    EXPECT_EQ(cells[0][2].mPortalPartner, &cells[2][2]);
    EXPECT_EQ(cells[1][1].mPortalPartner, nullptr);

    // Linking again after a change starts from scratch: no partner is left over.
    walk.cells[0][2].initWithValue(0, 2, 0, 0);
    FallPaths::linkPortals(walk.cells);
    EXPECT_EQ(cells[2][0].mPortalPartner, &cells[0][0]);
    EXPECT_EQ(cells[2][2].mPortalPartner, &cells[0][0]);
    EXPECT_EQ(cells[0][2].mPortalPartner, nullptr);
}

TEST(FallPathsTest, APathLongerThanTheBoardHoldsIsCutAndNoted) {
    struct Case {
        const char* what;
        int height;
        int width;
        Rows rows;
        std::pair<int, int> start;
        std::pair<int, int> last;
    };
    // A full column whose foot is an exit into the foot of another full column: 1 + 1 + 9
    // cells. And a loop: exit 1 -> entrance 1 -> exit 2 -> entrance 2 -> exit 1 ...
    Rows tall(10, std::vector<int>{0, 0});
    tall[9] = {in(3), out(3)};
    const Case cases[] = {
        {"eleven cells without a loop", 10, 2, tall, {9, 1}, {1, 0}},
        {"a portal loop",
         4,
         2,
         {{out(1), 0}, {0, 0}, {out(1), out(2)}, {in(2), in(1)}},
         {1, 0},
         {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walk walk(c.height, c.width, c.rows);
        ASSERT_EQ(walk.paths.cuts().size(), 1u);
        const FallPaths::Cut& cut = walk.paths.cuts()[0];
        EXPECT_EQ(walk.at(cut.start), c.start);
        EXPECT_EQ(walk.at(cut.last), c.last);
        bool found = false;
        for (int i = 0; i < walk.paths.count(); ++i) {
            if (walk.paths.at(0, i) == cut.start) {
                found = true;
                EXPECT_EQ(walk.paths.length(i), FallPaths::kMaxLength);
                EXPECT_EQ(walk.paths.at(FallPaths::kMaxLength - 1, i), cut.last);
                EXPECT_EQ(walk.paths.at(FallPaths::kMaxLength, i), nullptr);
            }
        }
        EXPECT_TRUE(found);
    }
    // The cells past the cut of the tall column are on no path.
    Walk walk(10, 2, tall);
    EXPECT_FALSE(walk.paths.holds(walk.cells[0][0]));
    EXPECT_TRUE(walk.paths.holds(walk.cells[1][0]));
}

TEST(FallPathsTest, PathsPastEighteenAreCountedAndTheFirstOneLeftOutIsNamed) {
    // Every other row is an exit nothing feeds: each of the 9 columns splits into 6 paths,
    // 54 in all. The first 18 are the 9 main paths, the 5 above the exits of column 0 and
    // the lowest 4 above the exits of column 1.
    Rows rows(10, std::vector<int>(9, 0));
    for (int row = 1; row < 10; row += 2) {
        rows[row].assign(9, out(5));
    }
    Walk walk(10, 9, rows);
    EXPECT_EQ(walk.paths.count(), FallPaths::kMaxPaths);
    EXPECT_EQ(walk.paths.wanted(), 54);
    ASSERT_NE(walk.paths.firstDropped(), nullptr);
    EXPECT_EQ(walk.at(walk.paths.firstDropped()), std::make_pair(0, 1));
    EXPECT_EQ(walk.path(FallPaths::kMaxPaths - 1), (Path{{2, 1}, {1, 1}}));
    EXPECT_FALSE(walk.paths.holds(walk.cells[0][1]));
    EXPECT_TRUE(walk.paths.holds(walk.cells[0][0]));
    EXPECT_TRUE(walk.paths.holds(walk.cells[1][1]));
    EXPECT_EQ(walk.paths.length(FallPaths::kMaxPaths), 0);
    EXPECT_EQ(walk.paths.at(0, FallPaths::kMaxPaths), nullptr);
}

TEST(FallPathsTest, ExitsWhoseWalkEndsThereAreNotedOnce) {
    // Exit 4 has no entrance; exit 2 is linked to entrance 2 in row 5, outside the 3 x 2
    // play area, although (0, 1) is an entrance 2 in play: the last of a number wins.
    Walk walk(3, 2, {{0, in(2)}, {out(4), 0}, {0, out(2)}, {}, {}, {in(2)}});
    ASSERT_EQ(walk.paths.deadEnds().size(), 2u);
    EXPECT_EQ(walk.at(walk.paths.deadEnds()[0]), std::make_pair(1, 0));
    EXPECT_EQ(walk.at(walk.paths.deadEnds()[1]), std::make_pair(2, 1));
    EXPECT_EQ(walk.cells[2][1].mPortalPartner, &walk.cells[5][0]);
    EXPECT_EQ(walk.all(), (std::vector<Path>{{{2, 0}, {1, 0}}, {{2, 1}}, {{0, 0}}, {{1, 1}}}));
    // The entrance in play is never jumped into.
    EXPECT_FALSE(walk.paths.holds(walk.cells[0][1]));

    // Two exits into one entrance whose column is cut short by a dead end: the dead end is
    // one cell, noted once although two walks pass it.
    Walk shared(3, 3, {{0, 0, 0}, {0, out(7), 0}, {out(1), in(1), out(1)}});
    ASSERT_EQ(shared.paths.deadEnds().size(), 1u);
    EXPECT_EQ(shared.at(shared.paths.deadEnds()[0]), std::make_pair(1, 1));
}

TEST(FallPathsTest, APlayAreaOutsideTheGridGivesNoPaths) {
    for (auto [height, width] : {std::pair{0, 3}, {11, 3}, {3, 0}, {3, 10}, {-1, -1}}) {
        Walk walk(height, width, {});
        EXPECT_FALSE(walk.built) << height << " x " << width;
        EXPECT_EQ(walk.paths.count(), 0);
        EXPECT_FALSE(walk.paths.holds(walk.cells[0][0]));
    }
    Walk full(10, 9, {});
    EXPECT_TRUE(full.built);
    EXPECT_EQ(full.paths.count(), 9);
}
