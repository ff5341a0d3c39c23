/*
 * Builds a real board from a level written as JSON and drives it through the director in steps of
 * 1/60 s, with the board's own update replaced by a step for the explosion queue. A test calls
 * build, queues a group with tap, advances with frames or run, then reads cells, score, labels and
 * sounds. Game time passes only in frames, which also looks for new labels after each step, so
 * waiting and recording share one clock. SetUp changes process-wide state such as search paths,
 * memory files and the log sink; TearDown puts it back, and restart runs both.
 */
#include "tests/game/board/explode/ExplodeFixture.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/hud/TargetBar.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/GoalTracker.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/SoundManager.h"

namespace explodetest {

namespace {

// The board's layout with one clip per whole-board animation, each 12 frames long.
const char* const kBoardLayout = R"({
  "version": 1,
  "root": { "type": "Node", "name": "file", "children": [
    { "type": "Node", "name": "root", "children": [ { "type": "Node", "name": "glow" } ] } ] },
  "timeline": {
    "fps": 60,
    "clips": [ { "name": "normal", "start": 0, "end": 6 },
               { "name": "fivefive", "start": 10, "end": 22 },
               { "name": "fivesimple", "start": 30, "end": 42 },
               { "name": "biglinear", "start": 50, "end": 62 },
               { "name": "bigcross", "start": 70, "end": 82 },
               { "name": "linears", "start": 90, "end": 102 } ],
    "tracks": [ { "node": "root/glow", "property": "opacity",
                  "keys": [ { "frame": 0, "value": 0 }, { "frame": 102, "value": 255 } ] } ]
  }
})";

// Read as binary so that picture bytes arrive unchanged. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// Writes the full Level::kRows x Level::kCols grid whatever the board's size. Rows may be short or
// missing: {{5}} with fill 1 gives a first row of 5,1,1,... and then rows of 1 only.
std::string gridJson(const Grid& rows, int fill) {
    std::string out = "[";
    for (int r = 0; r < Level::kRows; ++r) {
        out += r ? ",[" : "[";
        for (int c = 0; c < Level::kCols; ++c) {
            bool given = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size());
            out += (c ? "," : "") + std::to_string(given ? rows[r][c] : fill);
        }
        out += "]";
    }
    return out + "]";
}

// For example {{3, 10}} becomes [{"target":3,"count":10}], and no targets give [].
std::string targetsJson(const std::vector<std::pair<int, int>>& targets) {
    std::string out = "[";
    for (size_t i = 0; i < targets.size(); ++i) {
        out += (i ? "," : "") + std::string("{\"target\":") + std::to_string(targets[i].first) +
               ",\"count\":" + std::to_string(targets[i].second) + "}";
    }
    return out + "]";
}

}  // namespace

void ExplodeTest::SetUp() {
    engine::Director::reset();
    engine::LayoutReader::purgeCache();
    engine::GLProgramState::purgeCache();
    SpawnManager::destroyInstance();
    SoundManager::_effectsOn = true;
    // Pictures the tests do not load are reported on every piece; keep the output readable.
    engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
    auto& files = engine::FileUtils::getInstance();
    // Saved on the first SetUp only; restart calls SetUp again on the same fixture, and the flag
    // keeps the first saved paths.
    if (!mPathsSaved) {
        mSavedSearchPaths = files.getSearchPaths();
        mPathsSaved = true;
    }
    mLabels.clear();
    mLabelsOnLayer.clear();
    mLabelTextsOnLayer.clear();
    // Memory files only, and the hand-written assets (the blur shader): what the generated
    // asset folder holds cannot change what a test sees.
    files.setSearchPaths({"", JM_SOURCE_DIR "/assets"});
    // Each name is noted as it is added, so TearDown can remove exactly these files again.
    auto addMemory = [&](const std::string& name, std::vector<uint8_t> data) {
        files.addMemoryFile(name, std::move(data));
        mMemoryFiles.push_back(name);
    };
    const std::string layout = kBoardLayout;
    addMemory(Board::kLayoutFile, std::vector<uint8_t>(layout.begin(), layout.end()));
    addMemory(SpawnManager::kScoreFont,
              readFile(JM_SOURCE_DIR "/tests/engine/content/data/font.fnt"));
    addMemory("Font/font.png", readFile(JM_SOURCE_DIR "/tests/engine/content/data/font.png"));
    // Emptied here so that sounds() starts from nothing, also after a restart.
    if (auto* audio = engine::AudioEngine::getInstance().getRecordingBackend()) {
        audio->clear();
    }

    mScene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(mScene);
    frames(1);
    mTime = 0;
}

