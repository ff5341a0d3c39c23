#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "game/board/Board.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/Level.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/PlayHarness.h"

namespace turntest {

using Grid = std::vector<std::vector<int>>;

// A small level written out as the level file has it. Rows of cell and piece values, row 0
// at the top; missing entries are 0 (a playable cell, a random colour).
struct LevelPlan {
    int height = 5;
    int width = 5;
    Grid cells;
    Grid candies;
    int moves = 20;
    // Colours the refills may take; one colour makes them predictable.
    int colorMask = 32;
    // (kind, count) pairs. A level without goals is won at once, so by default there is
    // one that no piece of these tests counts for.
    std::vector<std::pair<int, int>> targets = {{CandySpider1, 99}};
    int source = 0;

    std::string json() const;
};

// Colour kinds with no two neighbours alike: (2 * row + column) mod 6 + 1. No group can be
// blasted on it until a test puts one there.
Grid noMoves(int height, int width);

// A play in a headless harness on a fresh director. Only files the test adds are found;
// sounds go to the recording backend; the play flags are put back afterwards.
class TurnTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the level, starts the play and (unless told not to) lets the first settle run
    // until the board waits for a tap. Null when the board refused the level.
    PlayHarness* start(const LevelPlan& plan, bool settleFirst = true);
    // The same for a level record (a shipped level, say).
    PlayHarness* startLevel(std::unique_ptr<Level> level, bool settleFirst = true);
    // The text of the shipped level file.
    static std::string shippedLevelText();
    // Every piece in the board's node tree, held.
    std::vector<engine::RefPtr<CandySprite>> piecesInTree() const;
    // Leaves the play at once, as a player closing the game would: the scene and the
    // director go, whatever is still moving or flying.
    void leavePlayNow();
    void frames(int n);
    // Frames until `done` holds (checked after each frame); the count, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 600);
    // Plays until the board waits for a tap again or the level is over.
    int settle(int limit = 3600);
    // Takes the piece off cell (row, col) as if it had been blasted away.
    void clearCell(int row, int col);
    Cell& cell(int row, int col) { return mBoard->mCells[row][col]; }
    CandySprite* piece(int row, int col) { return mBoard->mCells[row][col].mCandy; }
    engine::Vec2 centre(int row, int col) const;
    void addFile(const std::string& name, const std::string& text);
    // What is wrong with the board at rest, one line per fault, empty when nothing is:
    // every cell's piece stands on that cell, lives, sits on the piece layer and is drawn
    // at the cell's centre; nothing is moving or exploding.
    std::vector<std::string> idleFaults() const;
    // Taps random playable cells (drawn from `seed`) until the level is over or `maxTaps`
    // taps were made, checking idleFaults at every rest. The faults found, empty when none.
    std::vector<std::string> playRandomTaps(unsigned seed, int maxTaps);
    // Sound effect files the play asked for since the last call.
    std::vector<std::string> takeSounds();
    int countSound(const std::string& file);

    std::unique_ptr<Level> mLevel;
    engine::RefPtr<engine::Scene> mScene;
    PlayHarness* mPlay = nullptr;
    Board* mBoard = nullptr;
    std::vector<std::string> mLog;

private:
    std::vector<std::string> mSavedSearchPaths;
    std::vector<std::string> mFiles;
};

}  // namespace turntest
