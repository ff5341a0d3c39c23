/*
 * Validates one parsed level object and turns what it finds into text lines. Control enters at
 * `check`, which first reads the size, moves, colour mask and drop source, then the two 10 x 9
 * grids, and last the scores and goals. Each reader stores its value in a member or sets a
 * `mHave...` flag, and later checks consult these to judge only what was read well, so the order
 * of the calls matters. Goals come late because they are weighed against the colour mask, the
 * placed pieces, the drop source and the fall paths. Results and goals pile up in the object, so
 * one instance serves one level.
 */
#include "tools/cli/lib/LevelObjectCheck.h"

#include <algorithm>
#include <map>
#include <utility>

#include "game/level/CandyAndTargetID.h"
#include "game/level/CandyKind.h"
#include "game/level/Cell.h"
#include "tools/cli/lib/FallPathCheck.h"
#include "tools/cli/lib/LevelFileRules.h"

namespace {

std::string quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

// One bit for each colour, from bit 0 up: with the six colours that the messages speak of (bits 0
// to 5) this is 63.
constexpr int kAllColors = (1 << CandyKind::kColorCount) - 1;

}  // namespace

// `mProblems` is a reference and `mWarnings` a plain pointer, so both vectors belong to the caller
// and must outlive this object. Lines are appended, which lets several levels share one list.
LevelObjectCheck::LevelObjectCheck(std::string prefix, std::vector<std::string>& problems,
                                   std::vector<std::string>* warnings)
    : mPrefix(std::move(prefix)), mProblems(problems), mWarnings(warnings) {}

// Defined here and not in the header because `mFallPaths` is a `unique_ptr` to a class that the
// header only declares. Deleting it needs the full type, which FallPathCheck.h brings in above.
LevelObjectCheck::~LevelObjectCheck() = default;

void LevelObjectCheck::problem(const std::string& text) {
    mProblems.push_back(mPrefix + text);
}

// Without a warnings list the text is dropped, so callers can report a warning without testing for
// one.
void LevelObjectCheck::warning(const std::string& text) {
    if (mWarnings != nullptr) {
        mWarnings->push_back(mPrefix + "warning: " + text);
    }
}

// Built once, on the first call. The order also shows to the user: `unknownMember` prints it when
// no name is close, and on a tie the earlier name wins.
const std::vector<const char*>& LevelObjectCheck::knownMembers() {
    static const std::vector<const char*> members = {"Height", "Width",   "movecount",
                                                     "color",  "cells",   "candies",
                                                     "scores", "targets", "mLevelCandySource"};
    return members;
}

