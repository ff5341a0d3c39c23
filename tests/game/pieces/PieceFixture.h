#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/board/Board.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/GoalTracker.h"
#include "game/pieces/SpawnManager.h"
#include "tests/game/level/LevelText.h"

// A running scene over the generated assets, the sprite sheets the pieces draw from, and
// helpers to build a small board and to step frames of game time.
class PieceFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    static void SetUpTestSuite() {
        useAssetPaths();
        auto& frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet :
             {"images/plist/img_ig_candy.plist", "images/plist/img_ig_candy2.plist",
              "images/plist/img_ig_candy_ani.plist", "images/plist/img_game_goal.plist",
              "images/plist/10001.plist", "images/plist/img_ig_tile.plist",
              "images/plist/img_game_common.plist"}) {
            frames.addSpriteFramesWithFile(sheet);
        }
    }

    static void useAssetPaths() {
        engine::FileUtils::getInstance().setSearchPaths(
            {JM_ASSET_DIR, std::string(JM_SOURCE_DIR) + "/assets"});
    }

    // Points the file search at a folder without assets, so that every layout is missing.
    static void useNoAssets() {
        engine::FileUtils::getInstance().setSearchPaths(
            {std::string(JM_SOURCE_DIR) + "/no-such-folder"});
        engine::LayoutReader::purgeCache();
    }

    void SetUp() override {
        engine::Director::reset();
        useAssetPaths();
        engine::LayoutReader::purgeCache();
        Math::seed(7);
        mScene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(mScene.get());
        step();
    }

    void TearDown() override {
        GoalTracker::setCurrent(nullptr);
        // Lets every departed piece drop the board's reference before the clock goes.
        run(CandySprite::kReleaseDelay + 0.5f);
        mBoard.reset();
        mScene.reset();
        mLoose.clear();
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        mLevel.reset();
        engine::FileUtils::getInstance().reset();
        engine::LayoutReader::purgeCache();
        SpawnManager::destroyInstance();
        // The pooled score labels were the font's last users.
        engine::BMFontConfiguration::purgeCache();
    }

    void step() { engine::Director::getInstance()->mainLoop(kFrame); }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            step();
        }
    }

    // A board built from `levelJson` (one level object), on the running scene.
    Board* makeBoard(const std::string& levelJson) {
        LevelManager manager;
        if (!manager.loadFromString(leveltext::file({levelJson}))) {
            return nullptr;
        }
        mLevel = manager.getLevel(0);
        if (!mLevel) {
            return nullptr;
        }
        mBoard = Board::create();
        if (!mBoard || !mBoard->initWithLevel(mLevel.get())) {
            return nullptr;
        }
        mScene->addChild(mBoard.get());
        // The pieces are under test, not the turn cycle: the board stays still.
        mBoard->setState(Board::StateStopped);
        return mBoard.get();
    }

    // A 3 x 3 board of the pieces given row by row (0 lets the level draw a colour).
    Board* makeBoard3x3(const std::vector<std::vector<int>>& candies) {
        std::string level = "{\"Height\":3,\"Width\":3,\"movecount\":12,\"color\":7,";
        level += "\"cells\":" + leveltext::grid({}) + ",\"candies\":" + leveltext::grid(candies);
        level += ",\"scores\":[500,1000,1500],\"targets\":" + leveltext::targets({{1, 10}}) + "}";
        return makeBoard(level);
    }

    // A layout in memory under the asset folder, shadowing any generated file of that name:
    // a root named after the file with one child "blue_right", and an "animation0" clip.
    static void addLayout(const std::string& file) {
        std::string json = "{\"version\":1,\"root\":{\"type\":\"Node\",\"name\":\"" + file +
                           "\",\"children\":[{\"type\":\"Node\",\"name\":\"blue_right\"}]},"
                           "\"timeline\":{\"fps\":60,\"duration\":10,\"clips\":"
                           "[{\"name\":\"animation0\",\"start\":0,\"end\":10}]}}";
        engine::FileUtils::getInstance().addMemoryFile(std::string(JM_ASSET_DIR) + "/" + file,
                                                       json);
    }

    CandySprite* spawn(int kind, Board* board = nullptr, int facing = 1) {
        return SpawnManager::getInstance()->spawnCandySprite(static_cast<CandyAndTargetID>(kind),
                                                             board, facing);
    }

    // A piece that never joins a board: the test holds it instead of the board.
    CandySprite* spawnLoose(int kind, int facing = 1) {
        CandySprite* piece = spawn(kind, nullptr, facing);
        mLoose.emplace_back(piece);
        piece->release();
        return piece;
    }

    std::vector<engine::RefPtr<CandySprite>> mLoose;
    engine::RefPtr<engine::Scene> mScene;
    engine::RefPtr<Board> mBoard;
    std::unique_ptr<Level> mLevel;
};
