/*
 * Runs the ads simulator behind the game's bridge and checks what a player would see and be paid.
 * Calls go in through GGBridge, the simulator puts its placeholders on an overlay in the running
 * scene, and a reward comes back through RewardRouter to a handler that notes its thread and time.
 * The tests drive the director by hand in quarter-second frames, so delays are counted in game
 * time, except where a reward is awaited across threads. The backend, router, director and log
 * sink are shared by the whole process, so each test sets them up anew and puts them back.
 */
#include "game/bridge/AdsSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/RewardRouter.h"

namespace {

constexpr float kStep = 0.25f;  // exact in binary: frame times add up without rounding

class AdsSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        RewardRouter::reset();
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(768, 1356, engine::ResolutionPolicy::EXACT_FIT);
        // The frame is half the design size in both directions, so one frame pixel is two design
        // points; the panel test relies on this factor.
        director->setFrameSize(engine::Size(384, 678));
        director->runWithScene(engine::Scene::create());
        step();
        engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
        AdsSimulator::Hooks hooks;
        hooks.exitApp = [this] { ++mExits; };
        auto simulator = std::make_unique<AdsSimulator>(hooks);
        // The bridge takes over ownership just below. The object itself does not move, so this
        // plain pointer stays good until the backend is replaced.
        mSim = simulator.get();
        GGBridge::setBackend(std::move(simulator));
        RewardRouter::setShopHandler(this, [this] {
            mPaidOn.push_back(std::this_thread::get_id());
            mPaidAt.push_back(mTime);
        });
    }
    // The simulator's hook, the shop handler and the log sink all capture this fixture, so they
    // must be let go before it is destroyed. The backend goes first, while the sink and the
    // director it may use are still there.
    void TearDown() override {
        GGBridge::setBackend(nullptr);
        RewardRouter::reset();
        engine::setLogSink(nullptr);
        engine::Director::reset();
    }

    void step() {
        engine::Director::getInstance()->mainLoop(kStep);
        // Advanced after the frame, so a reward paid during a frame is noted with the time at
        // which that frame began.
        mTime += kStep;
    }
    // Rounds up to whole frames: run(4.5f) makes 18 steps of 0.25.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            step();
        }
    }
    // Steps until the reward came: its courier is another thread, which a loaded machine
    // may start late, so the bound is wall-clock time (the test thread may wait; the game's
    // main loop never does).
    void runUntilPaid() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Returns without an error when the deadline passes, so the caller has to check that a
        // reward came. Game time goes on as well, by a quarter second a round.
        while (mPaidOn.empty() && std::chrono::steady_clock::now() < deadline) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool closeVisible() const {
        engine::Node* close = mSim->getCloseButton();
        return close != nullptr && close->isVisible();
    }
    int logLines(const std::string& text) const {
        int n = 0;
        for (const std::string& line : mLog) {
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    // Not owned, and not to be used once TearDown has dropped the backend.
    AdsSimulator* mSim = nullptr;
    float mTime = 0;
    int mExits = 0;
    std::vector<std::thread::id> mPaidOn;
    std::vector<float> mPaidAt;
    std::vector<std::string> mLog;
};

TEST_F(AdsSimulatorTest, AvailabilityQueriesAnswerTrueAndThePanelKindIsNative) {
    EXPECT_TRUE(GGBridge::hasInterstitialAd());
    EXPECT_TRUE(GGBridge::hasRewardVideoAds());
    EXPECT_TRUE(GGBridge::hasNativeAds());
    EXPECT_TRUE(GGBridge::hasBigBanner());
    EXPECT_FALSE(GGBridge::isBigBanner());
    // A second simulator, asked directly and never installed, so the backend under test stays in
    // place.
    AdsSimulator bigBanner(AdsSimulator::Hooks(), true);
    EXPECT_TRUE(bigBanner.callStaticBoolMethodBoolean("", "isAdsBigBanner"));
}

TEST_F(AdsSimulatorTest, AVideoWatchedToTheEndPaysOnceOnTheMainThreadAfterItEnds) {
    GGBridge::showRewardVideoAds(1);
    engine::Node* ad = mSim->getFullScreenAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->getName(), "rewardedVideo");
    EXPECT_EQ(mSim->getOverlay()->getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_FALSE(closeVisible());

    // The video runs for five seconds, so 4.5 stops two frames short of its end.
    run(4.5f);
    EXPECT_TRUE(mPaidOn.empty()) << "paid before the video ended";
    runUntilPaid();
    ASSERT_EQ(mPaidOn.size(), 1u);
    // The courier brings the reward from another thread, but the handler changes game state and so
    // has to run on the main one.
    EXPECT_EQ(mPaidOn[0], std::this_thread::get_id());
    EXPECT_GE(mPaidAt[0], 5.0f);
    EXPECT_NE(mSim->getFullScreenAd(), nullptr) << "the player closes it";
    // Ten more seconds with the ad still open show that the ended video does not pay again.
    run(10);
    EXPECT_EQ(mPaidOn.size(), 1u);
    mSim->closeFullScreenAd();
    EXPECT_EQ(mSim->getFullScreenAd(), nullptr);
}

TEST_F(AdsSimulatorTest, TheCloseButtonAppearsAfterTwoSeconds) {
    GGBridge::showRewardVideoAds(1);
    float shownAt = -1;
    const float start = mTime;
    // The limit of three seconds ends the loop if the button never shows; shownAt then stays -1
    // and the lower bound below fails.
    while (mTime - start < 3 && shownAt < 0) {
        step();
        if (closeVisible()) {
            shownAt = mTime - start;
        }
    }
    // The action clock starts on the frame after the show, so one frame more.
    EXPECT_GE(shownAt, 2.0f);
    EXPECT_LE(shownAt, 2.0f + kStep);
}

TEST_F(AdsSimulatorTest, AVideoClosedBeforeTheEndPaysNothing) {
    GGBridge::showRewardVideoAds(1);
    // Three seconds lie between the two limits: the button has been there since about two, and the
    // video ends at five.
    run(3);
    ASSERT_TRUE(closeVisible());
    auto* close = dynamic_cast<engine::ui::Widget*>(mSim->getCloseButton());
    ASSERT_NE(close, nullptr);
    // A tap on the button, as the player would.
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // The middle of the button is given in its own coordinates and turned into world coordinates,
    // which the dispatcher expects.
    const engine::Vec2 at = close->convertToWorldSpace(
        engine::Vec2(close->getContentSize().width / 2, close->getContentSize().height / 2));
    events->dispatchTouchBegan(0, at);
    events->dispatchTouchEnded(0, at);
    EXPECT_EQ(mSim->getFullScreenAd(), nullptr);
    // Runs well past the five-second mark, so a reward that was merely late would show up.
    run(10);
    EXPECT_TRUE(mPaidOn.empty());
}

TEST_F(AdsSimulatorTest, TheFullScreenAdTakesTheTouchesTheGameWouldGet) {
    int gameTouches = 0;
    auto* game = engine::EventListenerTouchOneByOne::create();
    game->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++gameTouches;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(game,
                                                                                             1);
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // The same tap is first made without an ad, which proves that the listener works; otherwise a
    // count that stays at 1 would say nothing about the ad.
    events->dispatchTouchBegan(0, engine::Vec2(100, 300));
    events->dispatchTouchEnded(0, engine::Vec2(100, 300));
    EXPECT_EQ(gameTouches, 1);
    GGBridge::showRewardVideoAds(2);
    step();
    events->dispatchTouchBegan(0, engine::Vec2(100, 300));
    events->dispatchTouchEnded(0, engine::Vec2(100, 300));
    EXPECT_EQ(gameTouches, 1);
    // The listener writes to a local variable by reference, so it must be gone before the test
    // returns.
    events->removeEventListener(game);
}

TEST_F(AdsSimulatorTest, AnInterstitialShowsAfterItsDelayAndPaysNothing) {
    GGBridge::delayShowInterstitialAd(1.5f, 0);
    // Five frames make 1.25 seconds, one short of the delay. The next three reach 2.0, which
    // leaves room for a clock that starts a frame late.
    run(1.25f);
    EXPECT_EQ(mSim->getFullScreenAd(), nullptr);
    run(0.75f);
    ASSERT_NE(mSim->getFullScreenAd(), nullptr);
    EXPECT_EQ(mSim->getFullScreenAd()->getName(), "interstitial");
    run(10);
    mSim->closeFullScreenAd();
    run(1);
    EXPECT_TRUE(mPaidOn.empty());
}

TEST_F(AdsSimulatorTest, BannerAndPanelPlaceholdersStayOnTopAcrossScenes) {
    GGBridge::showBanner();
    // Frame pixels are half design points here: the title box of 400 x 60 pixels at
    // (40, 300) from the top is 800 x 120 points with its bottom-left at (80, 636).
    GGBridge::showNativeAds("256,0,200,384,300,0,0,|1,40,300,400,60,-1,30,|garbage");
    ASSERT_NE(mSim->getBanner(), nullptr);
    ASSERT_NE(mSim->getPanel(), nullptr);
    engine::Node* title = mSim->getPanel()->getChildByName("title");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getPosition().x, 80);
    EXPECT_FLOAT_EQ(title->getPosition().y, 636);
    EXPECT_FLOAT_EQ(title->getContentSize().width, 800);
    EXPECT_FLOAT_EQ(title->getContentSize().height, 120);
    EXPECT_NE(mSim->getPanel()->getChildByName("background"), nullptr);
    EXPECT_EQ(mSim->getPanel()->getChildrenCount(), 2u);
    EXPECT_EQ(logLines("layout entry 3 'garbage'"), 1);

    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    // The new scene takes over during a frame, and the overlay can be looked for in it only after
    // that.
    step();
    EXPECT_EQ(mSim->getOverlay()->getParent(), next);
    EXPECT_NE(mSim->getBanner(), nullptr);

    GGBridge::hideBanner();
    GGBridge::hideNativeAds();
    EXPECT_EQ(mSim->getBanner(), nullptr);
    EXPECT_EQ(mSim->getPanel(), nullptr);
    // Hiding takes the placeholders away but leaves the empty overlay in the scene.
    EXPECT_EQ(mSim->getOverlay()->getChildrenCount(), 0u);
}

TEST_F(AdsSimulatorTest, RatePopUpAndAnalyticsPrintOneLineEachAndExitLeaves) {
    // The total below must be exactly three, so lines logged during set-up are dropped first.
    mLog.clear();
    GGBridge::rateApp();
    GGBridge::showPopWindow();
    GGBridge::sendUMEvent(12, GGBridge::kLevelWon);
    ASSERT_EQ(mLog.size(), 3u);
    EXPECT_EQ(logLines("rateApp"), 1);
    EXPECT_EQ(logLines("showPopWindow"), 1);
    EXPECT_EQ(logLines("sendLevelLog: level 12 won (code 1)"), 1);
    // Checked before the exit call, so that the one exit counted afterwards can only come from
    // exitCP.
    EXPECT_EQ(mExits, 0);
    GGBridge::exitCP();
    EXPECT_EQ(mExits, 1);
}

}  // namespace