namespace {

// Edits (insert, delete, replace) between two names, for spotting a mistyped one.
size_t editDistance(const std::string& a, const std::string& b) {
    // A single row stands in for the usual table: after round i, `row[j]` is the distance between
    // the first i characters of `a` and the first j of `b`. It starts as the distance from an
    // empty `a`, which is j insertions.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Until it is overwritten, `row[j]` still holds the value of the previous round. It is
            // kept because the next column needs it as its diagonal; reading it after the
            // assignment would mix two rounds.
            const size_t up = row[j];
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

// Says how the name differs from `known`: a near miss gets one suggestion, anything else gets the
// full list. `checkTarget` uses it too, with the two members of a goal.
std::string LevelObjectCheck::unknownMember(const std::string& name,
                                            const std::vector<const char*>& known) {
    std::string text = "unknown member \"" + name + "\"";
    const char* closest = nullptr;
    // Starting at 3 with a strict comparison accepts at most two edits. "movecont" is one
    // insertion from "movecount", and "width" one replacement from "Width", since case counts as a
    // difference.
    size_t best = 3;
    for (const char* candidate : known) {
        const size_t d = editDistance(name, candidate);
        if (d < best) {
            best = d;
            closest = candidate;
        }
    }
    if (closest != nullptr) {
        return text + " (did you mean \"" + closest + "\"?); the game ignores it";
    }
    std::string list;
    for (const char* candidate : known) {
        list += std::string(list.empty() ? "" : ", ") + candidate;
    }
    return text + ", the game ignores it (known: " + list + ")";
}

void LevelObjectCheck::checkMembers(const rapidjson::Value& level) {
    for (auto it = level.MemberBegin(); it != level.MemberEnd(); ++it) {
        // Built with the explicit length because a JSON name may contain a null character, which
        // would cut a plain C string short.
        const std::string name(it->name.GetString(), it->name.GetStringLength());
        const auto& known = knownMembers();
        if (std::none_of(known.begin(), known.end(),
                         [&name](const char* k) { return name == k; })) {
            problem(unknownMember(name, known));
        }
    }
}

void LevelObjectCheck::cellProblem(const char* member, int row, int col, const std::string& text) {
    problem(quoted(member) + " (row " + std::to_string(row) + ", column " + std::to_string(col) +
            "): " + text);
}

// While either size is still 0, because it was missing or out of range, no cell is in play.
bool LevelObjectCheck::inPlay(int row, int col) const {
    return row >= 0 && row < mHeight && col >= 0 && col < mWidth;
}

// Goes on after most problems so that one run reports as much as it can. The sizes must be read
// before the grids are judged, and the fall paths walked before `checkTargets`, which asks them
// about refills and drop items.
void LevelObjectCheck::check(const rapidjson::Value& level) {
    if (!level.IsObject()) {
        problem("not an object");
        return;
    }
    checkMembers(level);
    checkRange(level, "Height", 1, kRows, mHeight);
    checkRange(level, "Width", 1, kCols, mWidth);
    int moves = 0;
    // A missing or unusable count takes the other branch with `moves` still 0, so `mMoves` is 0
    // both then and after a rejected value. `checkTightGoals` reads 0 as unknown.
    if (readInt(level, "movecount", true, moves) && moves <= 0) {
        problem("\"movecount\" is " + std::to_string(moves) + ", must be above 0");
    } else {
        mMoves = moves;
    }
    checkColorMask(level);
    checkDropSource(level);
    mHaveCells = readGrid(level, "cells", mCells);
    mHaveCandies = readGrid(level, "candies", mCandies);
    if (mHaveCells) {
        checkCells();
        checkPortals();
        // The walk needs the play area; without it every cell would look unreachable. A
        // play area of void cells only is one problem, not one per unreached cell.
        if (mHeight > 0 && mWidth > 0 && !checkAllVoid()) {
            mFallPaths = std::make_unique<FallPathCheck>(mPrefix, mProblems);
            mFallPaths->check(mCells, mHaveCandies ? &mCandies : nullptr, mHeight, mWidth);
        }
    }
    if (mHaveCandies) {
        checkCandies();
        checkOutside();
    }
    checkScores(level);
    checkTargets(level);
    checkTightGoals();
    // Clearing the lowest set bit leaves nothing when just one was set: 8 & 7 is 0, so one colour,
    // while 12 & 11 is 8, so more than one. The flag keeps masks that were already reported out of
    // this.
    if (mHaveColorMask && mColorMask != 0 && (mColorMask & (mColorMask - 1)) == 0) {
        warning("\"color\" " + std::to_string(mColorMask) +
                " deals one colour only: every refill joins the groups around it");
    }
}

// Must be called with both sizes above 0: with an empty area the loops find no counterexample and
// the board would be reported as all void.
bool LevelObjectCheck::checkAllVoid() {
    for (int r = 0; r < mHeight; ++r) {
        for (int c = 0; c < mWidth; ++c) {
            // The last digit is the cell code, so 21 is void as well as 1. A negative value ends
            // the search as not void; `checkCells` reports it on its own.
            if (mCells[r][c] < 0 || mCells[r][c] % 10 != 1) {
                return false;
            }
        }
    }
    problem("\"cells\": every cell of the " + std::to_string(mHeight) + " x " +
            std::to_string(mWidth) + " play area is void (1): there is no board to play");
    return true;
}

void LevelObjectCheck::checkOutside() {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            // The test for sizes above 0 matters because `inPlay` is false everywhere when a size
            // is unknown, and every placed piece would then be reported as outside.
            if (!inPlay(r, c) && mCandies[r][c] != 0 && mHeight > 0 && mWidth > 0) {
                cellProblem("candies", r, c,
                            std::to_string(mCandies[r][c]) +
                                " outside the Height x Width play area, the game never places "
                                "it");
            }
        }
    }
}

