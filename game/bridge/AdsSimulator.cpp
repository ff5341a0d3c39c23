/*
 * Stands in for the advertising side of the native bridge, drawing labelled boxes where real
 * advertisements would be. The bridge calls arrive as method names and are matched by string; they
 * put a banner, a layout panel or a full-screen advertisement under one overlay node, which is
 * moved to whichever scene is running. A rewarded video pays through a timed action on its own
 * panel, either to the deliverReward hook or to GGBridge on a worker thread. That thread must be
 * joined before another starts and before the simulator goes.
 */
#include "game/bridge/AdsSimulator.h"

#include <cstring>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bridge/AdLayout.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/NativeAdsNode.h"

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr const char* kCloseButtonName = "close";
constexpr const char* kCountdownName = "countdown";
constexpr float kBannerHeight = 110;

// Compares the characters, since two equal names need not share an address.
bool is(const char* method, const char* name) {
    return std::strcmp(method, name) == 0;
}

engine::ui::Text* text(const std::string& s, float size, const Vec2& at) {
    auto* t = engine::ui::Text::create(s, "", size);
    t->setPosition(at);
    return t;
}

// A box with a caption; `size` and `at` (bottom-left) in design points.
engine::LayerColor* box(const Color4B& colour, const engine::Size& size, const Vec2& at,
                        const std::string& caption, float fontSize) {
    auto* layer = engine::LayerColor::create(colour, size.width, size.height);
    layer->setPosition(at);
    if (!caption.empty()) {
        layer->addChild(text(caption, fontSize, Vec2(size.width / 2, size.height / 2)));
    }
    return layer;
}

// Swallows every touch on the node's scene, for panels that cover the game.
void takeAllTouches(engine::Node* node) {
    // Returning true claims the touch and swallowing keeps it from listeners further back, so the
    // game beneath gets no input. The listener is tied to the node it is given.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, node);
}

// Only the background lets the game show through a little; codes without a colour of their own
// share one grey.
Color4B colourOf(int code) {
    switch (code) {
        case NativeAdsNode::kCodeBackground:
            return {60, 60, 70, 230};
        case NativeAdsNode::kCodeMainImage:
            return {90, 120, 160, 255};
        case NativeAdsNode::kCodeAction:
            return {40, 160, 80, 255};
        default:
            return {150, 150, 150, 255};
    }
}

}  // namespace

AdsSimulator::AdsSimulator(Hooks hooks, bool bigBanner)
    : mHooks(std::move(hooks)), mBigBanner(bigBanner) {
    engine::Node* overlay = engine::Node::create();
    overlay->setName("adsSimulator");
    mOverlay = overlay;
    // Scenes come and go; the placeholders stay on whichever one runs.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        this, 0, false, [this](float) { keepOverlayOnTop(); });
    // Run once now so that the overlay need not wait for the next update. With no scene running
    // yet it does nothing, and a later update attaches it.
    keepOverlayOnTop();
    engine::log("ads simulator: on (advertisements are placeholders)");
}

AdsSimulator::~AdsSimulator() {
    // The scheduled callback holds this, so it must be gone before the members are. The worker is
    // joined next because destroying a std::thread that is still joinable ends the program.
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    joinWorker();
    if (mOverlay->getParent() != nullptr) {
        mOverlay->removeFromParent();
    }
}

void AdsSimulator::keepOverlayOnTop() {
    // Runs on every update, so the usual case, already on the running scene, returns at once.
    // Between scenes the overlay stays where it is.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || mOverlay->getParent() == scene) {
        return;
    }
    if (mOverlay->getParent() != nullptr) {
        // Keep the panels' actions: they move, they do not end.
        mOverlay->removeFromParentAndCleanup(false);
    }
    scene->addChild(mOverlay.get(), kOverlayZ);
}

// ---- the six calls ------------------------------------------------------------------------

void AdsSimulator::callStaticVoidMethod(const char*, const char* method) {
    // The class name is ignored, and a method name not listed here does nothing.
    engine::Size win = engine::Director::getInstance()->getWinSize();
    if (is(method, "showBanner")) {
        // A second showBanner while one is up changes nothing.
        if (mBanner == nullptr) {
            mBanner = box(Color4B(230, 200, 60, 255), engine::Size(win.width, kBannerHeight),
                          Vec2::ZERO, "Banner", 36);
            mBanner->setName("banner");
            mOverlay->addChild(mBanner);
        }
    } else if (is(method, "hideBanner")) {
        if (mBanner != nullptr) {
            mBanner->removeFromParent();
            // Clearing the pointer is what lets the next showBanner build a new one.
            mBanner = nullptr;
        }
    } else if (is(method, "hideNativeAds") || is(method, "hideBigBanner")) {
        // Both kinds share one panel, so either call removes whichever is showing.
        hidePanel();
    } else if (is(method, "rateApp")) {
        engine::log("ads simulator: rateApp: the player is taken to rate the game");
    } else if (is(method, "showPopWindow")) {
        engine::log("ads simulator: showPopWindow: the pop-up window opens");
    } else if (is(method, "exitAlert")) {
        engine::log("ads simulator: exitAlert: the player leaves the game");
        if (mHooks.exitApp) {
            mHooks.exitApp();
        }
    }
}

