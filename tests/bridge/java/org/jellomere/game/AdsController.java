package org.jellomere.game;

/** Test double of the advertising controller; the queries answer what CallLog was told. */
public final class AdsController {
    private AdsController() {}

    public static boolean hasInterstitial() {
        CallLog.record("hasInterstitial");
        return CallLog.answer("hasInterstitial");
    }

    public static void delayShowInterstitial(float delay, int kind) {
        CallLog.record("delayShowInterstitial", delay, kind);
    }

    public static boolean hasRewardVideoAds() {
        CallLog.record("hasRewardVideoAds");
        return CallLog.answer("hasRewardVideoAds");
    }

    public static void showRewardVideoAds(int kind) {
        CallLog.record("showRewardVideoAds", kind);
    }

    public static void showBanner() {
        CallLog.record("showBanner");
    }

    public static void hideBanner() {
        CallLog.record("hideBanner");
    }

    public static boolean hasNativeAds() {
        CallLog.record("hasNativeAds");
        return CallLog.answer("hasNativeAds");
    }

    public static void showNativeAds(String layout) {
        CallLog.record("showNativeAds", layout);
    }

    public static void hideNativeAds() {
        CallLog.record("hideNativeAds");
    }

    public static boolean isAdsBigBanner() {
        CallLog.record("isAdsBigBanner");
        return CallLog.answer("isAdsBigBanner");
    }

    public static boolean hasBigBanner() {
        CallLog.record("hasBigBanner");
        return CallLog.answer("hasBigBanner");
    }

    public static void showBigBanner(String layout) {
        CallLog.record("showBigBanner", layout);
    }

    public static void hideBigBanner() {
        CallLog.record("hideBigBanner");
    }

    /** A video was watched: the game pays reward `kind`. The first argument is unused. */
    public static native void rewardedVideoOnRedward(int unused, int kind);

    /** The highest level the player may open. */
    public static native int getTopLevel();

    // Overloads with other signatures than the game's: a call must not land on them.
    public static void showRewardVideoAds(long kind) {
        CallLog.record("showRewardVideoAds(long)", kind);
    }
}