// Leaves `value` untouched on failure, so the caller's default stands. An absent optional member
// returns false without a problem, while a present one of the wrong type is reported even when
// optional.
bool LevelObjectCheck::readInt(const rapidjson::Value& level, const char* key, bool required,
                               int& value) {
    auto it = level.FindMember(key);
    if (it == level.MemberEnd()) {
        if (required) {
            problem("missing " + quoted(key));
        }
        return false;
    }
    // `IsInt` also turns down 3.0, "3" and 3000000000: a fraction part, a string, or a number
    // beyond 32 bits is not accepted.
    if (!it->value.IsInt()) {
        problem(quoted(key) + " is not a 32-bit integer");
        return false;
    }
    value = it->value.GetInt();
    return true;
}

void LevelObjectCheck::checkRange(const rapidjson::Value& level, const char* key, int lo, int hi,
                                  int& value) {
    int read = 0;
    if (!readInt(level, key, true, read)) {
        return;
    }
    // A value out of range is never stored, so `mHeight` and `mWidth` stay at 0 or within the
    // grid. The loops that run up to them rely on this to stay inside the 10 x 9 arrays.
    if (read < lo || read > hi) {
        problem(quoted(key) + " is " + std::to_string(read) + ", must be " + std::to_string(lo) +
                " to " + std::to_string(hi));
        return;
    }
    value = read;
}

// The mask is stored even when it is rejected; `mHaveColorMask` is what tells later checks that it
// can be used.
void LevelObjectCheck::checkColorMask(const rapidjson::Value& level) {
    if (!readInt(level, "color", true, mColorMask)) {
        return;
    }
    std::string value = std::to_string(mColorMask);
    // With 63 as the full mask, 64 has no colour bit and gets the first message. 65 allows colour
    // 0 but also sets bit 6, so it gets the second.
    if ((mColorMask & kAllColors) == 0) {
        problem("\"color\" is " + value + ", must allow at least one colour (bits 0 to 5)");
    } else if ((mColorMask & ~kAllColors) != 0) {
        problem("\"color\" is " + value + ", bits above 5 are not colours");
    } else {
        mHaveColorMask = true;
    }
}

void LevelObjectCheck::checkDropSource(const rapidjson::Value& level) {
    int source = 0;
    // The member is optional: when it is absent both values stay 0, which means no drop source and
    // skips the kind check below.
    if (readInt(level, "mLevelCandySource", false, source)) {
        mDropSource = source;
    }
    if (source != 0 && !LevelFileRules::isDropSource(source)) {
        problem("\"mLevelCandySource\" is " + std::to_string(source) +
                ", not a kind that can fall");
    }
}

bool LevelObjectCheck::readGrid(const rapidjson::Value& level, const char* key,
                                int (&grid)[kRows][kCols]) {
    auto it = level.FindMember(key);
    if (it == level.MemberEnd()) {
        problem("missing " + quoted(key));
        return false;
    }
    const rapidjson::Value& rows = it->value;
    if (!rows.IsArray()) {
        problem(quoted(key) + " is not an array of rows");
        return false;
    }
    if (rows.Size() != kRows) {
        problem(quoted(key) + " has " + std::to_string(rows.Size()) + " rows, must have 10");
        return false;
    }
    // From here on a bad row or entry is noted and the reading goes on, so each one gets its own
    // line. The grid may then be only partly filled, and the false result keeps the caller from
    // using it.
    bool ok = true;
    for (int r = 0; r < kRows; ++r) {
        const rapidjson::Value& row = rows[r];
        std::string name = quoted(key) + " row " + std::to_string(r);
        if (!row.IsArray()) {
            problem(name + " is not an array");
            ok = false;
            continue;
        }
        if (row.Size() != kCols) {
            problem(name + " has " + std::to_string(row.Size()) + " entries, must have 9");
            ok = false;
            continue;
        }
        for (int c = 0; c < kCols; ++c) {
            if (!row[c].IsInt()) {
                cellProblem(key, r, c, "not a 32-bit integer");
                ok = false;
                continue;
            }
            grid[r][c] = row[c].GetInt();
        }
    }
    return ok;
}

