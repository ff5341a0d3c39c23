/*
 * Gives HUD tests a small world of their own: layouts held in memory, plain frames of known size,
 * and a running scene. SetUp saves the log sink and search paths it replaces, while addLayout and
 * addFrame note in mFiles and mFrames what they add. TearDown works from these records to put the
 * shared engine objects back, so one test leaves nothing for the next. In between, time passes
 * only when a test calls frames.
 */
#include "tests/game/hud/HudFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/dialogs/ScaledLayer.h"
#include "game/level/CandyTables.h"

namespace hudtest {

// The table is 768 x 200 around (384, 1256), so it covers y 1156 to 1356.
const char* const kTargetBarLayout = R"({
  "version": 1,
  "root": { "type": "Node", "name": "root", "children": [
    { "type": "Node", "name": "ui_table", "position": [384, 1256], "size": [768, 200],
      "anchor": [0.5, 0.5], "children": [
        { "type": "Sprite", "name": "bg", "z": -1 },
        { "type": "Node", "name": "TargetBox", "position": [384, 120], "children": [
          { "type": "Sprite", "name": "placeholderGoal" } ] },
        { "type": "TextBMFont", "name": "movesLabel", "font": "fonts/none.fnt",
          "text": "99", "position": [80, 120] },
        { "type": "Sprite", "name": "scoreProgressBar", "position": [400, 30] },
        { "type": "Sprite", "name": "mark_star1", "position": [10, 36] },
        { "type": "Sprite", "name": "mark_star2", "position": [20, 36] },
        { "type": "Sprite", "name": "mark_star3", "position": [30, 36] },
        { "type": "Button", "name": "btn_pause", "position": [720, 150], "size": [80, 80] }
      ] }
  ] }
})";

const char* const kTargetNodeLayout = R"({
  "version": 1,
  "root": { "type": "Node", "name": "targetNode", "children": [
    { "type": "Sprite", "name": "targetCandySprite" },
    { "type": "TextBMFont", "name": "targetLabel", "font": "fonts/none.fnt",
      "position": [30, -30] },
    { "type": "Sprite", "name": "markFinished", "position": [30, -20],
      "image": { "frame": "images/plist/ui/ui_win_tick.png" } }
  ] }
})";

// One clip of 20 frames at 60 per second: the glow fades in over a third of a second.
const char* const kStarEffectLayout = R"({
  "version": 1,
  "root": { "type": "Node", "name": "star", "children": [
    { "type": "Sprite", "name": "glow" } ] },
  "timeline": {
    "fps": 60,
    "clips": [ { "name": "animation0", "start": 0, "end": 20 } ],
    "tracks": [ { "node": "glow", "property": "opacity",
                  "keys": [ { "frame": 0, "value": 0 }, { "frame": 20, "value": 255 } ] } ]
  }
})";

void HudTest::SetUp() {
    // The sink captures this, so it must be replaced before the fixture is destroyed. TearDown
    // does that last, and lines logged during the cleanup still land in mLog.
    mPreviousSink = engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
    engine::Director::reset();
    // A layout cached by an earlier test under the same name would otherwise be used in place of
    // the one added below.
    engine::LayoutReader::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    mSavedSearchPaths = files.getSearchPaths();
    files.setSearchPaths({""});
    // A static value that outlives a test, so it is cleared here and again in TearDown.
    pro::ScaledLayer::_rateYX = 0;

    addLayout("TargetBar.csb", kTargetBarLayout);
    addLayout("targetCandySprites.csb", kTargetNodeLayout);
    addLayout("efx_done_star.csb", kStarEffectLayout);
    addFrame("images/plist/ui/ui_star_down1.png", kScoreBarWidth, 30);
    addFrame("images/plist/ui/ui_win_tick.png", 64, 64);
    addFrame("images/plist/ui/ui_lose_tick.png", 48, 48);
    // Goal pictures of the kinds the tests use, of a size other than the icon's.
    for (int kind : {1, 2, 3, 4, 5, 6, 101, 151, 154, 172}) {
        // Kinds without a picture name give null and are skipped.
        if (const char* name = getTargetSpriteName(kind)) {
            addFrame(name, 81, 60);
        }
    }

    mScene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(mScene);
    frames(1);
}

void HudTest::TearDown() {
    // The scene goes first, then the objects waiting in the pool, and only after that the layouts
    // and frames they were built from.
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::LayoutReader::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    for (const std::string& name : mFiles) {
        files.removeMemoryFile(name);
    }
    files.setSearchPaths(mSavedSearchPaths);
    auto& cache = engine::SpriteFrameCache::getInstance();
    // Undone from newest to oldest, so a name added twice ends with its first state. If frame A
    // was there and B and then C were added, the records are A and B; going backwards restores B,
    // then A.
    for (auto it = mFrames.rbegin(); it != mFrames.rend(); ++it) {
        if (it->second) {
            cache.addSpriteFrame(it->second.get(), it->first);
        } else {
            // No frame had this name before the test, so the name is removed.
            cache.removeSpriteFrameByName(it->first);
        }
    }
    mFrames.clear();
    pro::ScaledLayer::_rateYX = 0;
    engine::setLogSink(mPreviousSink);
}

void HudTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(dt);
    }
}

void HudTest::addLayout(const std::string& name, const std::string& json) {
    engine::FileUtils::getInstance().addMemoryFile(name, json);
    mFiles.push_back(name);
}

void HudTest::removeLayout(const std::string& name) {
    // The name stays in mFiles, so TearDown asks for its removal a second time.
    engine::FileUtils::getInstance().removeMemoryFile(name);
    // Without this, a layout already read would still be served from the cache.
    engine::LayoutReader::purgeCache();
}

void HudTest::addFrame(const std::string& name, int w, int h) {
    // Four bytes per pixel, all 255, which is opaque white: an 81 x 60 frame takes 19440 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4), 255);
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(w, h, std::move(pixels), name);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture);
    auto& cache = engine::SpriteFrameCache::getInstance();
    // The old frame has to be looked up before the new one takes its name, or TearDown would have
    // nothing to restore.
    mFrames.emplace_back(name, cache.getSpriteFrameByName(name));
    cache.addSpriteFrame(frame, name);
}

void HudTest::setUpLevel(Level& level, const std::vector<LevelTarget>& goals, int moves, int s1,
                         int s2, int s3) {
    // There must be no more goals than mTargets has room for.
    level.mTargetCount = static_cast<int>(goals.size());
    for (size_t i = 0; i < goals.size(); ++i) {
        level.mTargets[i] = goals[i];
    }
    level.mMoveCount = moves;
    level.mScores[0] = s1;
    level.mScores[1] = s2;
    level.mScores[2] = s3;
    level.mStars = 0;
    // Comes last, when the goals, moves and scores are all in place.
    level.reset();
}

}  // namespace hudtest
