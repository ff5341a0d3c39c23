/*
 * Sets up everything the play scene touches outside the board and records what it asks of the
 * platform. SetUp gives each test an emptied store, a fixed clock, new game data, and a bridge and
 * an exit handler that only take notes. The tests then drive the scene through pressBack, tapNode
 * and spendMove, and read the notes through calls, mExit and mExitFade. TearDown takes the shared
 * state down again after the base fixture has ended the play.
 */
#include "tests/game/shell/scene/SceneFixture.h"

#include <fstream>

#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "game/bridge/BridgeBackend.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/RewardRouter.h"
#include "game/dialogs/ScaledLayer.h"
#include "game/shell/GameData.h"
#include "game/shell/LevelSelectScene.h"

namespace scenetest {

namespace {

class RecordingBridge : public bridge::BridgeBackend {
public:
    // The list is shared with the fixture, so it can be read however long the bridge keeps this
    // object.
    explicit RecordingBridge(std::shared_ptr<std::vector<BridgeCall>> calls)
        : mCalls(std::move(calls)) {}

    void callStaticVoidMethod(const char*, const char* method) override { add(method, 0, 0); }
    bool callStaticBoolMethodBoolean(const char*, const char*) override { return false; }
    void callStaticVoidMethodWithString(const char*, const char* method,
                                        const std::string&) override {
        add(method, 0, 0);
    }
    void callStaticVoidMethodWithInt(const char*, const char* method, int value) override {
        add(method, 0, value);
    }
    void callStaticVoidMethodWithFloatInt(const char*, const char* method, float delay,
                                          int value) override {
        add(method, delay, value);
    }
    void callStaticVoidMethodWithIntAndInt(const char*, const char* method, int a, int b) override {
        // Packs both numbers into one value: level 4 with event 2 becomes 402. This stays readable
        // while the second number is below 100.
        add(method, 0, a * 100 + b);
    }

private:
    void add(const char* method, float delay, int value) {
        // Counted as the frame in progress, which the director counts once it has run.
        mCalls->push_back(
            {engine::Director::getInstance()->getTotalFrames() + 1, method, delay, value});
    }
    std::shared_ptr<std::vector<BridgeCall>> mCalls;
};

void loadSheetsOnce() {
    auto& cache = engine::SpriteFrameCache::getInstance();
    // The cache outlives a single test, so one known frame tells whether the sheets were loaded by
    // an earlier one.
    if (cache.getSpriteFrameByName("images/plist/ui/ui_dialog_panel.png") != nullptr) {
        return;
    }
    std::ifstream list(std::string(JM_SOURCE_DIR) + "/tools/assetgen/manifest/sheets.txt");
    std::string line;
    while (std::getline(list, line)) {
        // Blank lines and lines starting with # are not sheet names.
        if (!line.empty() && line[0] != '#') {
            cache.addSpriteFramesWithFile(line);
        }
    }
}

}  // namespace

void SceneTest::SetUp() {
    TurnTest::SetUp();
    auto& files = engine::FileUtils::getInstance();
    mSavedRoot = files.getResourceRoot();
    files.setResourceRoot(JM_ASSET_DIR);
    files.setSearchPaths({"", "effect", "dialog"});
    loadSheetsOnce();
    auto* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(768, 1356));
    director->setDesignResolutionSize(768, 1356, engine::ResolutionPolicy::EXACT_FIT);
    pro::ScaledLayer::_rateYX = 0;

    engine::UserDefault::getInstance()->reset();
    mClock.set(100 * FakeWallClock::kDay);
    // The old instance goes first, so that the new one reads the store that was just emptied.
    GameData::destroyInstance();
    auto* data = new GameData();
    ASSERT_TRUE(data->init(engine::UserDefault::getInstance(), &mClock));

    mCalls = std::make_shared<std::vector<BridgeCall>>();
    GGBridge::setBackend(std::make_unique<RecordingBridge>(mCalls));
    RewardRouter::reset();
    LevelSelectScene::_topLevelSuccesed = false;
    // The handler captures this fixture, so TearDown has to remove it before the fixture is gone.
    GamePlayScene::setExitHandler([this](GamePlayScene::Exit exit, float fade) {
        mExit = exit;
        mExitFade = fade;
    });
}

void SceneTest::TearDown() {
    // Runs first, while the game data and the bridge that the play may still use are in place.
    TurnTest::TearDown();
    GamePlayScene::setExitHandler(nullptr);
    RewardRouter::reset();
    GGBridge::setBackend(nullptr);
    GameData::destroyInstance();
    engine::UserDefault::getInstance()->reset();
    pro::ScaledLayer::_rateYX = 0;
    engine::FileUtils::getInstance().setResourceRoot(mSavedRoot);
}

LevelPlan SceneTest::pairLevel(int moves) {
    LevelPlan plan;
    plan.candies = noMoves(5, 5);
    plan.candies[0][4] = plan.candies[1][4];
    plan.moves = moves;
    return plan;
}

// Taps the cells row by row until one tap is accepted, which spends one move. Returns false if the
// play is not waiting or no cell can be played.
bool SceneTest::spendMove() {
    for (int row = 0; row < mBoard->mRows; ++row) {
        for (int col = 0; col < mBoard->mCols; ++col) {
            if (mPlay->isWaitingForTap() && mPlay->tap(row, col)) {
                return true;
            }
        }
    }
    return false;
}

void SceneTest::pressBack() {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKeyPressed(engine::KeyCode::BACK);
    events->dispatchKeyReleased(engine::KeyCode::BACK);
}

// Touches the middle of the node: a 100 x 40 button is hit at (50, 20) in its own space, converted
// to world space so that its position and scale count. Began and ended share one touch id, which
// makes them a single tap.
void SceneTest::tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 at =
        node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(1, at);
    events->dispatchTouchEnded(1, at);
}

// Copies the matching calls in the order they were made, so the last element is the latest one.
std::vector<BridgeCall> SceneTest::calls(const std::string& method) const {
    std::vector<BridgeCall> found;
    for (const BridgeCall& call : *mCalls) {
        if (call.method == method) {
            found.push_back(call);
        }
    }
    return found;
}

}  // namespace scenetest