// Looks at all 10 x 9 cells, not just the play area, because a portal outside it is a problem too.
// Each cell gets at most one line, as the checks run from the value itself to its code and then to
// its portals.
void LevelObjectCheck::checkCells() {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            int value = mCells[r][c];
            if (value < 0) {
                cellProblem("cells", r, c, std::to_string(value) + " is negative");
                continue;
            }
            const int code = value % 10;
            if (code != 0 && code != 1 && code != 3 && code != 4) {
                cellProblem("cells", r, c,
                            "unknown cell code " + std::to_string(code) + " in " +
                                std::to_string(value) +
                                " (last digit: 0 plain, 1 void, 3 drop entrance, 4 drop exit)");
                continue;
            }
            // `Cell` from the game's level code splits the value into void flag and portal
            // numbers. The piece value is passed as 0 because only the cell half is wanted here.
            Cell cell;
            cell.initWithValue(r, c, value, 0);
            // 21 in play ends in 1 and has a digit above it, so it is reported here. Outside the
            // play area the same value passes silently through the next test.
            if (cell.mIsVoid && value >= 10 && inPlay(r, c)) {
                cellProblem("cells", r, c,
                            "portal digits of " + std::to_string(value) +
                                " on a void cell: a void cell has no portal, the game ignores "
                                "them");
                continue;
            }
            if (cell.mIsVoid || (cell.mPortalIn == 0 && cell.mPortalOut == 0)) {
                continue;
            }
            if (!inPlay(r, c)) {
                cellProblem("cells", r, c, "portal outside the Height x Width play area");
            } else if (cell.mPortalIn > 0 && cell.mPortalOut > 0) {
                // The board links only exits that are not entrances as well.
                cellProblem("cells", r, c,
                            "portal exit " + std::to_string(cell.mPortalOut) +
                                " is ignored on a cell that is also entrance " +
                                std::to_string(cell.mPortalIn));
            }
        }
    }
}

// Collects the places of each portal number in the play area, row by row, then compares the two
// maps. The row order is what makes the last place in a list the entrance that the exits lead to.
void LevelObjectCheck::checkPortals() {
    std::map<int, std::vector<std::pair<int, int>>> entrances;
    std::map<int, std::vector<std::pair<int, int>>> exits;
    for (int r = 0; r < mHeight; ++r) {
        for (int c = 0; c < mWidth; ++c) {
            if (mCells[r][c] < 0) {
                continue;
            }
            Cell cell;
            cell.initWithValue(r, c, mCells[r][c], 0);
            // A cell that is both is filed as an entrance alone, in step with the note in
            // `checkCells`. If its exit number has no other exit, the entrance of that number is
            // reported below as having none.
            if (cell.mPortalIn > 0) {
                entrances[cell.mPortalIn].emplace_back(r, c);
            } else if (cell.mPortalOut > 0) {
                exits[cell.mPortalOut].emplace_back(r, c);
            }
        }
    }
    for (const auto& [number, places] : entrances) {
        // The exit leads to the last entrance of its number in row order.
        for (size_t i = 0; i + 1 < places.size(); ++i) {
            cellProblem("cells", places[i].first, places[i].second,
                        "a second entrance " + std::to_string(number) + " (also at row " +
                            std::to_string(places.back().first) + ", column " +
                            std::to_string(places.back().second) + "): exits " +
                            std::to_string(number) +
                            " lead only to that last one, this one is never jumped into");
        }
    }
    for (const auto& [number, places] : exits) {
        if (entrances.count(number) == 0) {
            for (auto [r, c] : places) {
                cellProblem("cells", r, c,
                            "portal exit " + std::to_string(number) + " has no entrance " +
                                std::to_string(number));
            }
        }
    }
    for (const auto& [number, places] : entrances) {
        if (exits.count(number) == 0) {
            for (auto [r, c] : places) {
                cellProblem("cells", r, c,
                            "portal entrance " + std::to_string(number) + " has no exit " +
                                std::to_string(number));
            }
        }
    }
}

