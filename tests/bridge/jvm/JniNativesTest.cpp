// The two native methods Java calls, called from Java threads of a real JVM: a reward
// changes nothing until the next main-loop step, and then only on the main thread;
// getTopLevel answers on the Java thread, from the stored progress before the game has
// published anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/StoreFormat.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/RewardRouter.h"
#include "game/bridge/jni/JniBackend.h"
#include "game/shell/GameData.h"
#include "tests/bridge/jvm/TestJvm.h"
#include "tests/game/shell/FakeWallClock.h"

namespace {

class JniNativesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (TestJvm::withoutJavaPart()) {
            GTEST_SKIP() << "needs the Java test doubles on the class path";
        }
        static const bool registered = bridge::registerAdsControllerNatives(TestJvm::env());
        ASSERT_TRUE(registered);
        engine::Director::reset();
        engine::UserDefault::getInstance()->reset();
        RewardRouter::reset();
        GGBridge::forgetPublishedTopLevel();
        GGBridge::setStoredProgressPath("");
    }
    void TearDown() override {
        RewardRouter::reset();
        GGBridge::forgetPublishedTopLevel();
        GGBridge::setStoredProgressPath("");
        engine::Director::reset();
        engine::UserDefault::getInstance()->reset();
        std::error_code ignored;
        if (!mDir.empty()) {
            std::filesystem::remove_all(mDir, ignored);
        }
    }

    void step() { engine::Director::getInstance()->mainLoop(1.0f / 60); }

    std::string storeFileWithTopLevel(int top) {
        std::string pattern = (std::filesystem::temp_directory_path() / "jm-jni-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        mDir = pattern;
        engine::StoreFormat::Entries entries;
        entries["toplevel"] = engine::StoreValue::ofInt(top);
        entries["gold"] = engine::StoreValue::ofInt(80);
        const std::string path = mDir + "/settings.store";
        std::ofstream(path, std::ios::binary) << engine::StoreFormat::encode(entries);
        return path;
    }

    FakeWallClock mClock;
    std::string mDir;
};

struct HandlerProbe {
    int calls = 0;
    std::thread::id thread;
    RewardRouter::Handler handler() {
        return [this] {
            ++calls;
            thread = std::this_thread::get_id();
        };
    }
};

TEST_F(JniNativesTest, ShopRewardFromAJavaThreadIsPaidOnTheNextStepOnTheMainThread) {
    GameData data;
    ASSERT_TRUE(data.init(engine::UserDefault::getInstance(), &mClock));
    HandlerProbe shop, moves;
    RewardRouter::setShopHandler(&shop, shop.handler());
    RewardRouter::setOutOfMovesHandler(&moves, moves.handler());

    TestJvm::rewardFromJavaThread(1);
    EXPECT_EQ(shop.calls, 0) << "paid on the Java thread";
    step();
    EXPECT_EQ(shop.calls, 1);
    EXPECT_EQ(shop.thread, std::this_thread::get_id());
    EXPECT_EQ(moves.calls, 0);
    EXPECT_EQ(data.mGold, 50) << "the shop pays for itself";
    step();
    EXPECT_EQ(shop.calls, 1) << "paid twice";
}

TEST_F(JniNativesTest, ExtraMovesRewardGoesToTheOpenOutOfMovesDialogOnly) {
    GameData data;
    ASSERT_TRUE(data.init(engine::UserDefault::getInstance(), &mClock));
    HandlerProbe shop, moves;
    RewardRouter::setShopHandler(&shop, shop.handler());
    RewardRouter::setOutOfMovesHandler(&moves, moves.handler());

    TestJvm::rewardFromJavaThread(2);
    EXPECT_EQ(moves.calls, 0);
    step();
    EXPECT_EQ(moves.calls, 1);
    EXPECT_EQ(moves.thread, std::this_thread::get_id());
    EXPECT_EQ(shop.calls, 0);

    // After the dialog closed the reward is dropped.
    RewardRouter::clearOutOfMovesHandler(&moves);
    TestJvm::rewardFromJavaThread(2);
    step();
    EXPECT_EQ(moves.calls, 1);
    EXPECT_EQ(data.mGold, 50);
}

TEST_F(JniNativesTest, ShopRewardWithoutAShopRaisesTheBalanceWithoutStoringIt) {
    GameData data;
    ASSERT_TRUE(data.init(engine::UserDefault::getInstance(), &mClock));
    ASSERT_EQ(data.mGold, 50);

    TestJvm::rewardFromJavaThread(1);
    EXPECT_EQ(data.mGold, 50);
    step();
    EXPECT_EQ(data.mGold, 100);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("gold"));
    // The next write of the balance stores it.
    data.saveGold();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("gold", 0), 100);
}

TEST_F(JniNativesTest, OtherRewardKindsChangeNothing) {
    GameData data;
    ASSERT_TRUE(data.init(engine::UserDefault::getInstance(), &mClock));
    HandlerProbe shop, moves;
    RewardRouter::setShopHandler(&shop, shop.handler());
    RewardRouter::setOutOfMovesHandler(&moves, moves.handler());
    for (int kind : {7, 0, 3, -1}) {
        TestJvm::rewardFromJavaThread(kind);
    }
    step();
    EXPECT_EQ(shop.calls, 0);
    EXPECT_EQ(moves.calls, 0);
    EXPECT_EQ(data.mGold, 50);
}

// Java threads pay while the main loop runs, as an ad network's callbacks would: every
// reward is paid once, all on the main thread. Under the thread sanitizer (tsan preset)
// this checks the hand-off from real JVM threads.
TEST_F(JniNativesTest, RewardsFromJavaThreadsDuringFramesArePaidOnceEachOnTheMainThread) {
    GameData data;
    ASSERT_TRUE(data.init(engine::UserDefault::getInstance(), &mClock));
    int paid = 0;
    bool offMainThread = false;
    const std::thread::id mainThread = std::this_thread::get_id();
    RewardRouter::setOutOfMovesHandler(&paid, [&] {
        ++paid;
        offMainThread |= std::this_thread::get_id() != mainThread;
    });
    // The game's director exists before any ad network can call in; here SetUp has just
    // torn it down, and reward threads racing to build it would each post to their own.
    engine::Director::getInstance();
    TestJvm::startRewardThreads(4, 100, 2);
    while (TestJvm::rewardThreadsRunning()) {
        step();
    }
    step();
    EXPECT_EQ(paid, 400);
    EXPECT_FALSE(offMainThread);
}

TEST_F(JniNativesTest, TopLevelBeforeTheGameRanComesFromTheStoredProgress) {
    EXPECT_EQ(TestJvm::topLevelFromJavaThread(), 1) << "no stored progress: the first level";
    GGBridge::setStoredProgressPath(storeFileWithTopLevel(9));
    EXPECT_EQ(TestJvm::topLevelFromJavaThread(), 9);
}

TEST_F(JniNativesTest, TopLevelFollowsTheProgressOnceTheGameRuns) {
    GGBridge::setStoredProgressPath(storeFileWithTopLevel(9));
    engine::UserDefault::getInstance()->setIntegerForKey("toplevel", 4);
    GameData data;
    ASSERT_TRUE(data.init(engine::UserDefault::getInstance(), &mClock));
    GGBridge::attachToMainLoop();
    EXPECT_EQ(TestJvm::topLevelFromJavaThread(), 4);

    data.incTopLevel();
    step();
    EXPECT_EQ(TestJvm::topLevelFromJavaThread(), 5);
}

}  // namespace
