/*
 * Builds and dismantles the small world in which each dialog test runs, so that no state leaks
 * from one test to the next. SetUp swaps global services for controllable ones, then starts a
 * scene, and TearDown undoes this, dropping the nodes before the services they may call. A test
 * and the fake bridge share one BridgeRecord: the test writes the answers there and reads back the
 * calls. The input helpers send events straight to the dispatcher, while animations and slides
 * move on only when a test asks for frames.
 */
#include "tests/game/dialogs/DialogFixture.h"

#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/bridge/BridgeBackend.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/RewardRouter.h"
#include "game/dialogs/ScaledLayer.h"
#include "game/shell/GameData.h"
#include "game/shell/SoundManager.h"

namespace dialogtest {

namespace {

// Answers the game's calls to the platform from a shared record. GGBridge takes ownership of this
// object, so the shared pointer is what lets a test still change the answers and read the calls
// afterwards. The class name argument is ignored by every override.
class RecordingBridge : public bridge::BridgeBackend {
public:
    explicit RecordingBridge(std::shared_ptr<BridgeRecord> record) : mRecord(std::move(record)) {}

    void callStaticVoidMethod(const char*, const char* method) override {
        mRecord->calls.push_back(method);
    }
    // Queries are answered but not recorded, so a test can't count them. An unknown name answers
    // false.
    bool callStaticBoolMethodBoolean(const char*, const char* method) override {
        const std::string name = method;
        if (name == "hasRewardVideoAds") {
            return mRecord->rewardVideoReady;
        }
        if (name == "hasInterstitial") {
            return mRecord->interstitialReady;
        }
        // The two panel kinds exclude each other: with nativeAdsReady and bigBanner both set,
        // hasNativeAds is false and hasBigBanner is true.
        if (name == "hasNativeAds") {
            return mRecord->nativeAdsReady && !mRecord->bigBanner;
        }
        if (name == "hasBigBanner") {
            return mRecord->nativeAdsReady && mRecord->bigBanner;
        }
        if (name == "isAdsBigBanner") {
            return mRecord->bigBanner;
        }
        return false;
    }
    void callStaticVoidMethodWithString(const char*, const char* method,
                                        const std::string& text) override {
        mRecord->calls.push_back(std::string(method) + ":" + text);
    }
    void callStaticVoidMethodWithInt(const char*, const char* method, int value) override {
        mRecord->calls.push_back(std::string(method) + ":" + std::to_string(value));
    }
    // The float is left out of the record, so an entry reads the same as one from the plain int
    // call.
    void callStaticVoidMethodWithFloatInt(const char*, const char* method, float,
                                          int value) override {
        mRecord->calls.push_back(std::string(method) + ":" + std::to_string(value));
    }
    // Both arguments go into one entry: values 3 and 4 are stored as "method:3,4".
    void callStaticVoidMethodWithIntAndInt(const char*, const char* method, int a, int b) override {
        mRecord->calls.push_back(std::string(method) + ":" + std::to_string(a) + "," +
                                 std::to_string(b));
    }

private:
    std::shared_ptr<BridgeRecord> mRecord;
};

// A frame every dialog layout uses: when it is known, the sheets are in the cache.
constexpr const char* kProbeFrame = "images/plist/ui/ui_dialog_panel.png";

// The sprite frame cache is not emptied in TearDown, so a later test in the same process finds the
// probe frame and skips the loading. The list holds one sheet per line; blank lines and lines
// starting with # are skipped.
void loadSheetsOnce() {
    auto& cache = engine::SpriteFrameCache::getInstance();
    if (cache.getSpriteFrameByName(kProbeFrame) != nullptr) {
        return;
    }
    std::ifstream list(std::string(JM_SOURCE_DIR) + "/tools/assetgen/manifest/sheets.txt");
    std::string line;
    while (std::getline(list, line)) {
        if (!line.empty() && line[0] != '#') {
            cache.addSpriteFramesWithFile(line);
        }
    }
}

}  // namespace

// Compares whole entries, argument included: "rateApp" does not match "rateApp:1".
int BridgeRecord::count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) {
        n += c == call ? 1 : 0;
    }
    return n;
}

