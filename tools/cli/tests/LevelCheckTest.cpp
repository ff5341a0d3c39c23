/*
 * Checks the level checker's exact wording, order and status, both on files on disk and on texts
 * built in the test. File cases go through runOn, which calls runFile and splits its output into
 * lines: the problems first, then one summary line. Text cases call checkText and look at the
 * report's problems directly. Later tests build small levels in which one piece, goal or board
 * layout varies, so a finding can be traced to that value.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/cli/lib/LevelCheck.h"

namespace {

// Ends in a slash, so file names are appended directly; one test also passes it alone, as a
// directory.
const std::string kData = JM_SOURCE_DIR "/tests/game/level/data/";

// What one run of the file check left behind: its status, its output by line and its error text.
struct FileRun {
    int status;
    std::vector<std::string> lines;
    std::string err;
};

// Leaves the strict argument of runFile at its default and catches both streams in memory, so
// nothing reaches the terminal.
FileRun runOn(const std::string& path) {
    std::ostringstream out;
    std::ostringstream err;
    FileRun run;
    run.status = LevelCheck::runFile(path, out, err);
    std::istringstream lines(out.str());
    // getline drops the newlines, and a final newline adds no empty entry, so the number of
    // entries is the number of lines printed.
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    run.err = err.str();
    return run;
}

// A test file and the full list of problems it should give, in the order they are printed.
struct BrokenFile {
    const char* name;
    std::vector<std::string> problems;  // without the "FILE: " prefix
};

}  // namespace

// A clean file prints its summary and nothing else. The number of levels is left out of the check,
// so adding levels to the game does not break this test.
TEST(LevelCheckTest, ShippedLevelFileIsClean) {
    const std::string path = JM_SOURCE_DIR "/assets/level/levels.json";
    FileRun run = runOn(path);
    EXPECT_EQ(run.status, LevelCheck::kClean);
    ASSERT_EQ(run.lines.size(), 1u) << run.lines[0];
    // rfind with position 0 can match at the start alone, which makes it a prefix test; the same
    // form is used throughout these tests.
    EXPECT_EQ(run.lines[0].rfind(path + ": ", 0), 0u);
    EXPECT_NE(run.lines[0].find(" levels, no problems"), std::string::npos) << run.lines[0];
}

// The lists below are complete and ordered: a new rule that also fires on one of these files, or a
// change in the order of the checks, fails this test until the list is brought up to date.
TEST(LevelCheckTest, BrokenFilesNameTheirProblems) {
    const BrokenFile files[] = {
        {"syntax_error.json",
         {"line 3, column 18: JSON syntax error: Missing a comma or '}' after an object "
          "member."}},
        {"no_levels.json",
         {"unknown member \"level\" (did you mean \"levels\"?); the game ignores it",
          "missing \"levels\""}},
        {"level_not_object.json", {"level 1: not an object"}},
        {"bad_size.json",
         {"level 1: \"Height\" is 11, must be 1 to 10", "level 1: \"Width\" is 0, must be 1 to 9",
          "level 2: missing \"Height\"", "level 2: \"Width\" is not a 32-bit integer"}},
        {"bad_grids.json",
         {"level 1: \"cells\" has 9 rows, must have 10",
          "level 1: \"candies\" row 2 has 8 entries, must have 9",
          "level 2: \"cells\" is not an array of rows",
          "level 2: \"candies\" (row 1, column 2): not a 32-bit integer"}},
        {"bad_scores.json",
         {"level 1: \"scores\" star 2 is 400, below star 1 (500)",
          "level 1: \"scores\" star 3 is 0, must be above 0",
          "level 2: \"scores\" has 2 entries, must have 3 (one per star)"}},
        {"bad_targets.json",
         {"level 1: \"targets\" has 3 entries, must have 4",
          "level 2: \"targets\" goal 2: \"target\" 160 is not a goal kind",
          "level 2: \"targets\" goal 3: \"count\" is -1, must be 0 or more",
          "level 3: no goals: the level would be won before the first move",
          "level 4: \"targets\" goal 1: asks for 3 of colour 4, which \"color\" 7 never deals, "
          "and only 2 are placed"}},
        {"bad_moves_color.json",
         {"level 1: \"movecount\" is 0, must be above 0",
          "level 1: \"color\" is 64, must allow at least one colour (bits 0 to 5)",
          "level 2: missing \"movecount\"",
          "level 2: \"color\" is 0, must allow at least one colour (bits 0 to 5)"}},
        {"bad_pieces.json",
         {"level 1: \"mLevelCandySource\" is 300, not a kind that can fall",
          "level 1: \"candies\" (row 0, column 0): unknown piece kind 147",
          "level 1: \"candies\" (row 0, column 1): 2 on a void cell",
          "level 1: \"candies\" (row 1, column 1): time bomb 82 needs a move counter (value + "
          "counter x 100000)",
          "level 1: \"candies\" (row 1, column 2): counter 3 is only used by time bombs (81 to "
          "86)",
          "level 1: \"candies\" (row 2, column 2): -5 is negative"}},
        {"bad_portals.json",
         {"level 1: \"cells\" (row 1, column 1): portal exit 3 is ignored on a cell that is "
          "also entrance 4",
          "level 1: \"cells\" (row 5, column 5): portal outside the Height x Width play area",
          "level 1: \"cells\" (row 2, column 1): portal exit 3 has no entrance 3",
          "level 1: \"cells\" (row 1, column 1): portal entrance 4 has no exit 4",
          "level 1: \"cells\" (row 0, column 2): portal entrance 5 has no exit 5",
          // An entrance no exit leads to is never jumped into.
          "level 1: \"cells\" (row 0, column 2): on no fall path, so it is never refilled",
          "level 1: \"cells\" (row 1, column 1): on no fall path, so it is never refilled"}},
        // Exits in rows 1 and 3 of columns 0 to 4 each start one more path above them.
        {"bad_fall_path_count.json",
         {"level 1: \"cells\" (row 0, column 4): the level needs 19 fall paths, more than the "
          "18 the board holds; the one starting here is left out",
          "level 1: \"cells\" (row 0, column 4): on no fall path, so it is never refilled"}},
        {"bad_fall_path_loop.json",
         {"level 1: \"cells\" (row 1, column 0): the fall path starting here is longer than 10 "
          "cells (does a portal lead back into itself?); it is cut after row 2, column 0"}},
        // The exit takes the entrance outside the play area, so the one in it is never
        // jumped into and nothing above it is refilled.
        {"bad_fall_path_exit.json",
         {"level 1: \"cells\" (row 5, column 0): portal outside the Height x Width play area",
          "level 1: \"cells\" (row 2, column 0): portal exit 1 leads to entrance 1 at row 5, "
          "column 0, the last of that number but outside the Height x Width play area; the fall "
          "path ends at the exit",
          "level 1: \"cells\" (row 0, column 1): on no fall path, so it is never refilled",
          "level 1: \"cells\" (row 1, column 1): on no fall path, so it is never refilled"}},
        // Two entrances 1, one exit: it takes the later. Above the earlier stands a frozen
        // maker, which never leaves its cell and so needs no refill.
        {"bad_fall_path_unreached.json",
         {"level 1: \"cells\" (row 2, column 2): a second entrance 1 (also at row 3, column 1): "
          "exits 1 lead only to that last one, this one is never jumped into",
          "level 1: \"cells\" (row 1, column 2): on no fall path, so it is never refilled",
          "level 1: \"cells\" (row 2, column 2): on no fall path, so it is never refilled"}},
    };
    for (const BrokenFile& file : files) {
        // Adds the file name to any failure in this round of the loop, since the checks below
        // share the same lines for all files.
        SCOPED_TRACE(file.name);
        const std::string path = kData + file.name;
        FileRun run = runOn(path);
        EXPECT_EQ(run.status, LevelCheck::kProblems);
        // Problems in a level belong on the normal output; the error stream is for files that
        // cannot be read.
        EXPECT_TRUE(run.err.empty()) << run.err;
        // One more than the problems, for the summary line. Being an ASSERT it also stops before
        // the loop below could index past the end of a shorter output.
        ASSERT_EQ(run.lines.size(), file.problems.size() + 1);
        for (size_t i = 0; i < file.problems.size(); ++i) {
            EXPECT_EQ(run.lines[i], path + ": " + file.problems[i]);
        }
        std::string count = std::to_string(file.problems.size());
        // The text stops at " problem" so that it fits both "1 problem" and "4 problems".
        EXPECT_EQ(run.lines.back().rfind(path + ": " + count + " problem", 0), 0u)
            << run.lines.back();
    }
}

// A missing file and a directory get a status of their own, with nothing on the normal output, so
// a caller can tell a bad path from a bad level.
TEST(LevelCheckTest, UnreadableFilesAreNotProblems) {
    for (std::string path : {kData + "no_such_file.json", kData}) {
        FileRun run = runOn(path);
        EXPECT_EQ(run.status, LevelCheck::kUnusable) << path;
        EXPECT_TRUE(run.lines.empty()) << path;
        // Just the start is compared; what follows the colon is the reason for the failure and is
        // left open.
        EXPECT_EQ(run.err.rfind(path + ": cannot read the file: ", 0), 0u) << run.err;
    }
}

TEST(LevelCheckTest, SyntaxErrorPositionCountsLinesAndColumns) {
    LevelCheck::Report report = LevelCheck::checkText("x.json", "{\"levels\":\n[\n  {\"a\":,}]}");
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0], "x.json: line 3, column 8: JSON syntax error: Invalid value.");

    // With no text at all the position is still the first line and column, not 0; the parser's own
    // words after it are not compared.
    report = LevelCheck::checkText("x.json", "");
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].rfind("x.json: line 1, column 1: JSON syntax error: ", 0), 0u);
}

// Covers faults found before any single level is looked at, so the lines carry no level number.
TEST(LevelCheckTest, FileLevelShapes) {
    struct Case {
        const char* text;
        // Null stands for a syntax error, whose position and wording are not compared.
        const char* problem;
    };
    const Case cases[] = {
        {"[]", "x.json: the file is not a JSON object"},
        {"{\"levels\":{}}", "x.json: \"levels\" is not an array"},
        {"{\"levels\":[]}", "x.json: \"levels\" is empty"},
        {"{\"levels\":[]} x", nullptr},  // trailing text is a syntax error
        {"{\"levels\":[],}", nullptr},   // so is a trailing comma: no extensions
    };
    for (const Case& c : cases) {
        LevelCheck::Report report = LevelCheck::checkText("x.json", c.text);
        // Exactly one problem also means that a syntax error ends the check: the last two texts
        // have an empty "levels" as well, and that is not reported on top.
        ASSERT_EQ(report.problems.size(), 1u) << c.text;
        if (c.problem != nullptr) {
            EXPECT_EQ(report.problems[0], c.problem);
        } else {
            EXPECT_NE(report.problems[0].find("JSON syntax error"), std::string::npos)
                << report.problems[0];
        }
    }
}

// Varies one piece or one goal at a time on the same level. The first two loops keep the goal at 1
// and change the piece; the last two leave the board empty and change the goal.
TEST(LevelCheckTest, KindsThatMayStandOrBeAskedFor) {
    // One cell and one goal per case on an otherwise clean 3 x 3 level.
    auto gridWith = [](int corner) {
        std::string grid = "[";
        for (int r = 0; r < 10; ++r) {
            grid += r ? ",[" : "[";
            for (int c = 0; c < 9; ++c) {
                // The value goes to row 0, column 0, which is inside the play area; the other 89
                // entries are 0.
                grid += (c ? "," : "") + std::to_string(r == 0 && c == 0 ? corner : 0);
            }
            grid += "]";
        }
        return grid + "]";
    };
    // Returns the problems for one piece in the corner and one goal with a count of 2. Warnings
    // are not handed back, so a value that draws just a warning counts as accepted.
    auto check = [&](int piece, int goal) {
        std::string grid = gridWith(piece);
        // Used for the cells, which makes them all plain, so the piece is not reported for the
        // cell it stands on.
        std::string zeros = gridWith(0);
        std::string text =
            "{\"levels\":[{\"Height\":3,\"Width\":3,\"movecount\":5,\"color\":63,"
            "\"cells\":" +
            zeros + ",\"candies\":" + grid +
            ",\"scores\":[1,2,3],\"targets\":[{\"target\":" + std::to_string(goal) +
            ",\"count\":2},{\"target\":0,\"count\":0},"
            "{\"target\":0,\"count\":0},{\"target\":0,\"count\":0}]}]}";
        return LevelCheck::checkText("x.json", text).problems;
    };
    // Placeable pieces and goals that something counts for.
    for (int kind : {1,   16,  46,  55,  66,  76,  300086, 96,  106, 116, 117, 121, 126, 127, 134,
                     135, 138, 140, 142, 146, 149, 150,    152, 157, 171, 172, 176, 177, 203}) {
        // 300086 in this list is time bomb 86 with a move counter of 3: 86 + 3 x 100000. Without a
        // counter the bomb would be reported.
        std::vector<std::string> problems = check(kind, 1);
        EXPECT_TRUE(problems.empty()) << kind << ": " << (problems.empty() ? "" : problems[0]);
    }
    for (int kind : {7, 10, 47, 141, 147, 154, 155, 156, 159, 173, 199, 201, 204, 205, 999}) {
        // One problem and no more: a refused kind is reported once and sets off no further
        // findings.
        EXPECT_EQ(check(kind, 1).size(), 1u) << kind;
    }
    for (int goal : {1, 36, 82, 101, 119, 147, 148, 151, 153, 154, 158}) {
        // The board has no piece of the kind asked for, so these goals pass because the level can
        // supply them during play.
        EXPECT_TRUE(check(0, goal).empty()) << goal;
    }
    // Candles, locks, paper and drop items only come from the level: none placed is a
    // problem.
    for (int goal :
         {0, 7, 127, 134, 141, 142, 143, 145, 146, 155, 156, 159, 171, 176, 199, 201, 500}) {
        EXPECT_EQ(check(0, goal).size(), 1u) << goal;
    }
}

namespace {

// A level file of one level of `height` x `width` whose top rows of pieces are `rows`.
std::string oneLevel(int height, int width, const std::vector<std::vector<int>>& rows) {
    // Pieces not given in `rows` are written as 0, and the grid is filled up to 10 x 9. `rows` may
    // be shorter than the grid, and its rows may differ in length.
    std::string candies = "[";
    for (int r = 0; r < 10; ++r) {
        candies += r ? ",[" : "[";
        for (int c = 0; c < 9; ++c) {
            // The row test has to come first: && then skips the second half, which would otherwise
            // index past the end of `rows`.
            const bool given = r < static_cast<int>(rows.size()) &&
                               c < static_cast<int>(rows[static_cast<size_t>(r)].size());
            candies +=
                (c ? "," : "") +
                std::to_string(given ? rows[static_cast<size_t>(r)][static_cast<size_t>(c)] : 0);
        }
        candies += "]";
    }
    candies += "]";
    std::string cells = "[";
    for (int r = 0; r < 10; ++r) {
        // Nine plain cells to a row, so no void cell or portal plays a part in whether the board
        // has a move.
        cells += std::string(r ? "," : "") + "[0,0,0,0,0,0,0,0,0]";
    }
    cells += "]";
    // Colour mask 7 allows three colours, bits 0 to 2, and the one real goal asks for five of
    // colour 1.
    return "{\"levels\":[{\"Height\":" + std::to_string(height) +
           ",\"Width\":" + std::to_string(width) +
           ",\"movecount\":10,\"color\":7,\"cells\":" + cells + ",\"candies\":" + candies +
           ",\"scores\":[100,200,300],\"targets\":[{\"target\":1,\"count\":5},"
           "{\"target\":0,\"count\":0},{\"target\":0,\"count\":0},{\"target\":0,\"count\":0}]}]}";
}

}  // namespace

// A board may lack a move as dealt and still be fine if a reshuffle can produce one; it is
// reported when that does not help either.
TEST(LevelCheckTest, ABoardThatNeverOffersAMoveIsReported) {
    struct Case {
        // Used in failure messages alone, to tell the cases apart.
        const char* what;
        int height;
        int width;
        std::vector<std::vector<int>> rows;
        bool stuck;
    };
    const Case cases[] = {
        // Two colour pieces that can never meet, among chocolate, which does not move.
        {"two pieces among blockers", 2, 2, {{1, 122}, {122, 2}}, true},
        {"nothing but blockers", 2, 2, {{122, 122}, {122, 122}}, true},
        {"a pair to blast", 2, 2, {{1, 1}, {122, 122}}, false},
        // No move as dealt, but a reshuffle gives one.
        {"a board a reshuffle mends", 3, 3, {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelCheck::Report report =
            LevelCheck::checkText("f.json", oneLevel(c.height, c.width, c.rows));
        // The whole line is compared, including the number of trial plays and their seeds, so
        // changing how many plays the checker makes changes this text too.
        if (c.stuck) {
            ASSERT_EQ(report.problems.size(), 1u);
            EXPECT_EQ(report.problems[0],
                      "f.json: level 1: the board never offers a move: 2 of 2 short plays (seeds "
                      "1 to 2) were lost before any tap could be played");
        } else {
            // The 3 x 3 case arrives here with no two equal pieces side by side or one above the
            // other, but with three of each colour, which is enough for a reshuffle to bring a
            // pair together.
            EXPECT_TRUE(report.problems.empty()) << report.problems[0];
        }
    }
}
