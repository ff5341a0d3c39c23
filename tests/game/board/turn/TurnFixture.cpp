/*
 * Builds a level from a plan, puts it on the director as a scene and drives it frame by frame, so
 * that tests can tap, wait for rest and inspect the board. A plan is written as level JSON and
 * parsed into a Level, while a Level loaded elsewhere enters at startLevel; both end in the same
 * scene setup. The fixture owns the level and the scene, and its play and board pointers are valid
 * only between a successful start and the moment the scene is dropped. The director, file search
 * paths, log sink and game flags are global, so SetUp and TearDown must stay paired, even when a
 * test calls them itself to run several plays.
 */
#include "tests/game/board/turn/TurnFixture.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameState.h"
#include "game/shell/SoundManager.h"

namespace turntest {

namespace {

// Writes the full kRows by kCols grid whatever the size of the input: positions the plan leaves
// out become 0 and those beyond the limits are dropped. An empty Grid therefore gives all zeros.
std::string gridJson(const Grid& rows) {
    std::string out = "[";
    for (int r = 0; r < Level::kRows; ++r) {
        out += r ? ",[" : "[";
        for (int c = 0; c < Level::kCols; ++c) {
            const bool given =
                r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size());
            out += (c ? "," : "") + std::to_string(given ? rows[r][c] : 0);
        }
        out += "]";
    }
    return out + "]";
}

}  // namespace

// Writes exactly four targets, filling missing ones with target 0 and count 0; a fifth or later
// target in the plan is ignored.
std::string LevelPlan::json() const {
    std::string goals = "[";
    for (int i = 0; i < 4; ++i) {
        const bool given = i < static_cast<int>(targets.size());
        goals += std::string(i ? "," : "") +
                 "{\"target\":" + std::to_string(given ? targets[i].first : 0) +
                 ",\"count\":" + std::to_string(given ? targets[i].second : 0) + "}";
    }
    goals += "]";
    return "{\"Height\":" + std::to_string(height) + ",\"Width\":" + std::to_string(width) +
           ",\"movecount\":" + std::to_string(moves) + ",\"color\":" + std::to_string(colorMask) +
           ",\"cells\":" + gridJson(cells) + ",\"candies\":" + gridJson(candies) +
           ",\"scores\":[100,200,300],\"targets\":" + goals +
           ",\"mLevelCandySource\":" + std::to_string(source) + "}";
}

// Neighbours in a row differ by 1 and neighbours in a column by 2, modulo 6, so no two touching
// cells share a colour. Row 0 starts 1 2 3 4 5 6 1 and row 1 starts 3 4 5 6 1 2 3.
Grid noMoves(int height, int width) {
    Grid grid(static_cast<size_t>(height), std::vector<int>(static_cast<size_t>(width)));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            grid[r][c] = (2 * r + c) % 6 + 1;
        }
    }
    return grid;
}

void TurnTest::SetUp() {
    engine::Director::reset();
    engine::LayoutReader::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    mSavedSearchPaths = files.getSearchPaths();
    files.setSearchPaths({""});
    engine::AudioEngine::getInstance().setBackend(nullptr);
    SoundManager::_effectsOn = true;
    // The sink captures this fixture, so TearDown has to detach it before the fixture is
    // destroyed.
    engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
    Math::seed(7);
}

void TurnTest::TearDown() {
    // Pieces that left the board drop their last reference two seconds later on a timer of
    // the director's; with the play halted, let those run before the director goes.
    GameState::_isPaused = true;
    // There is no scene after leavePlayNow or a failed start, and then no frames are run.
    if (mScene) {
        // With a delay of 2 seconds this is (2 + 0.5) * 60 = 150 frames.
        frames(static_cast<int>((CandySprite::kReleaseDelay + 0.5f) * 60));
    }
    mScene.reset();
    mPlay = nullptr;
    mBoard = nullptr;
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
    // The scene was built on a raw pointer to this level, so the level goes only after the scene,
    // the director and the autorelease pool have let go.
    mLevel.reset();
    SpawnManager::destroyInstance();
    engine::LayoutReader::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    for (const std::string& name : mFiles) {
        files.removeMemoryFile(name);
    }
    files.setSearchPaths(mSavedSearchPaths);
    engine::setLogSink(nullptr);
    GameState::_isPaused = true;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;
}

// Parse and init failures are recorded as test failures but do not stop the function, so callers
// still check the returned pointer.
PlayHarness* TurnTest::start(const LevelPlan& plan, bool settleFirst) {
    rapidjson::Document doc;
    doc.Parse(plan.json().c_str());
    EXPECT_FALSE(doc.HasParseError());
    auto level = std::make_unique<Level>();
    EXPECT_TRUE(level->init(1, doc));
    return startLevel(std::move(level), settleFirst);
}

// Returns null when the level is null or no scene could be made. With settleFirst false the play
// is returned before any frame has run here, which lets a test watch the opening steps.
PlayHarness* TurnTest::startLevel(std::unique_ptr<Level> level, bool settleFirst) {
    mLevel = std::move(level);
    if (!mLevel) {
        return nullptr;
    }
    mScene = engine::RefPtr<engine::Scene>(PlayHarness::createScene(mLevel.get()));
    if (!mScene) {
        return nullptr;
    }
    mPlay = PlayHarness::getInstance();
    mBoard = mPlay->getBoard();
    engine::Director::getInstance()->runWithScene(mScene.get());
    if (settleFirst) {
        settle();
    }
    return mPlay;
}

