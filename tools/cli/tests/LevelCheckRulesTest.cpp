// The stricter level check: unknown members and codes, goals the board cannot supply, pieces
// outside the play area, goals twice, portal mistakes, a board of void cells and fall paths
// sealed below a goal's pieces, plus the warnings that only --strict makes problems. One small
// inline level per case.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "tools/cli/lib/LevelCheck.h"

namespace {

using Grid = std::map<std::pair<int, int>, int>;

// A level of `height` x 3 with ten moves, every colour, the cells and pieces given (0
// elsewhere), and `targets` as written.
struct LevelText {
    // The width is fixed at 3 in text(), so the default play area is the 3 x 3 top left corner of
    // the grid.
    int height = 3;
    // A bit mask with one bit per colour: 63 sets bits 0 to 5, while the one_colour case sets 1,
    // bit 0 alone.
    int color = 63;
    // Keyed by {row, column}, both from 0; a key that is absent is written as 0.
    Grid cells;
    Grid candies;
    // The checker wants four goals in a level, so the unused three are written out as target 0,
    // count 0.
    std::string targets =
        "[{\"target\":1,\"count\":5},{\"target\":0,\"count\":0},{\"target\":0,\"count\":0},"
        "{\"target\":0,\"count\":0}]";
    // Pasted in unchanged straight after the goals, so a value that is not empty has to begin with
    // a comma to keep the JSON valid.
    std::string extra;

    // Writes the full 10 rows of 9 whatever the height is, because the file format wants that
    // size. This is also what lets a case put a piece outside the play area. A key beyond row 9 or
    // column 8 would be left out without notice.
    static std::string grid(const Grid& values) {
        std::string text = "[";
        for (int r = 0; r < 10; ++r) {
            text += r ? ",[" : "[";
            for (int c = 0; c < 9; ++c) {
                auto it = values.find({r, c});
                text += (c ? "," : "") + std::to_string(it == values.end() ? 0 : it->second);
            }
            text += "]";
        }
        return text + "]";
    }

    // Builds a file with this one level in it, which is why the expected lines all speak of level
    // 1.
    std::string text() const {
        return "{\"levels\":[{\"Height\":" + std::to_string(height) +
               ",\"Width\":3,\"movecount\":10,\"color\":" + std::to_string(color) +
               ",\"cells\":" + grid(cells) + ",\"candies\":" + grid(candies) +
               ",\"scores\":[1,2,3],\"targets\":" + targets + extra + "}]}";
    }
};

// Writes a goal list from {target, count} pairs and fills it up to four entries with zeros, so
// {{1, 80}} becomes one real goal and three empty ones. A fifth pair would be dropped.
std::string goals(const std::vector<std::pair<int, int>>& list) {
    std::string text = "[";
    for (size_t i = 0; i < 4; ++i) {
        const std::pair<int, int> goal = i < list.size() ? list[i] : std::make_pair(0, 0);
        text += std::string(i ? "," : "") + "{\"target\":" + std::to_string(goal.first) +
                ",\"count\":" + std::to_string(goal.second) + "}";
    }
    return text + "]";
}

// Fills the three columns of the play area from row 0 down to `height` - 1; filled(4, 120) gives 4
// x 3 = 12 pieces. The caller has to set the level's own height to match.
Grid filled(int height, int value) {
    Grid grid;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < 3; ++c) {
            grid[{r, c}] = value;
        }
    }
    return grid;
}

// One row of the table: a level and what the checker should say about it. The two texts are
// matched differently, see the test body.
struct RuleCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits and underscores alone.
    const char* name;
    LevelText level;
    // A problem line (without "x.json: level 1: "); empty: no problem at all.
    std::string problem;
    // A warning line (without the prefix); empty: no warning.
    std::string warning;
};

// Lets a table row start from the clean default level and state just what differs. The parameter
// is a plain function pointer, so the lambdas passed in cannot capture anything.
LevelText with(void (*edit)(LevelText&)) {
    LevelText level;
    edit(level);
    return level;
}

class LevelCheckRulesTest : public ::testing::TestWithParam<RuleCase> {};

