/*
 * Builds the level table from a LevelManager, writes it as Markdown and reads that Markdown back
 * into rows. rows() fills everything except the bot results, markdown() prints one line per row,
 * and parse() reverses it, so the two must change together: the header text, the column order and
 * the win rate wording are their shared format. Rows hold goals and mechanics as finished text,
 * which means parse() copies those cells without interpreting them. No state is kept between
 * calls.
 */
#include "tools/cli/lib/LevelTable.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "game/level/CandyAndTargetID.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMechanics.h"

namespace {

// parse() finds the table by comparing a whole line with this text, so changing even a space here
// makes tables already written unreadable until they are generated again.
const char* const kHeader =
    "| level | size | colours | moves | goals | mechanics | goals bot wins |";
const char* const kRule = "|---|---|---|---|---|---|---|";

// An empty list gives "-", so a cell is not left blank. The separator depends on the text gathered
// so far: the first part gets none, each later one gets ", " before it.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : ", ") + part;
    }
    return out.empty() ? "-" : out;
}

// Counts bits 0 to 5 and ignores higher ones: a mask of 45 (binary 101101) gives 4.
int colourCount(int mask) {
    int n = 0;
    for (int c = 0; c < 6; ++c) {
        n += (mask >> c) & 1;
    }
    return n;
}

std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of one table line, without the outer bars.
std::vector<std::string> cellsOf(const std::string& line) {
    // Starts at 1 to step over the opening bar and drops whatever follows the last bar. "| 3 | 9 x
    // 9 |" gives "3" and "9 x 9". An empty cell is kept as "", so later cells keep their column.
    std::vector<std::string> cells;
    size_t at = 1;
    while (at < line.size()) {
        const size_t bar = line.find('|', at);
        if (bar == std::string::npos) {
            break;
        }
        cells.push_back(trim(line.substr(at, bar - at)));
        at = bar + 1;
    }
    return cells;
}

bool readInt(const std::string& text, int& value) {
    char* end = nullptr;
    const long read = std::strtol(text.c_str(), &end, 10);
    // strtol leaves `end` on the terminator for empty text too, hence the separate test for it. On
    // failure `value` is untouched.
    if (text.empty() || end == nullptr || *end != '\0') {
        return false;
    }
    value = static_cast<int>(read);
    return true;
}

// "87.5 % of 200" -> wins and plays; "-" -> not measured.
bool readWins(const std::string& text, int& wins, int& plays) {
    wins = plays = 0;
    if (text == "-") {
        return true;
    }
    int won = 0;
    int of = 0;
    // Reads the form winRate() writes: "45 of 50 (90.0 %)" gives 45 wins and 50 plays, and the
    // percentage is ignored because it follows from the two counts. Impossible counts are refused,
    // leaving both outputs at 0.
    if (std::sscanf(text.c_str(), "%d of %d", &won, &of) != 2 || of <= 0 || won < 0 || won > of) {
        return false;
    }
    wins = won;
    plays = of;
    return true;
}

}  // namespace

// Leaves out plays and wins, so a row read from a document can match a freshly built one that has
// no bot results.
bool LevelTable::Row::sameLevelAs(const Row& other) const {
    return level == other.level && size == other.size && colours == other.colours &&
           moves == other.moves && goals == other.goals && mechanics == other.mechanics;
}

std::string LevelTable::goalName(int kind) {
    if (kind >= 1 && kind <= 6) {
        return "colour " + std::to_string(kind);
    }
    // CandyJewel itself is outside this range and goes on to the tests below; CandyJewel + 2 reads
    // "jewel 2".
    if (kind > CandyJewel && kind <= CandyJewel + 6) {
        return "jewel " + std::to_string(kind - CandyJewel);
    }
    if (kind >= CandyDrop1 && kind <= CandyDrop8) {
        return "drop item " + std::to_string(kind - CandyDrop1 + 1);
    }
    switch (kind) {
        case TargetAnyRocket:
            return "rockets";
        case CandyBomb:
            return "bombs";
        case TargetAnyRubic:
            return "rubics";
        // Both kinds read the same, so the goals text cannot tell them apart.
        case CandyTreeBox1:
        case CandyTreeBox2:
            return "boxes";
        case CandyChoco1:
            return "chocolate";
        case TargetAnyColorChoco:
            return "coloured chocolate";
        case CandyMetalChoco:
            return "metal chocolate";
        case CandyBubble:
            return "paper";
        case CandyWire:
            return "locks";
        case CandyCandle:
            return "candles";
        case CandyPiggy1:
            return "piggy banks";
        case CandySwapPiggy:
            return "swap piggies";
        case TargetAnyMushroom:
            return "mushrooms";
        case TargetAnyHat:
            return "hats";
        case TargetAnyChair:
            return "chairs";
        case CandyGift:
            return "gifts";
        case CandyNelumbo:
            return "doughnuts";
        case CandyOctopus:
            return "octopus";
        case CandyFrozen:
            return "frozen";
        default:
            return "kind " + std::to_string(kind);
    }
}

