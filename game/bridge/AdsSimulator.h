#pragma once

#include <functional>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/bridge/BridgeBackend.h"

// A stand-in for the Java part during development and tests (desktop --ads simulate, web
// ?ads=simulate). Every availability query answers true (isAdsBigBanner answers as set,
// false by default, so the native panel is what shows). Advertisements appear as
// placeholders drawn over the running scene:
//   - an interstitial or a rewarded video: a full-screen "Advertisement" panel that takes
//     every touch; its close button appears after kCloseAfter seconds. A video runs
//     kVideoSeconds; only when it has run to the end is the reward paid, and it is paid
//     from a worker thread (through GGBridge::rewardedVideoOnRedward, as the Java part
//     would), so it reaches the game on the next frame;
//   - the banner: a strip along the bottom of the screen;
//   - the native panel and the large banner: one box per entry of the layout text.
// Rating, the pop-up window and the analytics log print one log line each; exitAlert
// calls the app's exit hook.
//
// Installed with GGBridge::setBackend, which owns it. Main thread only, like every back end;
// the placeholders are engine nodes owned by an overlay node this object keeps.
class AdsSimulator : public bridge::BridgeBackend {
public:
    static constexpr float kCloseAfter = 2;
    static constexpr float kVideoSeconds = 5;
    // Above everything a scene draws.
    static constexpr int kOverlayZ = 1 << 30;

    struct Hooks {
        // Leaves the app (desktop); empty: only logged (web, tests).
        std::function<void()> exitApp;
        // Hands a reward to the game from off the main thread. Empty: a worker thread of
        // this simulator calls GGBridge::rewardedVideoOnRedward. Platforms without threads
        // give their own way (the web page's event loop).
        std::function<void(int kind)> deliverReward;
    };

    explicit AdsSimulator(Hooks hooks = Hooks(), bool bigBanner = false);
    ~AdsSimulator() override;

    AdsSimulator* adsSimulator() override { return this; }

    void callStaticVoidMethod(const char* classPath, const char* method) override;
    bool callStaticBoolMethodBoolean(const char* classPath, const char* method) override;
    void callStaticVoidMethodWithString(const char* classPath, const char* method,
                                        const std::string& text) override;
    void callStaticVoidMethodWithInt(const char* classPath, const char* method, int value) override;
    void callStaticVoidMethodWithFloatInt(const char* classPath, const char* method, float f,
                                          int value) override;
    void callStaticVoidMethodWithIntAndInt(const char* classPath, const char* method, int a,
                                           int b) override;

    // The placeholders, for tests and the apps' probes. Null when not shown.
    engine::Node* getOverlay() const { return mOverlay.get(); }
    engine::Node* getFullScreenAd() const { return mFullScreen; }
    engine::Node* getBanner() const { return mBanner; }
    engine::Node* getPanel() const { return mPanel; }
    // The full-screen ad's close button (hidden for the first kCloseAfter seconds).
    engine::Node* getCloseButton() const;
    // Closes the full-screen ad as its button does.
    void closeFullScreenAd();

private:
    void showFullScreenAd(bool video, int kind);
    void finishVideo(int kind);
    void payReward(int kind);
    void showLayout(const std::string& layout, const char* what);
    void hidePanel();
    void keepOverlayOnTop();
    void joinWorker();

    Hooks mHooks;
    bool mBigBanner;
    engine::RefPtr<engine::Node> mOverlay;
    // Children of the overlay, owned by it.
    engine::Node* mFullScreen = nullptr;
    engine::Node* mBanner = nullptr;
    engine::Node* mPanel = nullptr;
    // The last reward courier; it only queues a task, so joining it never waits long.
    std::thread mWorker;
};
