#pragma once

#include <rapidjson/document.h>

#include "game/level/Cell.h"
#include "game/level/LevelTarget.h"

// The record of one level as read from the level file, plus the state of the current play
// of it (moves and goals left, stars, failure).
class Level {
public:
    static constexpr int kRows = 10;
    static constexpr int kCols = 9;
    static constexpr int kMaxTargets = 4;
    static constexpr int kStarCount = 3;

    int mHeight = 0;
    int mWidth = 0;
    int mLevelNumber = 0;
    int mTargetCount = 0;
    Cell mCells[kRows][kCols];
    int mMoveCount = 0;
    int mColorMask = 0;
    bool mFailed = false;
    int mMovesLeft = 0;
    LevelTarget mTargets[kMaxTargets];
    LevelTarget mTargetsLeft[kMaxTargets];
    int mScores[kStarCount] = {0, 0, 0};
    int mStars = 0;
    int mLevelCandySource = 0;

    // `number` counts from 1. Missing or malformed members read as 0 (see LevelJson).
    bool init(int number, const rapidjson::Value& level);
    // Starts a new play of the same record.
    void reset();

    // A random colour 1..6 allowed by the colour mask.
    int generateNewColor();
    // The kind of the next piece that falls into the board.
    int generateNewDropCandy();
    bool isSuccess() const;

private:
    void readTargets(const rapidjson::Value& level);
};
