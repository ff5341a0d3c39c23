/*
 * Gives the board tests a known world: level records made from small grids, sprite sheets loaded
 * once per suite, and a fresh director, scene and log for each test. A test calls makeLevel, which
 * goes through JSON and Level::init, and hands the result to build, which sets up a board in the
 * running scene; frames then moves time on. SetUp changes state that outlives a single test, such
 * as search paths, the layout cache and the log sink, so TearDown has to put it back.
 */
#include "tests/game/board/BoardFixture.h"

#include <rapidjson/document.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace boardtest {

namespace {

// Writes a full kRows x kCols array whatever the size of the input: gaps become 0 and values
// beyond the grid are ignored. The rows {{3001}} give 3001 and then zeros in the first row, and
// only zeros below.
std::string gridJson(const Grid& rows) {
    std::string out = "[";
    for (int r = 0; r < Level::kRows; ++r) {
        out += r ? ",[" : "[";
        for (int c = 0; c < Level::kCols; ++c) {
            bool given = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size());
            out += (c ? "," : "") + std::to_string(given ? rows[r][c] : 0);
        }
        out += "]";
    }
    return out + "]";
}

const char* const kSheets[] = {
    "images/plist/10001.plist",
    "images/plist/img_ig_tile.plist",
    "images/plist/img_ig_candy.plist",
    "images/plist/img_ig_candy2.plist",
    "images/plist/img_ig_candy_ani.plist",
    "images/plist/img_game_common.plist",
    "images/plist/img_game_goal.plist",
    "images/plist/img_plist_efx.plist",
};

}  // namespace

const char* const kBoardLayout = R"({
  "version": 1,
  "root": { "type": "Node", "name": "file", "children": [
    { "type": "Node", "name": "root", "children": [ { "type": "Node", "name": "glow" } ] } ] },
  "timeline": {
    "fps": 60,
    "clips": [ { "name": "normal", "start": 0, "end": 30 },
               { "name": "linears", "start": 31, "end": 60 } ],
    "tracks": [ { "node": "root/glow", "property": "opacity",
                  "keys": [ { "frame": 0, "value": 0 }, { "frame": 60, "value": 255 } ] } ]
  }
})";

std::string levelJson(int height, int width, const Grid& cells, const Grid& candies, int colorMask,
                      const std::string& targets) {
    return "{\"Height\":" + std::to_string(height) + ",\"Width\":" + std::to_string(width) +
           ",\"movecount\":20,\"color\":" + std::to_string(colorMask) +
           ",\"cells\":" + gridJson(cells) + ",\"candies\":" + gridJson(candies) +
           ",\"scores\":[100,200,300],\"targets\":" + targets + "}";
}

std::unique_ptr<Level> makeLevel(int height, int width, const Grid& cells, const Grid& candies,
                                 int colorMask) {
    rapidjson::Document doc;
    doc.Parse(levelJson(height, width, cells, candies, colorMask).c_str());
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a failure the level is still returned.
    EXPECT_FALSE(doc.HasParseError());
    auto level = std::make_unique<Level>();
    EXPECT_TRUE(level->init(1, doc));
    return level;
}

std::vector<std::string> BoardTest::sLoadedSheets;

void BoardTest::SetUpTestSuite() {
    // The sheets the start-up would have loaded; other suites find the cache as it was.
    auto& files = engine::FileUtils::getInstance();
    auto& frames = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({JM_ASSET_DIR, JM_SOURCE_DIR "/assets"});
    for (const char* sheet : kSheets) {
        // Notes just the sheets this suite loaded itself, so that TearDownTestSuite leaves alone
        // those that were there before.
        if (!frames.isSpriteFramesWithFileLoaded(sheet) && frames.addSpriteFramesWithFile(sheet)) {
            sLoadedSheets.push_back(sheet);
        }
    }
    files.setSearchPaths(saved);
}

void BoardTest::TearDownTestSuite() {
    for (const std::string& sheet : sLoadedSheets) {
        engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheet);
    }
    sLoadedSheets.clear();
}

void BoardTest::SetUp() {
    engine::Director::reset();
    engine::LayoutReader::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    mSavedSearchPaths = files.getSearchPaths();
    // Memory files under "" shadow whatever the asset folders hold.
    files.setSearchPaths({"", JM_ASSET_DIR, JM_SOURCE_DIR "/assets"});
    files.addMemoryFile(Board::kLayoutFile, std::string(kBoardLayout));
    // The sink holds this fixture's address, so TearDown must clear it before the fixture is
    // destroyed.
    engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });

    mScene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(mScene);
    frames(1);
}

void BoardTest::TearDown() {
    // The board goes first, while the scene it was added to still exists.
    destroyBoard();
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::LayoutReader::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    files.removeMemoryFile(Board::kLayoutFile);
    files.setSearchPaths(mSavedSearchPaths);
    engine::setLogSink(nullptr);
}

// Replaces the board of an earlier call, whose pointer is no longer good unless the test holds its
// own reference. When initWithLevel refuses, the caller gets null, and mBoard keeps the unfinished
// board, outside the scene, until the next destroyBoard.
Board* BoardTest::build(Level& level) {
    destroyBoard();
    Board* board = Board::create();
    mBoard = board;
    if (!board->initWithLevel(&level)) {
        return nullptr;
    }
    mScene->addChild(board);
    // The set-up is under test, not the turn cycle: the board's frame step stays off, so
    // frames only run actions and timers.
    board->unscheduleUpdate();
    return board;
}

// Can be called with no board; then it just clears the pool. The clearing matters because a
// reference still waiting in the pool would keep the board or its pieces alive.
void BoardTest::destroyBoard() {
    if (mBoard) {
        mBoard->removeFromParent();
        mBoard.reset();
    }
    engine::AutoreleasePool::getInstance().clear();
}

void BoardTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(dt);
    }
}

// Looks inside one line at a time, so a text spread over two log lines isn't found.
bool BoardTest::logged(const std::string& part) const {
    for (const std::string& line : mLog) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace boardtest
