#pragma once

#include <memory>

#include "game/bridge/BridgeBackend.h"

// The bridge on the web: the page that embeds the game may define `window.jellomereHost`
// with methods named after the Java methods (hasInterstitial, showRewardVideoAds,
// sendLevelLog, ...). Each call goes to the host's method when the page has one at that
// moment, and to the fallback back end (the substitute, or the ads simulator with
// ?ads=simulate) when it has not. A host method that throws counts as not done (a query
// answers false); a query answers true only when the host returns exactly true.
// docs/web-host.md is the page author's guide.
class WebHostBackend : public bridge::BridgeBackend {
public:
    explicit WebHostBackend(std::unique_ptr<bridge::BridgeBackend> fallback);

    void callStaticVoidMethod(const char* classPath, const char* method) override;
    bool callStaticBoolMethodBoolean(const char* classPath, const char* method) override;
    void callStaticVoidMethodWithString(const char* classPath, const char* method,
                                        const std::string& text) override;
    void callStaticVoidMethodWithInt(const char* classPath, const char* method, int value) override;
    void callStaticVoidMethodWithFloatInt(const char* classPath, const char* method, float f,
                                          int value) override;
    void callStaticVoidMethodWithIntAndInt(const char* classPath, const char* method, int a,
                                           int b) override;

    bridge::BridgeBackend& fallback() { return *mFallback; }
    AdsSimulator* adsSimulator() override { return mFallback->adsSimulator(); }

    // Defines window.jellomere.rewardedVideoOnRedward(unused, kind) and
    // window.jellomere.getTopLevel() for the host's ad network to call back.
    static void publishCallbacks();

private:
    std::unique_ptr<bridge::BridgeBackend> mFallback;
};
