#include "game/shell/GameApplication.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "game/bridge/GGBridge.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameData.h"
#include "game/shell/SoundManager.h"
#include "game/shell/StartScene.h"

const char* const GameApplication::kSpriteSheets[kSpriteSheetCount] = {
    "images/plist/img_title.plist",       "images/plist/10001.plist",
    "images/plist/img_game_common.plist", "images/plist/img_game_goal.plist",
    "images/plist/img_guide.plist",       "images/plist/img_ig_boost.plist",
    "images/plist/img_ig_candy.plist",    "images/plist/img_ig_candy_ani.plist",
    "images/plist/img_ig_candy2.plist",   "images/plist/img_ig_tile.plist",
    "images/plist/img_ig_ui.plist",       "images/plist/img_plist_efx.plist",
};

const char* const GameApplication::kTitleSheets[kTitleSheetCount] = {
    "images/plist/img_title.plist",
};

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs(engine::GLContextAttrs& attrs) {
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
}

bool GameApplication::applicationDidFinishLaunching() {
    // The platform has made the view (the window or the page's canvas) before launching
    // finishes, so there is none to create here; everything goes onto that view.
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      engine::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(kFrameInterval);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.addSearchPath("effect");
    files.addSearchPath("dialog");

    initialize();
    GGBridge::hideBanner();

    engine::Scene* first = createFirstScene();
    if (first != nullptr) {
        director->runWithScene(first);
    }
    loadTheRestAfterTheFirstFrame();
    return true;
}

void GameApplication::initialize() {
    GameData::getInstance();
    SoundManager::readSettings();
    // The level manager comes with its file, after the first frame (readLevelFile).
    SpawnManager::getInstance();
    seedRandomDraws();
    loadPlistFiles();
    // The sounds are preloaded after the first frame (loadTheRestAfterTheFirstFrame); one
    // played sooner is loaded when it is played.
}

void GameApplication::seedRandomDraws() {
    Math::randomize();
}

void GameApplication::loadPlistFiles() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSpriteSheets) {
        const bool title =
            std::find_if(std::begin(kTitleSheets), std::end(kTitleSheets), [sheet](const char* t) {
                return std::strcmp(t, sheet) == 0;
            }) != std::end(kTitleSheets);
        if (title) {
            frames.addSpriteFramesWithFile(sheet);
        } else {
            frames.addSpriteFramesLater(sheet);
        }
    }
}

void GameApplication::readLevelFile() {
    if (LevelManager::getInstance()->getLevelCount() == 0) {
        // The title and the map still work; the map just shows no level.
        engine::log(
            "%s: no levels could be read, so the map stays empty (run `jellomere-cli check` "
            "on it to see why)",
            LevelManager::kLevelFile);
    }
}

void GameApplication::loadTheRestAfterTheFirstFrame() {
    // Keyed on the sheet list: the application's own address may hold another callback.
    const void* key = kSpriteSheets;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->scheduleUpdate(key, 0, false, [this, key, scheduler, calls = 0](float) mutable {
        // The first call comes in the first frame, which must not wait for any of it; the
        // files may still be on their way after it.
        if (calls++ == 0 || engine::FileUtils::getInstance().filesToCome()) {
            return;
        }
        if (engine::SpriteFrameCache::getInstance().loadNextQueuedSheet()) {
            return;
        }
        readLevelFile();
        SoundManager::preloadSounds();
        scheduler->unscheduleUpdate(key);
    });
}

engine::Scene* GameApplication::createFirstScene() {
    return StartScene::createScene();
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    SoundManager::pauseBgMusic();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    SoundManager::resumeBgMusic();
}