void DialogTest::SetUp() {
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
    engine::Director::reset();
    engine::LayoutReader::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    // The file settings are global; the old ones are kept here so that TearDown can put them back.
    mSavedRoot = files.getResourceRoot();
    mSavedPaths = files.getSearchPaths();
    files.setResourceRoot(JM_ASSET_DIR);
    files.setSearchPaths({"", "effect", "dialog"});
    loadSheetsOnce();

    auto* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(768, 1356));
    director->setDesignResolutionSize(768, 1356, engine::ResolutionPolicy::EXACT_FIT);
    // Zero makes the scaling ratio be worked out afresh from the frame size set just above, not
    // carried over from an earlier test.
    pro::ScaledLayer::_rateYX = 0;

    engine::UserDefault::getInstance()->reset();
    // Starts at 10:00 on day 100 of the fake clock, which gives a test room to move the time both
    // ways within the same day.
    mClock.set(100 * FakeWallClock::kDay + 10 * FakeWallClock::kHour);
    GameData::destroyInstance();
    auto* data = new GameData();
    // A failure here ends SetUp and skips the test body, but TearDown still runs.
    ASSERT_TRUE(data->init(engine::UserDefault::getInstance(), &mClock));

    // With no backend set, the engine falls back to its recording one, which is fetched on the
    // next line.
    engine::AudioEngine::getInstance().setBackend(nullptr);
    mAudio = engine::AudioEngine::getInstance().getRecordingBackend();
    SoundManager::_bgMusicOn = true;
    SoundManager::_effectsOn = true;

    mBridge = std::make_shared<BridgeRecord>();
    GGBridge::setBackend(std::make_unique<RecordingBridge>(mBridge));
    RewardRouter::reset();

    mScene = engine::Scene::create();
    director->runWithScene(mScene);
    // Whatever reaches the scene behind the dialogs.
    engine::Node* catcher = engine::Node::create();
    catcher->setContentSize(engine::Size(768, 1356));
    // The order of -1 puts the catcher below the dialogs. Listeners with scene graph priority are
    // asked from the top down, so it counts only what the dialogs let through.
    mScene->addChild(catcher, -1);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        ++mTouchesBehind;
        return true;
    };
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode, engine::Event*) { ++mKeysBehind; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, catcher);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, catcher);
    // Runs one frame so that the scene is current before the test body starts.
    frames(1);
}

void DialogTest::TearDown() {
    // The scene goes first, while the bridge, the game data and the settings its nodes may use are
    // still there; clearing the pool then lets go of objects waiting for release.
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::LayoutReader::purgeCache();
    // Bitmap fonts are cached by raw pointer; drop them so the leak checker sees none.
    engine::BMFontConfiguration::purgeCache();
    RewardRouter::reset();
    GGBridge::setBackend(nullptr);
    GameData::destroyInstance();
    engine::UserDefault::getInstance()->reset();
    SoundManager::_bgMusicOn = true;
    SoundManager::_effectsOn = true;
    pro::ScaledLayer::_rateYX = 0;
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(mSavedRoot);
    files.setSearchPaths(mSavedPaths);
    files.setFilesToCome(false);
    // Comes last, so lines logged during the teardown still reach mLog.
    engine::setLogSink(nullptr);
}

// Time moves by a fixed step and not by the real clock: 30 frames at the default step are 0.5 s.
void DialogTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(dt);
    }
}

// No frame passes between the two events, so anything a button does on release has happened when
// this returns; slides and fades still need frames.
void DialogTest::tapAt(const engine::Vec2& point) {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(1, point);
    events->dispatchTouchEnded(1, point);
}

// The centre is taken in the node's own space and then converted, so the scale, anchor and
// position of the node and its parents are accounted for.
engine::Vec2 DialogTest::centreOf(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void DialogTest::tap(engine::Node* node) {
    // On null this leaves only tap(); the calling test is marked failed but goes on.
    ASSERT_NE(node, nullptr);
    tapAt(centreOf(node));
}

void DialogTest::pressBack() {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKeyPressed(engine::KeyCode::BACK);
    // The catcher counts releases, so the release is what shows whether a dialog held the key
    // back.
    events->dispatchKeyReleased(engine::KeyCode::BACK);
}

// Goals {1,20} and {2,15} with left {0, 6} give targets of 20 and 15 with 0 and 6 still to
// collect. If left is shorter than goals, the rest keep their full counts. There must be no more
// goals than the level's arrays hold. Other fields, such as mStars, are not touched.
void DialogTest::setUpLevel(Level& level, int number, const std::vector<LevelTarget>& goals,
                            const std::vector<int>& left) {
    level.mLevelNumber = number;
    level.mTargetCount = static_cast<int>(goals.size());
    for (size_t i = 0; i < goals.size(); ++i) {
        level.mTargets[i] = goals[i];
        level.mTargetsLeft[i] = goals[i];
        if (i < left.size()) {
            level.mTargetsLeft[i].count = left[i];
        }
    }
}

}  // namespace dialogtest
