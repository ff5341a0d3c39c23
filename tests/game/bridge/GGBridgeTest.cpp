#include "game/bridge/GGBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Director.h"
#include "game/bridge/RewardRouter.h"
#include "game/bridge/SubstituteBackend.h"
#include "tests/game/bridge/RecordingBackend.h"

namespace {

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

    GGBridge::setBackend(nullptr);
    EXPECT_NE(dynamic_cast<bridge::SubstituteBackend*>(&GGBridge::backend()), nullptr);
    EXPECT_EQ(trueQueries(), 0);
}

TEST(GGBridgeTest, ARewardFromAnotherThreadWaitsForTheNextFrame) {
    engine::Director::reset();
    RewardRouter::reset();
    int shop = 0;
    std::vector<std::thread::id> paidOn;
    RewardRouter::setShopHandler(&shop, [&] { paidOn.push_back(std::this_thread::get_id()); });
    engine::Director::getInstance();  // exists before the other thread looks for it
    std::thread sdk([] { GGBridge::rewardedVideoOnRedward(1); });
    sdk.join();
    EXPECT_TRUE(paidOn.empty());
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(paidOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    RewardRouter::reset();
    engine::Director::reset();
}

}  // namespace