void LevelObjectCheck::checkCandies() {
    for (int r = 0; r < mHeight; ++r) {
        for (int c = 0; c < mWidth; ++c) {
            int value = mCandies[r][c];
            if (value < 0) {
                cellProblem("candies", r, c, std::to_string(value) + " is negative");
                continue;
            }
            if (value == 0) {
                continue;
            }
            // Codes are compared only when the "cells" grid was read well. A piece on a void cell
            // gets this one line and its kind is not looked at.
            if (mHaveCells && mCells[r][c] >= 0 && mCells[r][c] % 10 == 1) {
                cellProblem("candies", r, c, std::to_string(value) + " on a void cell");
                continue;
            }
            Cell cell;
            cell.initWithValue(r, c, 0, value);
            int kind = cell.mCandyType;
            // Kind 0 passes, so a nonzero value may still leave the colour random. An unknown kind
            // does not end the checks of this cell: its counter is judged as well.
            if (!LevelFileRules::isPlaceableKind(kind)) {
                cellProblem("candies", r, c, "unknown piece kind " + std::to_string(kind));
            }
            // The counter sits above the fifth digit: 500083 is time bomb 83 with 5 moves and
            // passes. A bare 83 has counter 0 and is reported, and so is a counter on any other
            // kind.
            bool timebomb = kind > CandyTimebomb && kind <= CandyTimebomb + 6;
            if (timebomb && cell.mCandyParam <= 0) {
                cellProblem("candies", r, c,
                            "time bomb " + std::to_string(kind) +
                                " needs a move counter (value + counter x 100000)");
            } else if (!timebomb && cell.mCandyParam != 0) {
                cellProblem("candies", r, c,
                            "counter " + std::to_string(cell.mCandyParam) +
                                " is only used by time bombs (81 to 86)");
            }
        }
    }
}

void LevelObjectCheck::checkScores(const rapidjson::Value& level) {
    auto it = level.FindMember("scores");
    if (it == level.MemberEnd()) {
        problem("missing \"scores\"");
        return;
    }
    const rapidjson::Value& scores = it->value;
    if (!scores.IsArray()) {
        problem("\"scores\" is not an array");
        return;
    }
    if (scores.Size() != 3) {
        problem("\"scores\" has " + std::to_string(scores.Size()) +
                " entries, must have 3 (one per star)");
        return;
    }
    // Equal scores are allowed, as only a lower one is reported. Each star is compared with the
    // one right before it, even a wrong one: for 1000, 500, 800 star 2 is reported, while 800 is
    // above 500 and passes.
    int previous = 0;
    for (int star = 1; star <= 3; ++star) {
        const rapidjson::Value& v = scores[star - 1];
        std::string name = "\"scores\" star " + std::to_string(star);
        if (!v.IsInt()) {
            problem(name + " is not a 32-bit integer");
            // Stops at the first entry that is no integer, since the stars after it would have
            // nothing to be compared with.
            return;
        }
        int score = v.GetInt();
        if (score <= 0) {
            problem(name + " is " + std::to_string(score) + ", must be above 0");
        } else if (score < previous) {
            problem(name + " is " + std::to_string(score) + ", below star " +
                    std::to_string(star - 1) + " (" + std::to_string(previous) + ")");
        }
        previous = score;
    }
}

void LevelObjectCheck::checkTargets(const rapidjson::Value& level) {
    auto it = level.FindMember("targets");
    if (it == level.MemberEnd()) {
        problem("missing \"targets\"");
        return;
    }
    const rapidjson::Value& targets = it->value;
    if (!targets.IsArray()) {
        problem("\"targets\" is not an array");
        return;
    }
    if (targets.Size() != 4) {
        problem("\"targets\" has " + std::to_string(targets.Size()) + " entries, must have 4");
        return;
    }
    // Counts the slots with a count above 0, including those whose kind turns out wrong. A level
    // with one faulty goal is thus not also reported as having no goals.
    int goals = 0;
    for (int i = 0; i < 4; ++i) {
        checkTarget(i + 1, targets[i], goals);
    }
    if (goals == 0) {
        problem("no goals: the level would be won before the first move");
    }
}