// Checks one table row. An expected problem has to be among those reported, and others may stand
// beside it; an expected warning has to be the single one. An empty text demands that its list is
// empty, so a row with a problem and no warning also proves that no warning came with it.
TEST_P(LevelCheckRulesTest, GivesTheExpectedLine) {
    const RuleCase& c = GetParam();
    const LevelCheck::Report report = LevelCheck::checkText("x.json", c.level.text());
    const std::string prefix = "x.json: level 1: ";
    // All problems joined, so that a failure shows what the checker did say.
    std::string all;
    for (const std::string& line : report.problems) {
        all += line + "\n";
    }
    if (c.problem.empty()) {
        EXPECT_TRUE(report.problems.empty()) << all;
    } else {
        EXPECT_NE(std::find(report.problems.begin(), report.problems.end(), prefix + c.problem),
                  report.problems.end())
            << all;
    }
    // Reading warnings[0] in the message is fine here: googletest evaluates the streamed part when
    // the check fails, and then the list has an entry.
    if (c.warning.empty()) {
        EXPECT_TRUE(report.warnings.empty()) << report.warnings[0];
    } else {
        // Stops the test on a wrong count, so the next line does not index an empty list.
        ASSERT_EQ(report.warnings.size(), 1u);
        EXPECT_EQ(report.warnings[0], prefix + "warning: " + c.warning);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCheckRulesTest,
    ::testing::Values(
        RuleCase{"clean", LevelText(), "", ""},
        RuleCase{"mistyped_member", with([](LevelText& l) { l.extra = ",\"mLevelCandySourc\":0"; }),
                 "unknown member \"mLevelCandySourc\" (did you mean \"mLevelCandySource\"?); the "
                 "game ignores it",
                 ""},
        RuleCase{"unknown_member", with([](LevelText& l) { l.extra = ",\"notes\":\"hard\""; }),
                 "unknown member \"notes\", the game ignores it (known: Height, Width, movecount, "
                 "color, cells, candies, scores, targets, mLevelCandySource)",
                 ""},
        RuleCase{"unknown_goal_member", with([](LevelText& l) {
                     // Written by hand because goals() has no way to add a further member to a
                     // goal.
                     l.targets =
                         "[{\"target\":1,\"count\":5,\"kind\":3},{\"target\":0,\"count\":"
                         "0},{\"target\":0,\"count\":0},{\"target\":0,\"count\":0}]";
                 }),
                 "\"targets\" goal 1: unknown member \"kind\", the game ignores it (known: "
                 "target, count)",
                 ""},
        RuleCase{"unknown_cell_code", with([](LevelText& l) {
                     l.cells[{0, 0}] = 2;
                 }),
                 "\"cells\" (row 0, column 0): unknown cell code 2 in 2 (last digit: 0 plain, 1 "
                 "void, 3 drop entrance, 4 drop exit)",
                 ""},
        RuleCase{"piece_outside", with([](LevelText& l) {
                     // Row 5 is inside the 10 x 9 grid but below the play area, which ends at row
                     // 2.
                     l.candies[{5, 1}] = 3;
                 }),
                 "\"candies\" (row 5, column 1): 3 outside the Height x Width play area, the game "
                 "never places it",
                 ""},
        RuleCase{"same_goal_twice", with([](LevelText& l) {
                     // Goals 1 and 3 both ask for target 1, with another goal between them; the
                     // line names the later one, so the repeat need not be next to the first.
                     l.targets = goals({{1, 5}, {2, 4}, {1, 3}});
                 }),
                 "\"targets\" goal 3: \"target\" 1 again: the same goal twice (join the counts "
                 "in one goal)",
                 ""},
        RuleCase{"thirteen_boxes_twelve_placed", with([](LevelText& l) {
                     // 4 rows of 3 give 12 boxes, one short of the 13 asked for. The next case
                     // asks for exactly 12 and passes, which pins the limit from both sides.
                     l.height = 4;
                     l.candies = filled(4, 120);
                     l.targets = goals({{120, 13}});
                 }),
                 "\"targets\" goal 1: asks for 13 of 120, but only 12 are placed and nothing on "
                 "the level makes more",
                 ""},
        RuleCase{"twelve_boxes_twelve_placed", with([](LevelText& l) {
                     // Two rows of red under the boxes, so the board offers a move.
                     l.height = 6;
                     // Rows 0 to 3 hold the boxes and rows 4 and 5 the red pieces, which is why
                     // the height is 6.
                     l.candies = filled(4, 120);
                     for (int c = 0; c < 3; ++c) {
                         l.candies[{4, c}] = 1;
                         l.candies[{5, c}] = 1;
                     }
                     l.targets = goals({{120, 12}});
                 }),
                 "", ""},
        RuleCase{"stronger_boxes_count_as_boxes", with([](LevelText& l) {
                     // One piece of 121 and one of 120 meet a goal of two 120s, so the count is
                     // not by exact code.
                     l.candies = {{{0, 0}, 121}, {{0, 1}, 120}};
                     l.targets = goals({{120, 2}});
                 }),
                 "", ""},
        RuleCase{"a_box_maker_makes_more", with([](LevelText& l) {
                     // No 120 is on the board, yet 40 are accepted: a single maker lifts the limit
                     // on the goal instead of adding a fixed number to it.
                     l.candies = {{{0, 0}, 146}};
                     l.targets = goals({{120, 40}});
                 }),
                 "", ""},
        RuleCase{"the_octopus_lays_paper", with([](LevelText& l) {
                     // Compare the next case, which has the same goal of nine 156 without the 144
                     // on the board and is reported.
                     l.candies = {{{0, 0}, 144}};
                     l.targets = goals({{156, 9}});
                 }),
                 "", ""},
        RuleCase{"paper_goal_none_placed", with([](LevelText& l) {
                     l.targets = goals({{156, 9}});
                 }),
                 "\"targets\" goal 1: asks for 9 of 156, but none is placed and nothing on the "
                 "level makes them",
                 ""},
        RuleCase{"lock_goal_none_placed", with([](LevelText& l) {
                     l.targets = goals({{155, 2}});
                 }),
                 "\"targets\" goal 1: asks for 2 of 155, but none is placed and nothing on the "
                 "level makes them",
                 ""},
        RuleCase{"paper_goal_counts_layers", with([](LevelText& l) {
                     // Two layers under one piece, one under another.
                     l.candies = {{{0, 0}, 6001}, {{0, 1}, 3002}};
                     // The layers add up to 2 + 1 = 3, just enough. Counting pieces instead of
                     // layers would give 2 and report the level.
                     l.targets = goals({{156, 3}});
                 }),
                 "", ""},
        RuleCase{"board_of_void_cells", with([](LevelText& l) { l.cells = filled(3, 1); }),
                 "\"cells\": every cell of the 3 x 3 play area is void (1): there is no board to "
                 "play",
                 ""},
        RuleCase{"two_entrances_one_number", with([](LevelText& l) {
                     // Reading row by row, the entrance at column 2 comes last and wins the
                     // number, so the problem is placed at the earlier one in column 0. The 10 is
                     // the exit that uses them.
                     l.cells = {{{0, 0}, 1000}, {{0, 2}, 1000}, {{2, 1}, 10}};
                 }),
                 "\"cells\" (row 0, column 0): a second entrance 1 (also at row 0, column 2): "
                 "exits 1 lead only to that last one, this one is never jumped into",
                 ""},
        RuleCase{"portal_on_a_void_cell", with([](LevelText& l) {
                     // The last digit, 1, makes the cell void; the rest, 1000 + 10, would be an
                     // entrance and an exit on an ordinary cell.
                     l.cells[{1, 1}] = 1011;
                 }),
                 "\"cells\" (row 1, column 1): portal digits of 1011 on a void cell: a void cell "
                 "has no portal, the game ignores them",
                 ""},
        RuleCase{"drop_under_a_chair", with([](LevelText& l) {
                     // Item and blocker share column 1, rows 0 and 2. With no other drop item the
                     // goal of 1 cannot be met, which makes this a problem and not a warning.
                     l.candies = {{{0, 1}, 127}, {{2, 1}, 135}};
                     l.targets = goals({{127, 1}});
                 }),
                 "\"candies\" (row 0, column 1): drop item 127 can never fall out at the bottom: "
                 "piece 135 at row 2, column 1 stands below it on its fall path and never leaves "
                 "or moves; goal 1 asks for 1 and none can",
                 ""},
        RuleCase{"drop_above_a_portal_exit", with([](LevelText& l) {
                     // Column 0 falls through exit 1 into column 2; the cells above the
                     // exit have a path of their own, which ends on the exit.
                     l.height = 4;
                     l.cells = {{{2, 0}, 10}, {{0, 2}, 1000}};
                     // The item starts at row 0, above the exit at row 2.
                     l.candies = {{{0, 0}, 127}};
                     l.targets = goals({{127, 1}});
                 }),
                 "\"candies\" (row 0, column 0): drop item 127 can never fall out at the bottom: "
                 "it rests above the portal exit at row 2, column 0, which only its portal "
                 "fills, so it never falls on; goal 1 asks for 1 and none can",
                 ""},
        RuleCase{"drop_through_a_portal", with([](LevelText& l) {
                     // Below the exit the item goes on in column 2 and leaves there.
                     l.height = 4;
                     l.cells = {{{2, 0}, 10}, {{0, 2}, 1000}};
                     // Same board and portal pair as the case before; the item now starts at row
                     // 3, below the exit, and that alone makes the level clean.
                     l.candies = {{{3, 0}, 127}};
                     l.targets = goals({{127, 1}});
                 }),
                 "", ""},
        RuleCase{"a_stuck_drop_beside_enough_others", with([](LevelText& l) {
                     // The item in column 1 is stuck as before, but the one in column 0 has a free
                     // way down and covers the goal of 1. The same finding therefore drops from
                     // problem to warning and loses its ending about the goal.
                     l.candies = {{{0, 0}, 127}, {{0, 1}, 127}, {{2, 1}, 135}};
                     l.targets = goals({{127, 1}});
                 }),
                 "",
                 "\"candies\" (row 0, column 1): drop item 127 can never fall out at the bottom: "
                 "piece 135 at row 2, column 1 stands below it on its fall path and never leaves "
                 "or moves"},
        RuleCase{"drop_source_sealed_everywhere", with([](LevelText& l) {
                     // The bottom cell of each of the three columns holds a blocker, each of a
                     // different kind, so items dealt at the top have no way out.
                     l.candies = {{{2, 0}, 135}, {{2, 1}, 143}, {{2, 2}, 91}};
                     l.targets = goals({{127, 2}});
                     // Makes 127 the kind dealt from above; no drop item is placed on the board
                     // itself.
                     l.extra = ",\"mLevelCandySource\":127";
                 }),
                 "\"mLevelCandySource\" 127: the drop items it deals enter at the tops of the "
                 "fall paths, but a piece that never leaves or moves stands on every path that "
                 "ends at the bottom; goal 1 asks for 2 and none can",
                 ""},
        RuleCase{"drop_source_with_one_open_column", with([](LevelText& l) {
                     // Column 2 is left without a blocker, and one open path is enough for dealt
                     // items to reach the bottom.
                     l.candies = {{{2, 0}, 135}, {{2, 1}, 135}};
                     l.targets = goals({{127, 2}});
                     l.extra = ",\"mLevelCandySource\":127";
                 }),
                 "", ""},
        RuleCase{"fewer_drops_than_asked", with([](LevelText& l) {
                     // Both items can fall out, but there are 2 for a goal of 3 and no candy
                     // source to deal another.
                     l.candies = {{{0, 0}, 127}, {{0, 1}, 127}};
                     l.targets = goals({{127, 3}});
                 }),
                 "\"targets\" goal 1: asks for 3 of 127, but only 2 are placed and nothing on "
                 "the level makes more",
                 ""},
        RuleCase{"colour_never_refilled", with([](LevelText& l) {
                     // Chairs top every column: the six red pieces are all there will be.
                     l.candies = filled(3, 1);
                     // These three overwrite the top row of the nine reds: 9 - 3 = 6 are left, one
                     // fewer than the goal of 7.
                     l.candies[{0, 0}] = 135;
                     l.candies[{0, 1}] = 135;
                     l.candies[{0, 2}] = 91;
                     l.targets = goals({{1, 7}});
                 }),
                 "\"targets\" goal 1: asks for 7 of colour 1, but a piece that never leaves or "
                 "moves tops every fall path, so nothing is ever refilled, and only 6 cells can "
                 "start with it",
                 ""},
        RuleCase{"colour_never_refilled_but_enough", with([](LevelText& l) {
                     l.candies = filled(3, 1);
                     l.candies[{0, 0}] = 135;
                     l.candies[{0, 1}] = 135;
                     l.candies[{0, 2}] = 91;
                     // The same sealed board with a goal equal to the six reds, so running out of
                     // refills is not a problem in itself.
                     l.targets = goals({{1, 6}});
                 }),
                 "", ""},
        RuleCase{"one_colour", with([](LevelText& l) { l.color = 1; }), "",
                 "\"color\" 1 deals one colour only: every refill joins the groups around it"},
        RuleCase{"tight_goal", with([](LevelText& l) {
                     // With ten moves the limit is 10 x 8 = 80, so 81 is the smallest count that
                     // draws the warning.
                     l.targets = goals({{1, 81}});
                 }),
                 "",
                 "goal 1 asks for 81 pieces in 10 moves, more than 8 a move: it may be too "
                 "tight"},
        RuleCase{"goal_just_within_reach", with([](LevelText& l) {
                     // 80 is exactly 8 a move, and the warning needs more than that.
                     l.targets = goals({{1, 80}});
                 }),
                 "", ""}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Runs one level that has a warning and no problem through the file check in both modes. The
// warning line is printed either way; strictness changes the status and the closing summary.
TEST(LevelCheckStrictTest, WarningsCountOnlyWithStrict) {
    LevelText level;
    level.color = 1;
    // The process id keeps test processes that run at the same time from sharing one file.
    const std::string path =
        testing::TempDir() + "one_colour_" + std::to_string(getpid()) + ".json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before runFile opens it.
    std::ofstream(path) << level.text();
    for (bool strict : {false, true}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(LevelCheck::runFile(path, out, err, strict),
                  strict ? LevelCheck::kProblems : LevelCheck::kClean);
        const std::string text = out.str();
        EXPECT_NE(text.find(path + ": level 1: warning: \"color\" 1 deals one colour only"),
                  std::string::npos)
            << text;
        // The same finding is counted as 1 problem under strict and as 1 warning beside "no
        // problems" otherwise.
        EXPECT_NE(text.find(strict ? path + ": 1 problem in 1 level (warnings count with --strict)"
                                   : path + ": 1 level, no problems, 1 warning"),
                  std::string::npos)
            << text;
    }
    std::remove(path.c_str());
}

// Keeps the documentation honest: the example is cut out of the document and checked as a level
// file, so changing the rules or the example alone can fail here.
TEST(LevelFormatDocTest, TheWorkedExampleIsCleanLevelFile) {
    std::ifstream in(JM_SOURCE_DIR "/docs/level-format.md");
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finding the heading first makes the next search start there, so an earlier JSON block in the
    // document is not picked up.
    const size_t section = doc.find("## A worked example");
    ASSERT_NE(section, std::string::npos);
    const size_t begin = doc.find("```json\n", section);
    ASSERT_NE(begin, std::string::npos);
    // 8 is the length of the opening fence with its newline; starting the search at `begin` would
    // find that fence again instead of the closing one.
    const size_t end = doc.find("```", begin + 8);
    ASSERT_NE(end, std::string::npos);
    const LevelCheck::Report report =
        LevelCheck::checkText("example", doc.substr(begin + 8, end - begin - 8));
    // Guards against an example that passes without exactly one level in it.
    EXPECT_EQ(report.levelCount, 1);
    EXPECT_TRUE(report.problems.empty()) << report.problems[0];
    EXPECT_TRUE(report.warnings.empty());
}

}  // namespace