void ExplodeTest::TearDown() {
    // Pieces that left the board drop their last reference two seconds later, on a timer
    // of the director's; let those run before the director goes.
    if (mBoard) {
        run(CandySprite::kReleaseDelay + 0.1f);
    }
    if (mBoard) {
        // Board and bar leave the scene and drop their references before mLevel is reset further
        // down, because both were set up with a raw pointer to it.
        mBoard->removeFromParent();
        mBoard.reset();
    }
    if (mBar) {
        mBar->removeFromParent();
        mBar.reset();
    }
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
    mLevel.reset();
    SpawnManager::destroyInstance();
    // The score font is cached for the process; the memory files it came from go now.
    engine::BMFontConfiguration::purgeCache();
    engine::LayoutReader::purgeCache();
    engine::GLProgramState::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    for (const std::string& name : mMemoryFiles) {
        files.removeMemoryFile(name);
    }
    mMemoryFiles.clear();
    // The sheets are taken out while the search paths they were loaded through are still in force.
    for (const std::string& sheet : mSheets) {
        engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheet);
    }
    mSheets.clear();
    files.setSearchPaths(mSavedSearchPaths);
    // The sink captures `this`, so it must not outlive the fixture.
    engine::setLogSink(nullptr);
    mLog.clear();
}

// The empty path, first in SetUp, comes last here, so the generated board layout is found ahead of
// the one in memory.
void ExplodeTest::useShippedAssets() {
    auto& files = engine::FileUtils::getInstance();
    // The effect layouts are named without their folder.
    files.setSearchPaths({JM_ASSET_DIR, JM_ASSET_DIR "/effect", JM_SOURCE_DIR "/assets", ""});
    for (const char* sheet :
         {"images/plist/img_ig_candy.plist", "images/plist/img_ig_candy2.plist",
          "images/plist/img_ig_candy_ani.plist", "images/plist/img_plist_efx.plist"}) {
        // Only a sheet that did load is noted for removal.
        if (engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) {
            mSheets.push_back(sheet);
        }
    }
    // A layout parsed under the old paths would otherwise be served from the cache.
    engine::LayoutReader::purgeCache();
}

// Pointers from the earlier build, at or tap must not be used after this, and build has to be
// called again. The search paths are back to the in-memory set-up too, so useShippedAssets has to
// be repeated as well.
void ExplodeTest::restart() {
    TearDown();
    SetUp();
}

Board* ExplodeTest::build(int height, int width, const Grid& candies, const Grid& cells,
                          const std::vector<std::pair<int, int>>& targets) {
    const std::string json =
        "{\"Height\":" + std::to_string(height) + ",\"Width\":" + std::to_string(width) +
        ",\"movecount\":20,\"color\":63,\"cells\":" + gridJson(cells, 0) +
        ",\"candies\":" + gridJson(candies, 1) +
        ",\"scores\":[100000,200000,300000],\"targets\":" + targetsJson(targets) + "}";
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    EXPECT_FALSE(doc.HasParseError());
    mLevel = std::make_unique<Level>();
    EXPECT_TRUE(mLevel->init(1, doc));

    mBar = TargetBar::create();
    // Without its panel layout the bar still keeps the score and the goals.
    mBar->initWithLevel(mLevel.get());
    mScene->addChild(mBar.get());

    mBoard = Board::create();
    EXPECT_TRUE(mBoard->initWithLevel(mLevel.get()));
    mScene->addChild(mBoard.get());
    // Only the explosion queue's part of the frame step runs.
    mBoard->unscheduleUpdate();
    // The timer belongs to the board, so it captures a plain pointer; a RefPtr in there would make
    // the board keep itself alive.
    Board* board = mBoard.get();
    mBoard->schedule(
        [board](float dt) {
            // The whole queue is counted down before anything explodes. A group that
            // explodeCandies adds is therefore first reached by this loop on the next frame, and
            // the queue does not change while it is walked.
            for (const auto& queued : board->mExplodeQueue) {
                queued->mDelay -= dt;
            }
            board->explodeCandies();
        },
        "explode-test-step");
    // A timer's clock starts on the frame after it was scheduled.
    frames(1);
    mTime = 0;
    return board;
}

