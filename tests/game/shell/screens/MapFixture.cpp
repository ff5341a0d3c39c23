/*
 * Prepares and clears the shared state of the map tests: generated levels, static return flags and
 * the entered map. SetUp supplies 100 levels; a test may swap them with useLevels before enterMap
 * puts the map on the director.
 */
#include "tests/game/shell/screens/MapFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/level/LevelManager.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameState.h"
#include "tests/game/level/LevelText.h"

namespace screentest {

void MapTest::SetUp() {
    // The flags are static and would otherwise carry over from one test to the next.
    DialogTest::SetUp();
    GameState::_isRestart = false;
    LevelSelectScene::_topLevelSuccesed = false;
    useLevels(100);
}

void MapTest::TearDown() {
    mMap = nullptr;
    DialogTest::TearDown();
    LevelManager::destroyInstance();
    SpawnManager::destroyInstance();
    GameState::_isRestart = false;
    LevelSelectScene::_topLevelSuccesed = false;
}

void MapTest::useLevels(int count) {
    // The old manager goes first. The new one isn't stored here: tests reach it through
    // getInstance, and TearDown destroys it.
    LevelManager::destroyInstance();
    auto* levels = new LevelManager();
    std::vector<std::string> list(static_cast<size_t>(count), leveltext::level());
    ASSERT_TRUE(levels->loadFromString(leveltext::file(list)));
    ASSERT_EQ(levels->getLevelCount(), count);
}

LevelSelectScene* MapTest::enterMap() {
    engine::Scene* scene = LevelSelectScene::createScene();
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) {
        return nullptr;
    }
    engine::Director::getInstance()->replaceScene(scene);
    // The replacement takes effect in a frame, so the instance is read after it.
    frames(1);
    mMap = LevelSelectScene::_instance;
    mScene = scene;
    return mMap;
}

BgSegment* MapTest::segmentStartingAt(int first) const {
    // Needs an entered map; the pointer stays owned by the map's segment list.
    for (auto& s : mMap->mSegments) {
        if (s->mFirstLevel == first) {
            return s.get();
        }
    }
    return nullptr;
}

}  // namespace screentest