std::string TurnTest::shippedLevelText() {
    std::ifstream in(std::string(JM_SOURCE_DIR) + "/assets/level/levels.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks the node tree below the board with an explicit stack, so pieces on any layer are found,
// not just those bound to cells. The returned references keep the pieces alive after the board has
// gone, which lets a test read their reference counts. A play must be started.
std::vector<engine::RefPtr<CandySprite>> TurnTest::piecesInTree() const {
    std::vector<engine::RefPtr<CandySprite>> found;
    std::vector<engine::Node*> open{mBoard};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        if (auto* piece = dynamic_cast<CandySprite*>(node)) {
            found.emplace_back(piece);
        }
        for (engine::Node* child : node->getChildren()) {
            open.push_back(child);
        }
    }
    return found;
}

// Drops the play without running another frame, so whatever was in the air is cut off. The level
// stays alive until TearDown.
void TurnTest::leavePlayNow() {
    mScene.reset();
    mPlay = nullptr;
    mBoard = nullptr;
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
}

void TurnTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(PlayHarness::kFrameSeconds);
    }
}

// Runs a frame before each check, so a condition that already holds still costs one frame and
// returns 1. Returns -1 when the limit passes without success.
int TurnTest::framesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        frames(1);
        if (done()) {
            return i;
        }
    }
    return -1;
}

int TurnTest::settle(int limit) {
    return mPlay->playUntilWaiting(limit);
}

// The cell is emptied before the piece leaves the tree, so it never points at a retired piece. On
// an empty cell the assertion returns early and changes nothing.
void TurnTest::clearCell(int row, int col) {
    Cell& c = cell(row, col);
    CandySprite* candy = c.mCandy;
    ASSERT_NE(candy, nullptr) << "cell " << row << "," << col;
    c.mCandy = nullptr;
    c.mCandyType = CandyNone;
    candy->removeFromParent();
    mBoard->retirePiece(candy);
}

engine::Vec2 TurnTest::centre(int row, int col) const {
    return mBoard->getCellPos(static_cast<float>(row), static_cast<float>(col));
}

void TurnTest::addFile(const std::string& name, const std::string& text) {
    engine::FileUtils::getInstance().addMemoryFile(name, text);
    mFiles.push_back(name);
}

// Cells without a piece are skipped, so an empty cell is not a fault here. One piece can add
// several faults.
std::vector<std::string> TurnTest::idleFaults() const {
    std::vector<std::string> faults;
    auto note = [&faults](int row, int col, const std::string& what) {
        faults.push_back("cell " + std::to_string(row) + "," + std::to_string(col) + ": " + what);
    };
    for (int row = 0; row < mBoard->mRows; ++row) {
        for (int col = 0; col < mBoard->mCols; ++col) {
            const Cell& c = mBoard->mCells[row][col];
            const CandySprite* candy = c.mCandy;
            if (candy == nullptr) {
                continue;
            }
            if (candy->mCell != &c) {
                note(row, col, "its piece is bound to another cell");
            }
            if (candy->mDead || candy->mExploding || candy->mMoving) {
                note(row, col, "its piece is dead, exploding or moving");
            }
            if (candy->getParent() != mBoard->mCandyLayer) {
                note(row, col, "its piece is not on the piece layer");
            }
            if (c.mCandyType != candy->mType) {
                note(row, col,
                     "kind " + std::to_string(c.mCandyType) + " but its piece is " +
                         std::to_string(candy->mType));
            }
            const engine::Vec2 at = candy->getPosition();
            if (std::fabs(at.x - c.mPosition.x) > 0.5f || std::fabs(at.y - c.mPosition.y) > 0.5f) {
                note(row, col, "its piece is drawn elsewhere");
            }
        }
    }
    if (mBoard->mMovingCount != 0) {
        faults.push_back("moving count " + std::to_string(mBoard->mMovingCount));
    }
    if (mBoard->mExplodingCount != 0) {
        faults.push_back("exploding count " + std::to_string(mBoard->mExplodingCount));
    }
    return faults;
}

// Each pass settles, checks the board, then taps. A tap counts towards maxTaps even if the cell
// does not accept it. Nothing settles or checks after the last tap, so the board may be left in
// the middle of a turn.
std::vector<std::string> TurnTest::playRandomTaps(unsigned seed, int maxTaps) {
    std::mt19937 draw(seed);
    std::vector<std::string> faults;
    for (int taps = 0; taps < maxTaps && mPlay->getOutcome() == PlayHarness::Outcome::Playing;) {
        settle();
        if (!mPlay->isWaitingForTap()) {
            break;
        }
        // The whole collected log is searched, including lines written before this call.
        for (const std::string& line : mLog) {
            if (line.find("which the turn cycle never does") != std::string::npos) {
                faults.push_back(line);
            }
        }
        for (const std::string& fault : idleFaults()) {
            faults.push_back("after " + std::to_string(taps) + " taps, " + fault);
        }
        if (!faults.empty()) {
            break;
        }
        // Row and column are drawn in separate statements to fix their order, so a seed gives the
        // same taps on every run.
        const int row = static_cast<int>(draw() % static_cast<unsigned>(mBoard->mRows));
        const int col = static_cast<int>(draw() % static_cast<unsigned>(mBoard->mCols));
        mPlay->tap(row, col);
        ++taps;
    }
    return faults;
}

std::vector<std::string> TurnTest::takeSounds() {
    engine::RecordingAudioBackend* audio = engine::AudioEngine::getInstance().getRecordingBackend();
    if (audio == nullptr) {
        return {};
    }
    std::vector<std::string> played = audio->playedEffects();
    audio->clear();
    return played;
}

// Takes every recorded sound, not only the matching ones, so counting a second file straight
// afterwards finds 0. To compare several files, call takeSounds once and count in its result.
int TurnTest::countSound(const std::string& file) {
    std::vector<std::string> played = takeSounds();
    return static_cast<int>(std::count(played.begin(), played.end(), file));
}

}  // namespace turntest