// Takes the count before the kind because a count of 0 marks an unused slot, whose "target" is
// then not looked at. Only a goal that passes all the tests reaches `mGoals` and the three checks
// at the end.
void LevelObjectCheck::checkTarget(int number, const rapidjson::Value& target, int& goals) {
    std::string name = "\"targets\" goal " + std::to_string(number);
    if (!target.IsObject()) {
        problem(name + " is not an object");
        return;
    }
    static const std::vector<const char*> goalMembers = {"target", "count"};
    for (auto it = target.MemberBegin(); it != target.MemberEnd(); ++it) {
        const std::string member(it->name.GetString(), it->name.GetStringLength());
        if (member != "target" && member != "count") {
            problem(name + ": " + unknownMember(member, goalMembers));
        }
    }
    auto countIt = target.FindMember("count");
    if (countIt == target.MemberEnd() || !countIt->value.IsInt()) {
        problem(name + ": \"count\" is missing or not a 32-bit integer");
        return;
    }
    int count = countIt->value.GetInt();
    if (count < 0) {
        problem(name + ": \"count\" is " + std::to_string(count) + ", must be 0 or more");
        return;
    }
    if (count == 0) {
        return;  // an unused slot
    }
    ++goals;
    auto kindIt = target.FindMember("target");
    if (kindIt == target.MemberEnd() || !kindIt->value.IsInt()) {
        problem(name + ": \"target\" is missing or not a 32-bit integer");
        return;
    }
    int kind = kindIt->value.GetInt();
    if (!LevelFileRules::isGoalKind(kind)) {
        problem(name + ": \"target\" " + std::to_string(kind) + " is not a goal kind");
        return;
    }
    // A repeated kind is left out of `mGoals` and of the checks below, which would otherwise weigh
    // the same pieces against each goal separately.
    for (size_t i = 0; i < mGoals.size(); ++i) {
        if (mGoals[i].first == kind) {
            problem(name + ": \"target\" " + std::to_string(kind) +
                    " again: the same goal twice (join the counts in one goal)");
            return;
        }
    }
    mGoals.emplace_back(kind, count);
    // Each of the three returns at once for kinds it does not deal with: colours that are dealt or
    // placed, pieces that are only placed, and items that must fall out.
    checkColourGoal(number, kind, count);
    checkSupply(number, kind, count);
    checkDropGoal(number, kind, count);
}

namespace {

// The kind a piece of `kind` ends as when it takes several hits: stronger boxes, chocolates
// and piggies step down to the first of their ladder, which the goal names.
int ladderBase(int kind) {
    if (kind == CandyTreeBox2) {
        return CandyTreeBox1;
    }
    // Relies on the kinds of one ladder being numbered in a row. `CandyChoco4` becomes
    // `CandyChoco1`, and a kind without a ladder is returned as it is.
    if (kind >= CandyChoco1 && kind <= CandyChoco5) {
        return CandyChoco1;
    }
    if (kind >= CandyPiggy1 && kind <= CandyPiggy3) {
        return CandyPiggy1;
    }
    return kind;
}

}  // namespace

int LevelObjectCheck::supplyOf(int kind) const {
    // Only goals whose pieces the level places and nothing else makes: boxes, chocolates,
    // piggies, candles, octopuses, and the lock and paper layers.
    const bool placedOnly = ladderBase(kind) == CandyTreeBox1 || ladderBase(kind) == CandyChoco1 ||
                            ladderBase(kind) == CandyPiggy1 || kind == CandySwapPiggy ||
                            CandyKind::isCandle(kind) || kind == CandyOctopus ||
                            kind == CandyWire || kind == CandyBubble;
    if (!placedOnly || !mHaveCandies) {
        return -1;
    }
    // A drop source that delivers the goal's kind, or a step of the same ladder, keeps adding
    // pieces, so the placed ones say nothing about the total.
    if (mDropSource != 0 && (CandyKind::countsForTarget(mDropSource, kind) ||
                             ladderBase(mDropSource) == ladderBase(kind))) {
        return -1;
    }
    int supply = 0;
    for (int r = 0; r < mHeight; ++r) {
        for (int c = 0; c < mWidth; ++c) {
            const int value = mCandies[r][c];
            if (value <= 0 || (mHaveCells && mCells[r][c] >= 0 && mCells[r][c] % 10 == 1)) {
                continue;
            }
            Cell cell;
            // The cell value is passed as 0 because void cells were skipped above and only the
            // piece, its lock and its paper are needed.
            cell.initWithValue(r, c, 0, value);
            const int piece = cell.mCandyType;
            if ((kind == CandyTreeBox1 && piece == CandyTreeBoxMaker) ||
                (kind == CandyBubble && (piece == CandyBubbleMaker || piece == CandyOctopus))) {
                return -1;  // a maker (or the octopus, laying paper) makes more as the play goes
            }
            // What is counted depends on the goal: one for each locked cell, one for each layer of
            // paper, otherwise one for each piece. A stronger box or chocolate still counts once,
            // however many hits it takes.
            if (kind == CandyWire) {
                supply += cell.mIsLocked ? 1 : 0;
            } else if (kind == CandyBubble) {
                supply += cell.mPaperLayers;
            } else if (CandyKind::countsForTarget(piece, kind) ||
                       (piece != 0 && ladderBase(piece) == ladderBase(kind))) {
                ++supply;
            }
        }
    }
    return supply;
}

