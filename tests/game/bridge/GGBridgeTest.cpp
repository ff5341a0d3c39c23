/*
 * Drives the static GGBridge calls first against the default substitute and then against a
 * recording back end, and checks the two places where other threads meet the game: rewards sent
 * from a foreign thread and the top level read by one. Both threaded paths meet in
 * Director::mainLoop, which the tests call by hand as the main thread: a reward waits there for
 * its turn, and a raised level is followed by a frame. Back end, router, Director and UserDefault
 * are shared by the whole process, so the tests put back what they changed before they end.
 */
#include "game/bridge/GGBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/bridge/RewardRouter.h"
#include "game/bridge/SubstituteBackend.h"
#include "game/shell/GameData.h"
#include "tests/game/bridge/RecordingBackend.h"
#include "tests/game/shell/FakeWallClock.h"

namespace {

// The order here is the order in which the recording test expects the calls, so a call added,
// moved or removed means changing that list too. AdsControl::delayFullAds ends in the same
// back-end method as delayShowInterstitialAd, its 2 arriving as the float 2.000000.
void callEveryOperation() {
    GGBridge::sendUMEvent(5, GGBridge::kLevelLost);
    GGBridge::delayShowInterstitialAd(0.5f, 0);
    AdsControl::delayFullAds(2, 0);
    GGBridge::showRewardVideoAds(1);
    GGBridge::showBanner();
    GGBridge::hideBanner();
    GGBridge::showNativeAds("n");
    GGBridge::hideNativeAds();
    GGBridge::showBigBanner("b");
    GGBridge::hideBigBanner();
    GGBridge::rateApp();
    GGBridge::exitCP();
    GGBridge::showPopWindow();
}

// Each bool counts as 0 or 1, so a sum of 0 proves that all five answered false and 5 that all
// answered true.
int trueQueries() {
    return GGBridge::hasInterstitialAd() + GGBridge::hasRewardVideoAds() +
           GGBridge::hasNativeAds() + GGBridge::isBigBanner() + GGBridge::hasBigBanner();
}

TEST(GGBridgeTest, TheSubstituteAnswersFalseAndDoesNothing) {
    ASSERT_NE(dynamic_cast<bridge::SubstituteBackend*>(&GGBridge::backend()), nullptr);
    callEveryOperation();
    EXPECT_EQ(trueQueries(), 0);
}

TEST(GGBridgeTest, OperationsGoToTheInstalledBackendAndNullRestoresTheSubstitute) {
    auto owned = std::make_unique<RecordingBackend>();
    // Ownership moves into the bridge below, so this plain pointer is the test's way to reach the
    // recorder. It is valid only while that back end stays installed.
    RecordingBackend* recording = owned.get();
    for (const char* q : {"hasInterstitial", "hasRewardVideoAds", "hasNativeAds", "isAdsBigBanner",
                          "hasBigBanner"}) {
        recording->answers[q] = true;
    }
    auto previous = GGBridge::setBackend(std::move(owned));
    EXPECT_NE(dynamic_cast<bridge::SubstituteBackend*>(previous.get()), nullptr);
    callEveryOperation();
    EXPECT_EQ(trueQueries(), 5);
    EXPECT_EQ(
        recording->calls,
        (std::vector<std::string>{
            "sendLevelLog(5,2)", "delayShowInterstitial(0.500000,0)",
            "delayShowInterstitial(2.000000,0)", "showRewardVideoAds(1)", "showBanner()",
            "hideBanner()", "showNativeAds(n)", "hideNativeAds()", "showBigBanner(b)",
            "hideBigBanner()", "rateApp()", "exitAlert()", "showPopWindow()", "hasInterstitial()",
            "hasRewardVideoAds()", "hasNativeAds()", "isAdsBigBanner()", "hasBigBanner()"}));

    // The returned owner of the old back end is dropped at once, which destroys the recorder;
    // `recording` must not be used from here on.
    GGBridge::setBackend(nullptr);
    EXPECT_NE(dynamic_cast<bridge::SubstituteBackend*>(&GGBridge::backend()), nullptr);
    EXPECT_EQ(trueQueries(), 0);
}

TEST(GGBridgeTest, ARewardFromAnotherThreadWaitsForTheNextFrame) {
    engine::Director::reset();
    RewardRouter::reset();
    int shop = 0;
    std::vector<std::thread::id> paidOn;
    // The address of `shop` serves only as the owner's identity; its value is never read.
    RewardRouter::setShopHandler(&shop, [&] { paidOn.push_back(std::this_thread::get_id()); });
    engine::Director::getInstance();  // exists before the other thread looks for it
    std::thread sdk([] { GGBridge::rewardedVideoOnRedward(1); });
    // Joining first makes the next check meaningful: the foreign call has fully returned, yet
    // nothing has been paid.
    sdk.join();
    EXPECT_TRUE(paidOn.empty());
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    // Comparing the whole list checks two things at once, that there was one payment and that it
    // ran on this thread.
    EXPECT_EQ(paidOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    RewardRouter::reset();
    engine::Director::reset();
}

// Many threads pay rewards while the main loop runs: every reward is paid once, all on
// the main thread. Under the thread sanitizer this is the hand-off's race check.
TEST(GGBridgeTest, RewardsFromManyThreadsDuringFramesArePaidOnceEachOnTheMainThread) {
    engine::Director::reset();
    engine::UserDefault::getInstance()->reset();
    RewardRouter::reset();
    FakeWallClock clock;
    GameData data;
    ASSERT_TRUE(data.init(engine::UserDefault::getInstance(), &clock));
    int moves = 0;
    int paidMoves = 0;
    bool offMainThread = false;
    const std::thread::id mainThread = std::this_thread::get_id();
    RewardRouter::setOutOfMovesHandler(&moves, [&] {
        ++paidMoves;
        offMainThread |= std::this_thread::get_id() != mainThread;
    });
    engine::Director* director = engine::Director::getInstance();

    constexpr int kThreads = 4;
    constexpr int kEach = 250;
    std::atomic<int> sent{0};
    std::vector<std::thread> sdk;
    for (int t = 0; t < kThreads; ++t) {
        sdk.emplace_back([t, &sent] {
            for (int i = 0; i < kEach; ++i) {
                // Each thread alternates the two kinds, giving 125 of each, so four threads send
                // 500 shop rewards and 500 extra moves.
                GGBridge::rewardedVideoOnRedward((t + i) % 2 == 0 ? 1 : 2);
                // Counted after the call returns, so once `sent` reaches 1000 every reward has
                // been handed over, though perhaps not yet paid.
                sent.fetch_add(1);
            }
        });
    }
    while (sent.load() < kThreads * kEach) {
        director->mainLoop(1.0f / 60);
    }
    for (std::thread& t : sdk) {
        t.join();
    }
    // Pays whatever was handed over after the loop's last frame had taken its share.
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(paidMoves, kThreads * kEach / 2);
    // No shop handler is registered, so shop rewards go straight to the balance: 50 + 500 * 50 =
    // 25050.
    EXPECT_EQ(data.mGold, 50 + kThreads * kEach / 2 * 50);
    EXPECT_FALSE(offMainThread);
    RewardRouter::reset();
    engine::Director::reset();
    engine::UserDefault::getInstance()->reset();
}

// Another thread keeps asking for the top level while the main thread raises it: it only
// ever sees values the main thread published, never less than before.
TEST(GGBridgeTest, TopLevelReadFromAnotherThreadWhileTheGameRaisesIt) {
    engine::Director::reset();
    engine::UserDefault::getInstance()->reset();
    // A level left over from an earlier test could be higher than the first one published here and
    // break the rising order.
    GGBridge::forgetPublishedTopLevel();
    FakeWallClock clock;
    GameData data;
    ASSERT_TRUE(data.init(engine::UserDefault::getInstance(), &clock));
    GGBridge::attachToMainLoop();
    std::atomic<bool> done{false};
    bool ordered = true;
    int last = 0;
    // `ordered` and `last` need no lock: the host thread alone touches them until join, after
    // which the main thread reads the result.
    std::thread host([&] {
        while (!done.load()) {
            const int top = GGBridge::getTopLevel();
            ordered &= top >= last && top >= 1 && top <= 201;
            last = top;
        }
    });
    for (int i = 0; i < 200; ++i) {
        data.incTopLevel();
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    done.store(true);
    host.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(GGBridge::getTopLevel(), 201);
    GGBridge::forgetPublishedTopLevel();
    engine::Director::reset();
    engine::UserDefault::getInstance()->reset();
}

}  // namespace
