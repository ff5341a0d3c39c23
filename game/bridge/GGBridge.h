#pragma once

#include <memory>
#include <string>

#include "game/bridge/BridgeBackend.h"

// The game's way to the Java part of the application: advertising, rating, leaving the
// app, the pop-up window and the analytics log. Every operation is static and is called on
// the engine's main thread; each maps to one static Java method (class and method named
// beside it). Where no Java method can be reached the call does nothing and a query
// answers false, so the game plays the same without the Java part.
//
// The calls go to a back end (BridgeBackend.h). The substitute is installed from the start;
// an app or a JNI host installs another with setBackend.
//
// The Java part calls back through two native methods of AdsController (JniExports.cpp),
// which land here:
//   rewardedVideoOnRedward(kind): any thread; copies the kind and queues a task on the
//     engine's main thread that hands it to RewardRouter::deliver (RewardRouter.h: the shop
//     and the out-of-moves dialog register handlers there while they are open).
//   getTopLevel(): any thread; the highest open level.
class GGBridge {
public:
    // Analytics codes, second argument of sendUMEvent.
    static constexpr int kLevelStarted = 0;
    static constexpr int kLevelWon = 1;
    static constexpr int kLevelLost = 2;

    // AppActivity "sendLevelLog" (II)V
    static void sendUMEvent(int level, int code);
    // AdsController "hasInterstitial" ()Z
    static bool hasInterstitialAd();
    // AdsController "delayShowInterstitial" (FI)V; the game passes kind 0.
    static void delayShowInterstitialAd(float delay, int kind);
    // AdsController "hasRewardVideoAds" ()Z
    static bool hasRewardVideoAds();
    // AdsController "showRewardVideoAds" (I)V; kind 1 shop coins, 2 extra moves.
    static void showRewardVideoAds(int kind);
    // AdsController "showBanner" / "hideBanner" ()V
    static void showBanner();
    static void hideBanner();
    // AdsController "hasNativeAds" ()Z, "showNativeAds" (Ljava/lang/String;)V,
    // "hideNativeAds" ()V. The layout text is NativeAdsNode's.
    static bool hasNativeAds();
    static void showNativeAds(const std::string& layout);
    static void hideNativeAds();
    // AdsController "isAdsBigBanner" ()Z: true -> the large-banner operations serve the
    // advertising panel, false -> the native-advertisement ones.
    static bool isBigBanner();
    // AdsController "hasBigBanner" ()Z, "showBigBanner" (Ljava/lang/String;)V,
    // "hideBigBanner" ()V
    static bool hasBigBanner();
    static void showBigBanner(const std::string& layout);
    static void hideBigBanner();
    // CPController "rateApp" ()V
    static void rateApp();
    // CPController "exitAlert" ()V; the game takes no further step itself.
    static void exitCP();
    // CPController "showPopWindow" ()V
    static void showPopWindow();

    // ---- back end (main thread) ----
    // Replaces the back end; nullptr goes back to the substitute. Returns the one before.
    static std::unique_ptr<bridge::BridgeBackend> setBackend(
        std::unique_ptr<bridge::BridgeBackend> backend);
    static bridge::BridgeBackend& backend();

    // ---- entered by the Java part (any thread) ----
    // Queues the reward for the main thread and returns at once. Rewards answer a show the
    // main thread asked for, so the director (whose scheduler queues the task) exists.
    static void rewardedVideoOnRedward(int kind);
    // mTopLevel as the main thread last published it (publishTopLevel); before the game
    // has published anything, "toplevel" read from the stored progress file
    // (setStoredProgressPath), or 1 when there is none.
    static int getTopLevel();

    // ---- keeping getTopLevel current (main thread) ----
    // Copies GameData's mTopLevel for other threads to read. attachToMainLoop makes the
    // director's scheduler do it every frame (call again after the director is rebuilt).
    static void publishTopLevel();
    static void attachToMainLoop();
    // The settings file getTopLevel reads before anything was published. May be called
    // from any thread.
    static void setStoredProgressPath(const std::string& path);
    // For tests: forgets what was published.
    static void forgetPublishedTopLevel();
};

// The game's shorthand for the delayed interstitial.
class AdsControl {
public:
    static void delayFullAds(float delay, int kind) {
        GGBridge::delayShowInterstitialAd(delay, kind);
    }
};