std::string LevelTable::winRate(const Row& row) {
    // Also keeps the division below from dividing by zero. 7 wins in 8 plays read "7 of 8 (87.5
    // %)".
    if (row.plays <= 0) {
        return "-";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d of %d (%.1f %%)", row.wins, row.plays,
                  100.0 * row.wins / row.plays);
    return text;
}

std::vector<LevelTable::Row> LevelTable::rows(const LevelManager& levels) {
    std::vector<Row> out;
    for (int i = 0; i < levels.getLevelCount(); ++i) {
        std::unique_ptr<Level> level = levels.getLevel(i);
        // A level that cannot be had is left out, but the number comes from the index, so the
        // levels after it keep theirs.
        if (!level) {
            continue;
        }
        Row row;
        row.level = i + 1;
        row.size = std::to_string(level->mHeight) + " x " + std::to_string(level->mWidth);
        row.colours = colourCount(level->mColorMask);
        row.moves = level->mMoveCount;
        std::vector<std::string> goals;
        for (int t = 0; t < level->mTargetCount; ++t) {
            goals.push_back(std::to_string(level->mTargets[t].count) + " " +
                            goalName(level->mTargets[t].kind));
        }
        row.goals = join(goals);
        row.mechanics = join(LevelMechanics::of(*level));
        out.push_back(row);
    }
    return out;
}

std::string LevelTable::markdown(const std::vector<Row>& rows) {
    std::ostringstream out;
    out << kHeader << "\n" << kRule << "\n";
    for (const Row& row : rows) {
        out << "| " << row.level << " | " << row.size << " | " << row.colours << " | " << row.moves
            << " | " << row.goals << " | " << row.mechanics << " | " << winRate(row) << " |\n";
    }
    return out.str();
}

// Clears `rows` first. On a bad row it stops with the rows before it still in the list, so callers
// should use the list only on true.
bool LevelTable::parse(const std::string& text, std::vector<Row>& rows, std::string& error) {
    rows.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool inTable = false;
    while (std::getline(in, line)) {
        ++number;
        if (!inTable) {
            inTable = line == kHeader;
            continue;
        }
        // The rule line starts with a bar as well and would fail as a row, since "---" is not a
        // number.
        if (line == kRule) {
            continue;
        }
        // The first line without a leading bar ends the table; later tables in the text are not
        // looked at.
        if (line.empty() || line[0] != '|') {
            break;
        }
        const std::vector<std::string> cells = cellsOf(line);
        Row row;
        // The cell count is tested first, which keeps every index used here and below within the
        // list.
        if (cells.size() != 7 || !readInt(cells[0], row.level) || !readInt(cells[2], row.colours) ||
            !readInt(cells[3], row.moves) || !readWins(cells[6], row.wins, row.plays)) {
            error = "line " + std::to_string(number) + ": not a row of the level table: " + line;
            return false;
        }
        row.size = cells[1];
        row.goals = cells[4];
        row.mechanics = cells[5];
        rows.push_back(row);
    }
    // A header with no rows under it counts as a table and gives an empty list with true.
    if (!inTable) {
        error = std::string("no level table (a line \"") + kHeader + "\")";
        return false;
    }
    return true;
}

std::string LevelTable::firstLevelsMarkdown(const LevelManager& levels) {
    std::ostringstream out;
    out << "| mechanic | first level |\n|---|---|\n";
    for (const LevelMechanics::FirstLevel& first : LevelMechanics::firstLevels(levels)) {
        out << "| " << first.mechanic << " | " << first.level << " |\n";
    }
    return out.str();
}
