#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

// Checks one element of "levels" and appends a line per problem to `problems`, each
// starting with `prefix` ("FILE: level N: ").
class LevelObjectCheck {
public:
    LevelObjectCheck(std::string prefix, std::vector<std::string>& problems);

    void check(const rapidjson::Value& level);

private:
    static constexpr int kRows = 10;
    static constexpr int kCols = 9;

    void problem(const std::string& text);
    void cellProblem(const char* member, int row, int col, const std::string& text);

    // Reads a required or optional integer member; false when it is absent or unusable.
    bool readInt(const rapidjson::Value& level, const char* key, bool required, int& value);
    void checkRange(const rapidjson::Value& level, const char* key, int lo, int hi, int& value);
    void checkColorMask(const rapidjson::Value& level);
    void checkDropSource(const rapidjson::Value& level);
    // Fills `grid` and returns true when `key` is a 10 x 9 array of integers.
    bool readGrid(const rapidjson::Value& level, const char* key, int (&grid)[kRows][kCols]);
    void checkCells();
    void checkPortals();
    void checkCandies();
    void checkScores(const rapidjson::Value& level);
    void checkTargets(const rapidjson::Value& level);
    void checkTarget(int number, const rapidjson::Value& target, int& goals);
    void checkColourGoal(int number, int kind, int count);

    bool inPlay(int row, int col) const;

    std::string mPrefix;
    std::vector<std::string>& mProblems;
    int mHeight = 0;
    int mWidth = 0;
    int mColorMask = 0;
    bool mHaveColorMask = false;
    bool mHaveCells = false;
    bool mHaveCandies = false;
    int mCells[kRows][kCols] = {};
    int mCandies[kRows][kCols] = {};
};
