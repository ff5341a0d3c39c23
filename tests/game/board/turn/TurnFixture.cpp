#include "tests/game/board/turn/TurnFixture.h"

#include <rapidjson/document.h>

#include <algorithm>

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
    engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
    Math::seed(7);
}

void TurnTest::TearDown() {
    // Pieces that left the board drop their last reference two seconds later on a timer of
    // the director's; with the play halted, let those run before the director goes.
    GameState::_isPaused = true;
    if (mScene) {
        frames(static_cast<int>((CandySprite::kReleaseDelay + 0.5f) * 60));
    }
    mScene.reset();
    mPlay = nullptr;
    mBoard = nullptr;
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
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

PlayHarness* TurnTest::start(const LevelPlan& plan, bool settleFirst) {
    rapidjson::Document doc;
    doc.Parse(plan.json().c_str());
    EXPECT_FALSE(doc.HasParseError());
    mLevel = std::make_unique<Level>();
    EXPECT_TRUE(mLevel->init(1, doc));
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

void TurnTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(PlayHarness::kFrameSeconds);
    }
}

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

void TurnTest::clearCell(int row, int col) {
    Cell& c = cell(row, col);
    CandySprite* candy = c.mCandy;
    ASSERT_NE(candy, nullptr) << "cell " << row << "," << col;
    c.mCandy = nullptr;
    c.mCandyType = CandyNone;
    candy->removeFromParent();
    mBoard->releaseLater(candy);
}

engine::Vec2 TurnTest::centre(int row, int col) const {
    return mBoard->getCellPos(static_cast<float>(row), static_cast<float>(col));
}

void TurnTest::addFile(const std::string& name, const std::string& text) {
    engine::FileUtils::getInstance().addMemoryFile(name, text);
    mFiles.push_back(name);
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

int TurnTest::countSound(const std::string& file) {
    std::vector<std::string> played = takeSounds();
    return static_cast<int>(std::count(played.begin(), played.end(), file));
}

}  // namespace turntest
