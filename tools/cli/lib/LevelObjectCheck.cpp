#include "tools/cli/lib/LevelObjectCheck.h"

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

constexpr int kAllColors = (1 << CandyKind::kColorCount) - 1;

}  // namespace

LevelObjectCheck::LevelObjectCheck(std::string prefix, std::vector<std::string>& problems)
    : mPrefix(std::move(prefix)), mProblems(problems) {}

void LevelObjectCheck::problem(const std::string& text) {
    mProblems.push_back(mPrefix + text);
}

void LevelObjectCheck::cellProblem(const char* member, int row, int col, const std::string& text) {
    problem(quoted(member) + " (row " + std::to_string(row) + ", column " + std::to_string(col) +
            "): " + text);
}

bool LevelObjectCheck::inPlay(int row, int col) const {
    return row >= 0 && row < mHeight && col >= 0 && col < mWidth;
}

void LevelObjectCheck::check(const rapidjson::Value& level) {
    if (!level.IsObject()) {
        problem("not an object");
        return;
    }
    checkRange(level, "Height", 1, kRows, mHeight);
    checkRange(level, "Width", 1, kCols, mWidth);
    int moves = 0;
    if (readInt(level, "movecount", true, moves) && moves <= 0) {
        problem("\"movecount\" is " + std::to_string(moves) + ", must be above 0");
    }
    checkColorMask(level);
    checkDropSource(level);
    mHaveCells = readGrid(level, "cells", mCells);
    mHaveCandies = readGrid(level, "candies", mCandies);
    if (mHaveCells) {
        checkCells();
        checkPortals();
        // The walk needs the play area; without it every cell would look unreachable.
        if (mHeight > 0 && mWidth > 0) {
            FallPathCheck(mPrefix, mProblems)
                .check(mCells, mHaveCandies ? &mCandies : nullptr, mHeight, mWidth);
        }
    }
    if (mHaveCandies) {
        checkCandies();
    }
    checkScores(level);
    checkTargets(level);
}

bool LevelObjectCheck::readInt(const rapidjson::Value& level, const char* key, bool required,
                               int& value) {
    auto it = level.FindMember(key);
    if (it == level.MemberEnd()) {
        if (required) {
            problem("missing " + quoted(key));
        }
        return false;
    }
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
    if (read < lo || read > hi) {
        problem(quoted(key) + " is " + std::to_string(read) + ", must be " + std::to_string(lo) +
                " to " + std::to_string(hi));
        return;
    }
    value = read;
}

void LevelObjectCheck::checkColorMask(const rapidjson::Value& level) {
    if (!readInt(level, "color", true, mColorMask)) {
        return;
    }
    std::string value = std::to_string(mColorMask);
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
    if (readInt(level, "mLevelCandySource", false, source) &&
        !LevelFileRules::isDropSource(source)) {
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

void LevelObjectCheck::checkCells() {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            int value = mCells[r][c];
            if (value < 0) {
                cellProblem("cells", r, c, std::to_string(value) + " is negative");
                continue;
            }
            Cell cell;
            cell.initWithValue(r, c, value, 0);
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
            if (cell.mPortalIn > 0) {
                entrances[cell.mPortalIn].emplace_back(r, c);
            } else if (cell.mPortalOut > 0) {
                exits[cell.mPortalOut].emplace_back(r, c);
            }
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
            if (mHaveCells && mCells[r][c] >= 0 && mCells[r][c] % 10 == 1) {
                cellProblem("candies", r, c, std::to_string(value) + " on a void cell");
                continue;
            }
            Cell cell;
            cell.initWithValue(r, c, 0, value);
            int kind = cell.mCandyType;
            if (!LevelFileRules::isPlaceableKind(kind)) {
                cellProblem("candies", r, c, "unknown piece kind " + std::to_string(kind));
            }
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
    int previous = 0;
    for (int star = 1; star <= 3; ++star) {
        const rapidjson::Value& v = scores[star - 1];
        std::string name = "\"scores\" star " + std::to_string(star);
        if (!v.IsInt()) {
            problem(name + " is not a 32-bit integer");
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
    int goals = 0;
    for (int i = 0; i < 4; ++i) {
        checkTarget(i + 1, targets[i], goals);
    }
    if (goals == 0) {
        problem("no goals: the level would be won before the first move");
    }
}

void LevelObjectCheck::checkTarget(int number, const rapidjson::Value& target, int& goals) {
    std::string name = "\"targets\" goal " + std::to_string(number);
    if (!target.IsObject()) {
        problem(name + " is not an object");
        return;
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
    checkColourGoal(number, kind, count);
}

void LevelObjectCheck::checkColourGoal(int number, int kind, int count) {
    // A colour the level never deals can only be collected from the pieces placed on it.
    if (!CandyKind::isColorMatching(kind) || !mHaveColorMask || !mHaveCandies) {
        return;
    }
    int color = CandyKind::getColor(kind);
    if (CandyKind::isColorAllowed(mColorMask, color)) {
        return;
    }
    int placed = 0;
    for (int r = 0; r < mHeight; ++r) {
        for (int c = 0; c < mWidth; ++c) {
            int piece = mCandies[r][c] % 1000;
            if (mCandies[r][c] > 0 && CandyKind::isColorMatching(piece) &&
                CandyKind::getColor(piece) == color) {
                ++placed;
            }
        }
    }
    if (placed < count) {
        problem("\"targets\" goal " + std::to_string(number) + ": asks for " +
                std::to_string(count) + " of colour " + std::to_string(color) +
                ", which \"color\" " + std::to_string(mColorMask) + " never deals, and only " +
                std::to_string(placed) + " are placed");
    }
}