void LevelObjectCheck::checkSupply(int number, int kind, int count) {
    const int supply = supplyOf(kind);
    // A supply of -1 means the total cannot be known, so nothing is reported. With 3 placed and 5
    // asked for, the second message below is used.
    if (supply < 0 || supply >= count) {
        return;
    }
    const std::string name = "\"targets\" goal " + std::to_string(number) + ": asks for " +
                             std::to_string(count) + " of " + std::to_string(kind);
    if (supply == 0) {
        problem(name + ", but none is placed and nothing on the level makes them");
    } else {
        problem(name + ", but only " + std::to_string(supply) +
                " are placed and nothing on the level makes more");
    }
}

void LevelObjectCheck::checkTightGoals() {
    // A colour goal is met a group at a time; more than this many pieces a move on average
    // asks for long chains of luck.
    constexpr int kPiecesPerMove = 8;
    // Runs after `checkTargets` has filled `mGoals`. Without a usable number of moves there is
    // nothing to compare with.
    if (mMoves <= 0) {
        return;
    }
    for (const auto& [kind, count] : mGoals) {
        // With 20 moves the limit is 160 pieces: a goal of 160 passes and 161 brings the warning.
        if (CandyKind::isColorMatching(kind) && count > kPiecesPerMove * mMoves) {
            warning("goal " + std::to_string(kind) + " asks for " + std::to_string(count) +
                    " pieces in " + std::to_string(mMoves) + " moves, more than " +
                    std::to_string(kPiecesPerMove) + " a move: it may be too tight");
        }
    }
}

void LevelObjectCheck::checkColourGoal(int number, int kind, int count) {
    // A colour the level never deals can only be collected from the pieces placed on it.
    if (!CandyKind::isColorMatching(kind) || !mHaveColorMask || !mHaveCandies) {
        return;
    }
    int color = CandyKind::getColor(kind);
    const bool dealt = CandyKind::isColorAllowed(mColorMask, color);
    // A dealt colour comes with every refill, unless a piece that never leaves tops every
    // fall path: then the board only ever holds what it starts with.
    const bool refilled = mFallPaths == nullptr || mFallPaths->anyRefill();
    if (dealt && refilled) {
        return;
    }
    // Two totals for two cases. `placed` counts pieces that already have the colour; `start` adds
    // the cells that could turn out to have it. With 4 placed and 20 random cells, a dealt colour
    // without refills can reach 24, but a colour never dealt only 4.
    int placed = 0;
    int start = 0;
    for (int r = 0; r < mHeight; ++r) {
        for (int c = 0; c < mWidth; ++c) {
            // Only negative values are skipped, unlike in `supplyOf`, because 0 stands for a
            // random colour and has to reach `start`.
            if (mCandies[r][c] < 0 || (mHaveCells && mCells[r][c] >= 0 && mCells[r][c] % 10 == 1)) {
                continue;
            }
            // The kind is in the last three digits, so the counter and layer digits above it drop
            // out: 500083 gives 83.
            const int piece = mCandies[r][c] % 100000 % 1000;
            if (CandyKind::isColorMatching(piece) && CandyKind::getColor(piece) == color) {
                ++placed;
                ++start;
            } else if (piece == 0 || CandyKind::inFamily(piece, CandyHat)) {
                // A random colour, or the random piece a hat leaves.
                ++start;
            }
        }
    }
    if (dealt) {
        if (start < count) {
            problem("\"targets\" goal " + std::to_string(number) + ": asks for " +
                    std::to_string(count) + " of colour " + std::to_string(color) +
                    ", but a piece that never leaves or moves tops every fall path, so nothing "
                    "is ever refilled, and only " +
                    std::to_string(start) + " cells can start with it");
        }
        return;
    }
    if (placed < count) {
        problem("\"targets\" goal " + std::to_string(number) + ": asks for " +
                std::to_string(count) + " of colour " + std::to_string(color) +
                ", which \"color\" " + std::to_string(mColorMask) + " never deals, and only " +
                std::to_string(placed) + " are placed");
    }
}

