#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

class FallPathCheck;

// Checks one element of "levels" and appends a line per problem to `problems`, each
// starting with `prefix` ("FILE: level N: "). What a level may well be meant to do (one
// colour, a very tight goal) goes to `warnings` instead, when given.
class LevelObjectCheck {
public:
    LevelObjectCheck(std::string prefix, std::vector<std::string>& problems,
                     std::vector<std::string>* warnings = nullptr);
    ~LevelObjectCheck();

    void check(const rapidjson::Value& level);

    // The members a level may have, in file order.
    static const std::vector<const char*>& knownMembers();
    // "unknown member "NAME"", with the known name it is closest to when it looks mistyped.
    static std::string unknownMember(const std::string& name,
                                     const std::vector<const char*>& known);

private:
    static constexpr int kRows = 10;
    static constexpr int kCols = 9;

    void problem(const std::string& text);
    void warning(const std::string& text);
    void checkMembers(const rapidjson::Value& level);
    // True when every cell of the play area is void (reported once).
    bool checkAllVoid();
    void checkOutside();
    // How many placed pieces (or layers) a goal of `kind` can count, or -1 when the play
    // makes more of them (colours, specials, makers, a drop source) or the count is not
    // known from the file alone.
    int supplyOf(int kind) const;
    void checkSupply(int number, int kind, int count);
    void checkTightGoals();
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
    // Drop items count only when they fall out at the bottom of a path.
    void checkDropGoal(int number, int kind, int count);

    bool inPlay(int row, int col) const;

    std::string mPrefix;
    std::vector<std::string>& mProblems;
    std::vector<std::string>* mWarnings;
    int mHeight = 0;
    int mMoves = 0;
    int mDropSource = 0;
    // Goals read so far: kind and count.
    std::vector<std::pair<int, int>> mGoals;
    int mWidth = 0;
    int mColorMask = 0;
    bool mHaveColorMask = false;
    bool mHaveCells = false;
    bool mHaveCandies = false;
    int mCells[kRows][kCols] = {};
    int mCandies[kRows][kCols] = {};
    // The fall paths, once walked (null when the cells or the play area are unusable).
    std::unique_ptr<FallPathCheck> mFallPaths;
};
