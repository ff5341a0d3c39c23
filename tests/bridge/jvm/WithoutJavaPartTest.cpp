// A VM without the Java part of the application (run in its own process with an empty
// class path): every query answers false, every call does nothing, nothing is left
// pending in the VM, and the natives cannot be bound.
#include <gtest/gtest.h>

#include <memory>

#include "game/bridge/GGBridge.h"
#include "game/bridge/jni/JniBackend.h"
#include "tests/bridge/jvm/TestJvm.h"

namespace {

TEST(WithoutJavaPart, QueriesAnswerFalseAndCallsDoNothing) {
    if (!TestJvm::withoutJavaPart()) {
        GTEST_SKIP() << "runs in its own process (ctest: jvm_bridge_without_java_part)";
    }
    JNIEnv* env = TestJvm::env();
    EXPECT_FALSE(bridge::registerAdsControllerNatives(env));
    GGBridge::setBackend(std::make_unique<bridge::JniBackend>(TestJvm::vm()));

    EXPECT_FALSE(GGBridge::hasInterstitialAd());
    EXPECT_FALSE(GGBridge::hasRewardVideoAds());
    EXPECT_FALSE(GGBridge::hasNativeAds());
    EXPECT_FALSE(GGBridge::isBigBanner());
    EXPECT_FALSE(GGBridge::hasBigBanner());
    GGBridge::sendUMEvent(1, 0);
    GGBridge::delayShowInterstitialAd(1, 0);
    GGBridge::showRewardVideoAds(1);
    GGBridge::showBanner();
    GGBridge::hideBanner();
    GGBridge::showNativeAds("1,2,3,4,5,6,7,");
    GGBridge::hideNativeAds();
    GGBridge::showBigBanner("1,2,3,4,5,6,7,");
    GGBridge::hideBigBanner();
    GGBridge::rateApp();
    GGBridge::exitCP();
    GGBridge::showPopWindow();
    EXPECT_FALSE(env->ExceptionCheck());
    GGBridge::setBackend(nullptr);
}

}  // namespace
