/*
 * Fills a level from its JSON record, keeps the goals and moves of the current play, and draws the
 * kinds of new pieces. init reads everything once and ends in reset, which copies the recorded
 * move count and goals into the counters that play uses up; a replay needs reset alone. Piece
 * drawing depends on the colour mask and the drop source, and isSuccess looks only at the goals
 * left.
 */
#include "game/level/Level.h"

#include "game/level/CandyAndTargetID.h"
#include "game/level/CandyKind.h"
#include "game/level/LevelJson.h"
#include "game/level/Math.h"

bool Level::init(int number, const rapidjson::Value& level) {
    mLevelNumber = number;
    // Height and width are kept as read, without a limit, so a loop over mCells must also stop at
    // kRows and kCols.
    mHeight = LevelJson::readInt(level, "Height");
    mWidth = LevelJson::readInt(level, "Width");
    mMoveCount = LevelJson::readInt(level, "movecount");
    mColorMask = LevelJson::readInt(level, "color");
    mLevelCandySource = LevelJson::readInt(level, "mLevelCandySource");

    const rapidjson::Value* cells = LevelJson::findMember(level, "cells");
    const rapidjson::Value* candies = LevelJson::findMember(level, "candies");
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            mCells[row][col].initForRecord(row, col, LevelJson::readGridEntry(cells, row, col),
                                           LevelJson::readGridEntry(candies, row, col));
        }
    }

    const rapidjson::Value* scores = LevelJson::findMember(level, "scores");
    for (int i = 0; i < kStarCount; ++i) {
        mScores[i] = LevelJson::toInt(LevelJson::element(scores, i));
    }

    readTargets(level);
    mStars = 0;
    // Has to come after the move count and the targets are read, because it copies both.
    reset();
    return true;
}

void Level::readTargets(const rapidjson::Value& level) {
    const rapidjson::Value* targets = LevelJson::findMember(level, "targets");
    mTargetCount = 0;
    for (int i = 0; i < kMaxTargets; ++i) {
        mTargets[i] = LevelTarget{};
        mTargetsLeft[i] = LevelTarget{};
    }
    // Goals with nothing to collect are dropped and the rest move up, so the goal panel
    // never shows an empty slot.
    for (int i = 0; i < kMaxTargets; ++i) {
        // Only the first kMaxTargets entries are looked at. Counts of 5, 0, 3 fill slots 0 and 1
        // and give mTargetCount 2.
        const rapidjson::Value* entry = LevelJson::element(targets, i);
        if (entry == nullptr) {
            continue;
        }
        LevelTarget target;
        target.kind = LevelJson::readInt(*entry, "target");
        target.count = LevelJson::readInt(*entry, "count");
        if (target.count <= 0) {
            continue;
        }
        mTargets[mTargetCount] = target;
        mTargetsLeft[mTargetCount] = target;
        ++mTargetCount;
    }
}

void Level::reset() {
    mFailed = false;
    mMovesLeft = mMoveCount;
    for (int i = 0; i < mTargetCount; ++i) {
        mTargetsLeft[i] = mTargets[i];
    }
}

int Level::generateNewColor() {
    // A mask without any colour bit would make the draw loop forever; such a level plays
    // with all six colours instead (the level checker reports the mask).
    constexpr int allColors = (1 << CandyKind::kColorCount) - 1;
    // Bits above the six colours do not count: a mask of 64 has none of the low six bits and is
    // replaced by 63.
    int mask = (mColorMask & allColors) != 0 ? mColorMask : allColors;
    int color = 0;
    do {
        color = Math::random(CandyKind::kColorCount) + 1;
    } while (!CandyKind::isColorAllowed(mask, color));
    return color;
}

int Level::generateNewDropCandy() {
    int source = mLevelCandySource;
    if (source == 0 || source == CandyNoInit) {
        return generateNewColor();
    }
    // The draw comes before the source is compared, so it is used up for every special source;
    // swapping the two would change how many random numbers a call takes.
    if (Math::random(4) == 1 && source == CandyJewel + 1) {
        return generateNewColor() + CandyJewel;
    }
    // A special piece comes only when the draw is 1, one value out of seven; otherwise a plain
    // colour falls.
    if (Math::random(7) != 1) {
        return generateNewColor();
    }
    switch (source) {
        case TargetAnyHat:
            return generateNewColor() + CandyHat;
        case CandyTimebomb + 1:
            return generateNewColor() + CandyTimebomb;
        case TargetAnyMushroom:
            return generateNewColor() + CandyMushroom;
        default:
            // Any other source is itself the kind to drop, with no colour added.
            return source;
    }
}

bool Level::isSuccess() const {
    // Without goals the loop finds nothing open, so such a level counts as won from the start.
    for (int i = 0; i < mTargetCount; ++i) {
        if (mTargetsLeft[i].count > 0) {
            return false;
        }
    }
    return true;
}
