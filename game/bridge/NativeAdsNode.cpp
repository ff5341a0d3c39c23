#include "game/bridge/NativeAdsNode.h"

#include "engine/base/RandomEngine.h"
#include "game/bridge/GGBridge.h"

int NativeAdsNode::useNativeType(int levelNumber, bool won) {
    if (!won) {
        return kInterstitial;
    }
    const bool loaded =
        GGBridge::isBigBanner() ? GGBridge::hasBigBanner() : GGBridge::hasNativeAds();
    if (!loaded) {
        return kInterstitial;
    }
    if (levelNumber <= 4) {
        return kNativePanel;
    }
    if (levelNumber >= 50) {
        return kNativePanel | kInterstitial;
    }
    const int draw = engine::RandomEngine::getInstance().randomInt(0, 5000);
    return draw % 2 != 0 ? kInterstitial : kNativePanel;
}

void NativeAdsNode::hideNative() {
    if (GGBridge::isBigBanner()) {
        GGBridge::hideBigBanner();
    } else {
        GGBridge::hideNativeAds();
    }
}
