// The shipped levels that bring the obstacles, collectables, makers and chairs: each one
// plays to its end under a simple player, headless and without art, the way
// `jellomere-cli replay` plays it, so that the taps printed here replay there unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/board/Board.h"
#include "game/level/CandyKind.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameState.h"
#include "game/shell/PlayHarness.h"

namespace {

// The level that brings each of these pieces, counted from 1, and what it is there to show.
struct ShippedLevel {
    int number;
    std::vector<int> kinds;
};

const ShippedLevel kLevels[] = {
    {7, {CandyBubble}},          {8, {CandyTreeBox1}},     {10, {CandyWire}},
    {13, {CandyChoco1}},         {15, {CandyCandle}},      {16, {CandyJewel + 1}},
    {18, {CandyMushroom + 1}},   {19, {CandyHat + 1}},     {20, {CandyDrop1}},
    {21, {CandyTimebomb + 1}},   {22, {CandyPiggy1}},      {24, {CandyChair}},
    {25, {CandySpider1}},        {26, {CandyBubbleMaker}}, {27, {CandyTreeBoxMaker}},
    {28, {CandyNelumboMaker}},   {30, {CandyOctopus}},     {31, {CandySwapPiggy}},
    {32, {CandyColorChoco + 1}}, {33, {CandyMetalChoco}},  {34, {CandyFrozenMaker}},
    {35, {CandyColorChair + 1}},
};

constexpr unsigned kSeed = 1;
constexpr int kMaxFrames = 36000;

std::string readLevels() {
    std::ifstream in(std::string(JM_SOURCE_DIR) + "/assets/level/levels.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether `cell` holds `kind`; for a coloured family (given by its colour-1 kind), any
// colour of it; for paper and lock, the layer.
bool holds(const Cell& cell, int kind) {
    if (kind == CandyWire) {
        return cell.mIsLocked;
    }
    if (kind == CandyBubble) {
        return cell.mPaperLayers > 0;
    }
    if (kind < CandyRocketH && CandyKind::getColor(kind) == 1) {
        return CandyKind::getFamily(cell.mCandyType) == CandyKind::getFamily(kind) &&
               CandyKind::getColor(cell.mCandyType) >= 1;
    }
    return cell.mCandyType == kind;
}

// What blasting `group` does besides taking its pieces: obstacles beside it that a
// neighbour's blast reaches, and paper under it.
int sideHits(List<CandySprite*>& group) {
    std::vector<bool> seen(Board::kRows * Board::kCols, false);
    int hits = 0;
    for (int i = 0; i < group.count(); ++i) {
        Cell* cell = group[i]->mCell;
        if (cell == nullptr) {
            continue;
        }
        hits += cell->mPaperLayers > 0 ? 1 : 0;
        for (Cell* next : {cell->mUp, cell->mDown, cell->mLeft, cell->mRight}) {
            if (next == nullptr || next->mCandy == nullptr || next->mIsLocked ||
                seen[next->mRow * Board::kCols + next->mCol]) {
                continue;
            }
            seen[next->mRow * Board::kCols + next->mCol] = true;
            CandySprite* piece = next->mCandy;
            hits += !CandyKind::isColorMatching(piece->mType) && piece->isExplodableByNeighbor()
                        ? 1
                        : 0;
        }
    }
    return hits;
}

// Taps a special when there is one, otherwise the group that does the most: its size, and
// more for every obstacle or paper it reaches.
bool chooseTap(Board& board, int& row, int& col) {
    int best = 0;
    for (int r = 0; r < board.mRows; ++r) {
        for (int c = 0; c < board.mCols; ++c) {
            CandySprite* piece = board.mCells[r][c].mCandy;
            if (piece == nullptr || piece->isDying() || !piece->isExplodable() ||
                board.mCells[r][c].mIsLocked) {
                continue;
            }
            int score = 0;
            if (CandyKind::isSpecial(piece->mType)) {
                score = 1000;
            } else {
                List<CandySprite*> group(90);
                group.add(piece);
                std::fill(std::begin(board.CheckPath), std::end(board.CheckPath), 0);
                board.CheckPath[r * Board::kCols + c] = 1;
                board.findSamePath(r, c, group);
                if (board.canBeExplode(group)) {
                    score = group.count() + 4 * sideHits(group);
                }
            }
            if (score > best) {
                best = score;
                row = r;
                col = c;
            }
        }
    }
    return best > 0;
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([](const std::string&) {});
        resetEngine();
    }
    void TearDown() override {
        resetEngine();
        SpawnManager::destroyInstance();
        engine::FileUtils::getInstance().reset();
        engine::setLogSink(nullptr);
        GameState::_isPaused = true;
        GameState::_isEnded = false;
        GameState::_isBonusTime = false;
    }
    static void resetEngine() {
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::getInstance().setSearchPaths({});
    }
};

TEST_F(ShippedLevelsTest, EachLevelWithTheNewPiecesPlaysToItsEnd) {
    // The test's own manager: it is the current one while it lives, and goes with the test.
    LevelManager levels;
    ASSERT_TRUE(levels.loadFromString(readLevels()));
    for (const ShippedLevel& shipped : kLevels) {
        SCOPED_TRACE("level " + std::to_string(shipped.number));
        ASSERT_TRUE(levels.setCurrentLevel(shipped.number));
        Level* level = levels.getCurrentLevel();

        // The level really holds what it is there to show.
        for (int kind : shipped.kinds) {
            bool found = false;
            for (int r = 0; r < level->mHeight; ++r) {
                for (int c = 0; c < level->mWidth; ++c) {
                    found = found || holds(level->mCells[r][c], kind);
                }
            }
            EXPECT_TRUE(found) << "kind " << kind;
        }

        Math::seed(kSeed);
        engine::RandomEngine::getInstance().seed(kSeed);
        engine::RefPtr<engine::Scene> scene(PlayHarness::createScene(level));
        ASSERT_TRUE(scene);
        PlayHarness* play = PlayHarness::getInstance();
        engine::RefPtr<PlayHarness> keep(play);
        engine::Director::getInstance()->runWithScene(scene.get());

        std::ostringstream taps;
        int frames = 0;
        while (frames < kMaxFrames) {
            frames += play->playUntilWaiting(kMaxFrames - frames);
            if (play->getOutcome() != PlayHarness::Outcome::Playing || !play->isWaitingForTap()) {
                break;
            }
            int row = 0;
            int col = 0;
            if (!chooseTap(*play->getBoard(), row, col)) {
                break;
            }
            taps << (taps.tellp() > 0 ? ";" : "") << row << "," << col;
            play->tap(row, col);
        }
        // The taps replay the same play: jellomere-cli replay --level N --seed 1 --taps "..."
        const std::string replay = "taps \"" + taps.str() + "\"";
        EXPECT_NE(play->getOutcome(), PlayHarness::Outcome::Playing) << replay;
        // Every goal took pieces: each kind's rule reaches the goal panel in real play.
        for (int i = 0; i < level->mTargetCount; ++i) {
            EXPECT_LT(level->mTargetsLeft[i].count, level->mTargets[i].count)
                << "goal " << level->mTargets[i].kind << ", " << replay;
        }

        GameState::_isPaused = true;
        for (int i = 0; i < 200; ++i) {
            engine::Director::getInstance()->mainLoop(PlayHarness::kFrameSeconds);
        }
        keep.reset();
        scene.reset();
        resetEngine();
    }
}

}  // namespace