bool AdsSimulator::callStaticBoolMethodBoolean(const char*, const char* method) {
    // Of these answers only this one is configurable; every advertisement is reported as
    // available, and an unknown question gets false.
    if (is(method, "isAdsBigBanner")) {
        return mBigBanner;
    }
    return is(method, "hasInterstitial") || is(method, "hasRewardVideoAds") ||
           is(method, "hasNativeAds") || is(method, "hasBigBanner");
}

void AdsSimulator::callStaticVoidMethodWithString(const char*, const char* method,
                                                  const std::string& layout) {
    if (is(method, "showNativeAds")) {
        showLayout(layout, "native advertisement");
    } else if (is(method, "showBigBanner")) {
        showLayout(layout, "large banner");
    }
}

void AdsSimulator::callStaticVoidMethodWithInt(const char*, const char* method, int kind) {
    if (is(method, "showRewardVideoAds")) {
        showFullScreenAd(true, kind);
    }
}

// The kind is always 0 and the simulator has one sort of interstitial.
void AdsSimulator::callStaticVoidMethodWithFloatInt(const char*, const char* method, float delay,
                                                    int) {
    if (!is(method, "delayShowInterstitial")) {
        return;
    }
    // The wait runs on the overlay, not on a scene, so it carries on when the overlay moves to
    // another scene. A negative delay counts as zero. If an advertisement is already up when the
    // wait ends, the interstitial is dropped.
    auto* wait =
        engine::Sequence::create(engine::DelayTime::create(delay < 0 ? 0 : delay),
                                 engine::CallFunc::create([this] { showFullScreenAd(false, 0); }));
    mOverlay->runAction(wait);
}

void AdsSimulator::callStaticVoidMethodWithIntAndInt(const char*, const char* method, int a,
                                                     int b) {
    if (is(method, "sendLevelLog")) {
        // Indexed by the event code: 0 started, 1 won, 2 lost. The range is tested before the
        // lookup, so 3 or -1 is logged as an unknown event.
        static const char* const kEvents[] = {"started", "won", "lost"};
        engine::log("ads simulator: sendLevelLog: level %d %s (code %d)", a,
                    b >= 0 && b <= 2 ? kEvents[b] : "unknown event", b);
    }
}

// ---- full-screen advertisement -----------------------------------------------------------

