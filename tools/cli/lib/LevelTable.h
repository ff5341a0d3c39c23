#pragma once

#include <string>
#include <vector>

class LevelManager;

// The level table of docs/levels.md: one row per level of a level file saying what the
// level is (size, colours, moves, goals, what it shows) and how often a bot strategy won it.
// The table is written by the tool and read back by the test that keeps the document current.
class LevelTable {
public:
    struct Row {
        int level = 0;
        std::string size;  // "Height x Width"
        int colours = 0;
        int moves = 0;
        std::string goals;      // "12 colour 1, 6 boxes"
        std::string mechanics;  // LevelMechanics names, ", " between; "-" for none
        int plays = 0;          // bot plays behind the win rate; 0 when not measured
        int wins = 0;

        bool sameLevelAs(const Row& other) const;
    };

    // The rows of every level `levels` holds, without win rates.
    static std::vector<Row> rows(const LevelManager& levels);
    // The table as Markdown: a header and one line per row.
    static std::string markdown(const std::vector<Row>& rows);
    // Reads the first table of `text` written by markdown(). False with `error` set when
    // there is none or a line of it cannot be read.
    static bool parse(const std::string& text, std::vector<Row>& rows, std::string& error);

    // Per mechanic the first level showing it, as a Markdown table.
    static std::string firstLevelsMarkdown(const LevelManager& levels);

    // How a goal of `kind` reads in the table: "colour 3", "boxes", "jewel 2", ...
    static std::string goalName(int kind);
    // The win rate as the table shows it, "87.5 %", or "-" when not measured.
    static std::string winRate(const Row& row);
};
