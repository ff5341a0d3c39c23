#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The level designer's check of a level file. The game reads level files forgivingly
// (whatever is missing reads as 0); this says what is wrong instead, one line per problem:
// "FILE: level N: member (row R, column C): what". Rows and columns count from 0 as on the
// board (row 0 at the top); level and goal numbers count from 1.
class LevelCheck {
public:
    struct Report {
        int levelCount = 0;
        std::vector<std::string> problems;
        // What a level may be meant to do but often is not: "FILE: level N: warning: ...".
        std::vector<std::string> warnings;
    };

    // Exit statuses of `runFile`.
    static constexpr int kClean = 0;
    static constexpr int kProblems = 1;
    static constexpr int kUnusable = 2;

    // Checks level-file text; `fileName` only prefixes the messages.
    static Report checkText(const std::string& fileName, const std::string& text);
    // Reads and checks `path`: the problems and warnings, then a one-line summary, go to
    // `out`; an unreadable file is reported on `err`. Warnings change the exit status only
    // when `strict`.
    static int runFile(const std::string& path, std::ostream& out, std::ostream& err,
                       bool strict = false);
};