// Sorts the placed items of this kind into those that can leave and those that are stuck, then
// words the outcome by whether enough can leave. It needs the walked paths, so without them it
// says nothing.
void LevelObjectCheck::checkDropGoal(int number, int kind, int count) {
    if (!CandyKind::isDropItem(kind) || !mHaveCandies || mFallPaths == nullptr) {
        return;
    }
    const std::string goal =
        "goal " + std::to_string(number) + " asks for " + std::to_string(count);
    // The source can deal as many as are asked for, so the placed items need no look. When the
    // paths do not let its items in and out, the source counts for nothing and the placed ones are
    // examined.
    if (mDropSource == kind && mFallPaths->dropsEnterAndLeave()) {
        return;
    }
    int leave = 0;
    int placed = 0;
    std::vector<std::pair<std::pair<int, int>, std::string>> stuck;
    for (int r = 0; r < mHeight; ++r) {
        for (int c = 0; c < mWidth; ++c) {
            if (mCandies[r][c] <= 0 || mCandies[r][c] % 100000 % 1000 != kind ||
                (mHaveCells && mCells[r][c] >= 0 && mCells[r][c] % 10 == 1)) {
                continue;
            }
            ++placed;
            std::string why = mFallPaths->dropStuck(r, c);
            // An empty reason means that the item can fall out; any other text is the cause and is
            // kept for the message.
            if (why.empty()) {
                ++leave;
            } else {
                stuck.push_back({{r, c}, std::move(why)});
            }
        }
    }
    // With 4 placed and 1 stuck, 3 can leave. A goal of 3 is met and the stuck item is a mere
    // warning; a goal of 4 makes it a problem that ends in "only 3 can".
    const bool tooFew = leave < count;
    const std::string can = leave == 0 ? "none can" : "only " + std::to_string(leave) + " can";
    for (const auto& [at, why] : stuck) {
        const std::string text = "\"candies\" (row " + std::to_string(at.first) + ", column " +
                                 std::to_string(at.second) + "): drop item " +
                                 std::to_string(kind) + " can never fall out at the bottom: " + why;
        if (tooFew) {
            problem(text + "; " + goal + " and " + can);
        } else {
            // The others are enough; this one may be there to be looked at.
            warning(text);
        }
    }
    // Names the cause that the lines above have not given: a source whose items cannot get
    // through, too few items though none is stuck, or none placed at all. When items are stuck and
    // no source deals them, their own lines already say that the goal fails, so nothing is added.
    if (mDropSource == kind && tooFew) {
        problem("\"mLevelCandySource\" " + std::to_string(kind) +
                ": the drop items it deals enter at the tops of the fall paths, but a piece "
                "that never leaves or moves stands on every path that ends at the bottom; " +
                goal + " and " + can);
    } else if (tooFew && stuck.empty() && placed > 0) {
        problem("\"targets\" goal " + std::to_string(number) + ": asks for " +
                std::to_string(count) + " of " + std::to_string(kind) + ", but only " +
                std::to_string(placed) + " are placed and nothing on the level makes more");
    } else if (tooFew && placed == 0 && mDropSource != kind) {
        problem("\"targets\" goal " + std::to_string(number) + ": asks for " +
                std::to_string(count) + " of " + std::to_string(kind) +
                ", but none is placed and nothing on the level makes them");
    }
}