// Null once the cell has been emptied. The board must be built, and row and col must lie on it.
CandySprite* ExplodeTest::at(int row, int col) const {
    return mBoard->mCells[row][col].mCandy;
}

Cell& ExplodeTest::cell(int row, int col) const {
    return mBoard->mCells[row][col];
}

int ExplodeTest::kindAt(int row, int col) const {
    return mBoard->mCells[row][col].mCandyType;
}

std::unique_ptr<CandyList> ExplodeTest::group(const std::vector<Place>& places,
                                              ExplosionReason reason, float delay) {
    // Room for a full board, so a group of any size fits. The order of `places` is kept, which
    // puts the tapped piece first.
    auto list = std::make_unique<CandyList>(Board::kRows * Board::kCols);
    list->mReason = reason;
    list->mDelay = delay;
    for (const Place& p : places) {
        list->mCandies.add(at(p.first, p.second));
    }
    return list;
}

CandyList* ExplodeTest::tap(const std::vector<Place>& places) {
    std::unique_ptr<CandyList> list = group(places, ReasonBlast, 0);
    list->mFromTap = true;
    // Taken before the move gives the group to the board. The pointer is good only as long as the
    // queue keeps the group.
    CandyList* queued = list.get();
    mBoard->queueExplosion(std::move(list));
    return queued;
}

void ExplodeTest::frames(int n) {
    // The clock moves on before the labels are read, so a label's time is the end of the frame in
    // which it appeared.
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(kFrame);
        mTime += kFrame;
        recordLabels();
    }
}

void ExplodeTest::run(float seconds) {
    // Half a frame is taken off so that rounding in the summed time cannot add a frame. From 0,
    // run(0.1f) ends at about 0.092: five frames reach 0.083, the sixth reaches 0.1 and stops the
    // loop.
    const float end = mTime + seconds - kFrame / 2;
    while (mTime < end) {
        frames(1);
    }
}

void ExplodeTest::recordLabels() {
    // SetUp already runs a frame before there is a board.
    if (!mBoard || mBoard->mTopEffectLayer == nullptr) {
        return;
    }
    std::vector<engine::Node*> present;
    std::vector<std::string> texts;
    for (engine::Node* child : mBoard->mTopEffectLayer->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label == nullptr) {
            continue;
        }
        present.push_back(label);
        texts.push_back(label->getString());
        bool seen = false;
        for (size_t i = 0; i < mLabelsOnLayer.size(); ++i) {
            // Address and text must both match a label of the last frame. A new label may get the
            // address of a freed one, and its different text still marks it as new.
            seen =
                seen || (mLabelsOnLayer[i] == label && mLabelTextsOnLayer[i] == label->getString());
        }
        if (!seen) {
            // Where it was placed: it has risen by one frame's worth already.
            mLabels.push_back(
                LabelShown{label->getString(), label->getPosition(), label->getColor(), mTime});
        }
    }
    // Only the last frame is remembered, so a label that has gone is forgotten here while its
    // entry in mLabels stays.
    mLabelsOnLayer = present;
    mLabelTextsOnLayer = texts;
}

int ExplodeTest::score() const {
    return mBar ? mBar->mScore : 0;
}

// In order of appearance, with repeated texts kept.
std::vector<std::string> ExplodeTest::labelTexts() const {
    std::vector<std::string> out;
    for (const LabelShown& shown : mLabels) {
        out.push_back(shown.text);
    }
    return out;
}

std::vector<std::string> ExplodeTest::sounds() const {
    auto* audio = engine::AudioEngine::getInstance().getRecordingBackend();
    return audio != nullptr ? audio->playedEffects() : std::vector<std::string>();
}

// A group already marked done can stay queued as a wait, so an empty queue and a finished group
// are different things.
bool ExplodeTest::queueHasDoneGroup() const {
    for (const auto& queued : mBoard->mExplodeQueue) {
        if (queued->mDone) {
            return true;
        }
    }
    return false;
}

}  // namespace explodetest
