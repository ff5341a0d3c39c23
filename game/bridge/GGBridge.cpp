/*
 * Turns static calls into calls on one replaceable back end, and serves the two entries the Java
 * part calls into. Outgoing operations fetch the back end afresh, so a newly installed one serves
 * the next call. A reward crosses to the main thread as a queued task that ends in
 * RewardRouter::deliver. The level is prepared ahead: once attachToMainLoop has run, the main
 * thread stores it in an atomic each frame, and getTopLevel reads that, turning to the progress
 * file while nothing is published.
 */
#include "game/bridge/GGBridge.h"

#include <atomic>
#include <mutex>

#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "game/bridge/JavaPackage.h"
#include "game/bridge/RewardRouter.h"
#include "game/bridge/StoredProgress.h"
#include "game/bridge/SubstituteBackend.h"
#include "game/shell/GameData.h"

using bridge::kAdsControllerClass;
using bridge::kAppActivityClass;
using bridge::kCPControllerClass;

namespace {

constexpr int kFirstLevel = 1;
// Zero is free to mean "nothing yet" because publishTopLevel never stores less than kFirstLevel.
constexpr int kNotPublished = 0;

// Built on first use, so even an early call finds the substitute. The slot never holds null, since
// setBackend swaps a substitute in for it; backend() relies on that and dereferences without a
// check.
std::unique_ptr<bridge::BridgeBackend>& backendSlot() {
    static std::unique_ptr<bridge::BridgeBackend> slot(new bridge::SubstituteBackend());
    return slot;
}

// The top level as the main thread last saw it; kNotPublished until then.
std::atomic<int> gPublishedTopLevel{kNotPublished};

// Guards storedPath(), which may be set on one thread while getTopLevel copies it on another.
std::mutex& storedPathMutex() {
    static std::mutex m;
    return m;
}

std::string& storedPath() {
    static std::string path;
    return path;
}

}  // namespace

// ---- operations --------------------------------------------------------------------------

void GGBridge::sendUMEvent(int level, int code) {
    backend().callStaticVoidMethodWithIntAndInt(kAppActivityClass, "sendLevelLog", level, code);
}

bool GGBridge::hasInterstitialAd() {
    return backend().callStaticBoolMethodBoolean(kAdsControllerClass, "hasInterstitial");
}

void GGBridge::delayShowInterstitialAd(float delay, int kind) {
    backend().callStaticVoidMethodWithFloatInt(kAdsControllerClass, "delayShowInterstitial", delay,
                                               kind);
}

bool GGBridge::hasRewardVideoAds() {
    return backend().callStaticBoolMethodBoolean(kAdsControllerClass, "hasRewardVideoAds");
}

void GGBridge::showRewardVideoAds(int kind) {
    backend().callStaticVoidMethodWithInt(kAdsControllerClass, "showRewardVideoAds", kind);
}

void GGBridge::showBanner() {
    backend().callStaticVoidMethod(kAdsControllerClass, "showBanner");
}

void GGBridge::hideBanner() {
    backend().callStaticVoidMethod(kAdsControllerClass, "hideBanner");
}

bool GGBridge::hasNativeAds() {
    return backend().callStaticBoolMethodBoolean(kAdsControllerClass, "hasNativeAds");
}

void GGBridge::showNativeAds(const std::string& layout) {
    backend().callStaticVoidMethodWithString(kAdsControllerClass, "showNativeAds", layout);
}

void GGBridge::hideNativeAds() {
    backend().callStaticVoidMethod(kAdsControllerClass, "hideNativeAds");
}

bool GGBridge::isBigBanner() {
    return backend().callStaticBoolMethodBoolean(kAdsControllerClass, "isAdsBigBanner");
}

bool GGBridge::hasBigBanner() {
    return backend().callStaticBoolMethodBoolean(kAdsControllerClass, "hasBigBanner");
}

void GGBridge::showBigBanner(const std::string& layout) {
    backend().callStaticVoidMethodWithString(kAdsControllerClass, "showBigBanner", layout);
}

void GGBridge::hideBigBanner() {
    backend().callStaticVoidMethod(kAdsControllerClass, "hideBigBanner");
}

void GGBridge::rateApp() {
    backend().callStaticVoidMethod(kCPControllerClass, "rateApp");
}

void GGBridge::exitCP() {
    backend().callStaticVoidMethod(kCPControllerClass, "exitAlert");
}

void GGBridge::showPopWindow() {
    backend().callStaticVoidMethod(kCPControllerClass, "showPopWindow");
}

// ---- back end ----------------------------------------------------------------------------

std::unique_ptr<bridge::BridgeBackend> GGBridge::setBackend(
    std::unique_ptr<bridge::BridgeBackend> backend) {
    if (!backend) {
        backend.reset(new bridge::SubstituteBackend());
    }
    // After the swap the parameter holds the previous back end, and returning it passes ownership
    // to the caller. A caller that drops the result destroys it then, when the new one is already
    // in place.
    backendSlot().swap(backend);
    return backend;
}

// The reference lasts only as long as that back end is installed or kept by someone, so don't hold
// it across a setBackend.
bridge::BridgeBackend& GGBridge::backend() {
    return *backendSlot();
}

// ---- from the Java part ------------------------------------------------------------------

void GGBridge::rewardedVideoOnRedward(int kind) {
    // Nothing of the game is touched here: the kind is copied into the task and the
    // scheduler's queue is the only shared state, guarded by its own lock.
    engine::Director::getInstance()->getScheduler()->runOnMainThread(
        [kind] { RewardRouter::deliver(kind); });
}

int GGBridge::getTopLevel() {
    // Loaded once into a local, so the value tested is the value returned even if another thread
    // changes it in between.
    const int published = gPublishedTopLevel.load(std::memory_order_acquire);
    if (published != kNotPublished) {
        return published;
    }
    std::string path;
    {
        // The lock covers only the copy; the file is read after it is released, so a slow read
        // does not hold up setStoredProgressPath.
        std::lock_guard<std::mutex> lock(storedPathMutex());
        path = storedPath();
    }
    return bridge::readStoredTopLevel(path);
}

void GGBridge::publishTopLevel() {
    GameData* data = GameData::getInstance();
    // Without a GameData the value published earlier stays as it is.
    if (data != nullptr) {
        gPublishedTopLevel.store(data->mTopLevel < kFirstLevel ? kFirstLevel : data->mTopLevel,
                                 std::memory_order_release);
    }
}

void GGBridge::attachToMainLoop() {
    // Only the address matters: it identifies this update to the scheduler, and the value is never
    // read.
    static const char kTarget = 0;
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        &kTarget, 0, false, [](float) { publishTopLevel(); });
    // Publishes at once as well, so readers need not wait for the first frame if GameData already
    // exists.
    publishTopLevel();
}

void GGBridge::setStoredProgressPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(storedPathMutex());
    storedPath() = path;
}

void GGBridge::forgetPublishedTopLevel() {
    gPublishedTopLevel.store(kNotPublished, std::memory_order_release);
}