void AdsSimulator::showFullScreenAd(bool video, int kind) {
    // One full-screen advertisement at a time. A dropped request is not queued, and a dropped
    // video pays no reward.
    if (mFullScreen != nullptr) {
        engine::log("ads simulator: an advertisement is already showing; %s dropped",
                    video ? "video" : "interstitial");
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* panel = box(Color4B(20, 20, 28, 255), win, Vec2::ZERO, "", 0);
    panel->setName(video ? "rewardedVideo" : "interstitial");
    panel->addChild(text("Advertisement", 64, Vec2(win.width / 2, win.height * 0.62f)));
    panel->addChild(text(video ? "rewarded video (simulated)" : "interstitial (simulated)", 30,
                         Vec2(win.width / 2, win.height * 0.55f)));
    takeAllTouches(panel);

    auto* close = engine::ui::Button::create();
    close->setName(kCloseButtonName);
    close->setContentSize(engine::Size(220, 90));
    close->setTitleText("Close");
    close->setTitleFontSize(40);
    close->setPosition(Vec2(win.width - 150, win.height - 90));
    close->addChild(box(Color4B(200, 60, 60, 255), engine::Size(220, 90), Vec2::ZERO, "", 0), -1);
    // The button exists from the start but is shown only after kCloseAfter seconds, by an action
    // running on the button itself.
    close->setVisible(false);
    close->addClickEventListener([this](engine::Ref*) { closeFullScreenAd(); });
    panel->addChild(close);
    close->runAction(
        engine::Sequence::create(engine::DelayTime::create(kCloseAfter), engine::Show::create()));

    if (video) {
        auto* countdown = text("", 34, Vec2(win.width / 2, win.height * 0.45f));
        countdown->setName(kCountdownName);
        panel->addChild(countdown);
        // Written once and not counted down; finishVideo finds the line by its name and replaces
        // it.
        countdown->setString("the reward is paid after " +
                             std::to_string(static_cast<int>(kVideoSeconds)) + " s");
        // The clock runs on the panel so that it shares the panel's life. The kind is copied into
        // the callback for use when the time is up.
        panel->runAction(engine::Sequence::create(
            engine::DelayTime::create(kVideoSeconds),
            engine::CallFunc::create([this, kind] { finishVideo(kind); })));
    }
    mFullScreen = panel;
    // Above the banner and the layout panel, which are added without a z of their own.
    mOverlay->addChild(panel, 1);
    engine::log("ads simulator: %s shown", video ? "rewarded video" : "interstitial");
}

// The reward is paid when the time is up, not on closing: the panel stays until the player closes
// it, and closing then changes nothing about the reward.
void AdsSimulator::finishVideo(int kind) {
    if (mFullScreen == nullptr) {
        return;
    }
    if (auto* countdown =
            engine::refCast<engine::ui::Text>(mFullScreen->getChildByName(kCountdownName))) {
        countdown->setString("watched to the end: reward earned");
    }
    engine::log("ads simulator: video watched to the end; reward kind %d", kind);
    payReward(kind);
}

// With a hook set, the reward is delivered at once on the calling thread and no worker is started.
void AdsSimulator::payReward(int kind) {
    if (mHooks.deliverReward) {
        mHooks.deliverReward(kind);
        return;
    }
    // Assigning to a std::thread that is still joinable ends the program, so the previous worker
    // is waited for first. This blocks the caller until that reward has been delivered.
    joinWorker();
    // Only the kind is captured, by value, so the thread does not touch the simulator. The bridge
    // is called off the game's thread here.
    mWorker = std::thread([kind] { GGBridge::rewardedVideoOnRedward(kind); });
}

void AdsSimulator::joinWorker() {
    // Joining a thread that was never started or is already joined would throw.
    if (mWorker.joinable()) {
        mWorker.join();
    }
}

// Also returns the button while it is still hidden; null when no advertisement is up.
engine::Node* AdsSimulator::getCloseButton() const {
    return mFullScreen != nullptr ? mFullScreen->getChildByName(kCloseButtonName) : nullptr;
}

void AdsSimulator::closeFullScreenAd() {
    if (mFullScreen == nullptr) {
        return;
    }
    // The name is read before the panel is removed, since removal may free it.
    engine::log("ads simulator: %s closed", mFullScreen->getName().c_str());
    // Removing the panel stops its video clock: a video closed early pays nothing.
    mFullScreen->removeFromParent();
    // Allows the next advertisement to be shown.
    mFullScreen = nullptr;
}

// ---- native panel and large banner -------------------------------------------------------

void AdsSimulator::showLayout(const std::string& layout, const char* what) {
    // A new layout replaces the old panel, whichever of the two kinds it was.
    hidePanel();
    std::vector<std::string> errors;
    const std::vector<bridge::AdLayoutEntry> entries = bridge::parseAdLayout(layout, &errors);
    for (const std::string& e : errors) {
        engine::log("ads simulator: %s: %s", what, e.c_str());
    }
    const engine::Director* director = engine::Director::getInstance();
    // Screen pixels per design point, so dividing by these turns the layout's pixels into points.
    const float sx = director->getScaleX();
    const float sy = director->getScaleY();
    const float height = director->getWinSize().height;
    mPanel = engine::Node::create();
    mPanel->setName("nativePanel");
    // Entries are in pixels from the top-left; the boxes in design points from the
    // bottom-left. The background first, so the rest is drawn over it.
    int z = 0;
    // Each box is captioned with its code's name; the entry's own text and colour are not used.
    for (const bridge::AdLayoutEntry& e : entries) {
        const engine::Size size(e.width / sx, e.height / sy);
        // Turns the y axis over, from the box's lower edge. With a scale of 2 and a design height
        // of 960, y 100 and height 200 give 960 - 300 / 2 = 810; the box is 100 high and ends at
        // 910, 50 points below the top.
        const Vec2 at(e.x / sx, height - (e.y + e.height) / sy);
        // The font size is divided by the smaller scale: 30 pixels at scales 1.5 and 2 become 20
        // points. A size of zero or less falls back to 22.
        auto* placeholder = box(colourOf(e.code), size, at, bridge::adLayoutCodeName(e.code),
                                e.fontSize > 0 ? e.fontSize / (sx < sy ? sx : sy) : 22);
        placeholder->setName(bridge::adLayoutCodeName(e.code));
        // The background goes to -1 wherever it stands in the layout; the others get 0, 1, 2 and
        // so on, so later entries cover earlier ones.
        mPanel->addChild(placeholder, e.code == NativeAdsNode::kCodeBackground ? -1 : z++);
    }
    // A layout with no valid entries still attaches a panel, an empty one, which hidePanel removes
    // like any other.
    mOverlay->addChild(mPanel);
    engine::log("ads simulator: %s shown with %zu boxes", what, entries.size());
}

void AdsSimulator::hidePanel() {
    if (mPanel != nullptr) {
        mPanel->removeFromParent();
        mPanel = nullptr;
    }
}
