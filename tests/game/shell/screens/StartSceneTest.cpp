/*
 * Drives the title scene frame by frame and checks what each stage of its loading bar leads to:
 * the skeleton, the play button, an interstitial, and the way to the level map. The tests enter
 * through enterTitle(), which leaves the bar at its first value, then step it with ticks(), since
 * every expectation is a count of ticks or frames. Calls to the platform are read back from
 * mBridge, and arrival at the map from LevelSelectScene::_instance.
 */
#include <gtest/gtest.h>

#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "game/shell/GameData.h"
#include "game/shell/LevelSelectScene.h"
#include "game/shell/StartScene.h"
#include "tests/game/shell/screens/MapFixture.h"

namespace screentest {
namespace {

class StartSceneTest : public MapTest {
protected:
    // Returns null when the scene has no child or its first child is not a StartScene, so callers
    // check the result before they use it.
    StartScene* enterTitle() {
        engine::Scene* scene = StartScene::createScene();
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance()->replaceScene(scene);
        // A frame of zero length: the scene goes on screen but the bar does not move, so tests
        // count their ticks from a bar at 1.
        frames(1, 0);
        mTitle = scene->getChildren().empty()
                     ? nullptr
                     : dynamic_cast<StartScene*>(scene->getChildren().front());
        return mTitle;
    }
    // Ticks of the bar, one 0.1 s frame each.
    void ticks(int n) { frames(n, StartScene::kTick); }

    // Borrowed from the scene and not deleted here. Another enterTitle() replaces the scene, so a
    // pointer kept from before it must not be used.
    StartScene* mTitle = nullptr;
};

TEST_F(StartSceneTest, TheBarFillsIn33TicksThenThePlayButtonFollowsTheStandClip) {
    StartScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->mLoadingBar, nullptr);
    EXPECT_EQ(title->mLoadingBar->getPercent(), 1);
    engine::Node* play = title->mRoot->getChildByName("btnplay");
    ASSERT_NE(play, nullptr);

    // The bar starts at 1 and gains 3 a tick: 1 + 32 * 3 = 97, and the 33rd tick brings it to 100.
    ticks(32);
    EXPECT_EQ(title->mLoadingBar->getPercent(), 97);
    EXPECT_FALSE(title->mLoaded);
    EXPECT_TRUE(title->mLoadingBar->getParent()->isVisible());

    ticks(1);
    EXPECT_TRUE(title->mLoaded);
    EXPECT_EQ(title->mLoadingBar->getPercent(), 100);
    EXPECT_FALSE(title->mLoadingBar->getParent()->isVisible());
    // "stand" plays first with the button hidden; it is 60 frames at 60 per second.
    EXPECT_FALSE(play->isVisible());
    // Two frames more than the clip's 60, so the check does not hang on the very frame in which
    // the clip ends.
    frames(62, 1.0f / 60);
    EXPECT_TRUE(play->isVisible());
    // The bar does not tick on.
    ticks(5);
    EXPECT_EQ(title->mLoadingBar->getPercent(), 100);
}

TEST_F(StartSceneTest, WhileFilesAreToComeTheBarWaitsAtItsLastStep) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setFilesToCome(true);
    StartScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    // Far more than the 33 ticks a normal load takes, yet the bar holds at 97, one step short of
    // completion.
    ticks(50);
    EXPECT_EQ(title->mLoadingBar->getPercent(), 97);
    EXPECT_FALSE(title->mLoaded);
    EXPECT_TRUE(title->mLoadingBar->getParent()->isVisible());
    files.setFilesToCome(false);
    // A single tick is enough once the files are there, because the bar waited at its last step
    // and did not start over.
    ticks(1);
    EXPECT_TRUE(title->mLoaded);
    EXPECT_EQ(title->mLoadingBar->getPercent(), 100);
    EXPECT_FALSE(title->mLoadingBar->getParent()->isVisible());
}

// The skeleton is made when the bar completes, which is why it is null before the 33 ticks.
TEST_F(StartSceneTest, TheShippedSkeletonLoopsStartBehindThePlayButton) {
    StartScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->mSkeleton, nullptr);
    ticks(33);
    auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(title->mSkeleton);
    ASSERT_NE(skeleton, nullptr) << "ani/skeleton.json did not load";
    EXPECT_EQ(skeleton->getParent(), title->mRoot);
    EXPECT_EQ(skeleton->getPosition(), engine::Vec2(384, 588));
    EXPECT_EQ(skeleton->getCurrentAnimation(0), "start");
    EXPECT_EQ(title->mRoot->getChildByName("btnplay")->getLocalZOrder(),
              skeleton->getLocalZOrder() + 1);
    // A slot without a sprite would be a picture that failed to load; the message gives the slot's
    // name.
    for (size_t i = 0; i < skeleton->getData().slots.size(); ++i) {
        EXPECT_NE(skeleton->getSlotSprite(i), nullptr) << skeleton->getData().slots[i].name;
    }
    // It loops: half way after 2 s, back at its start after 4 (eighths add up exactly).
    const float start = skeleton->getTrackTime(0);
    frames(16, 0.125f);
    EXPECT_FLOAT_EQ(skeleton->getTrackTime(0), start + 2);
    frames(16, 0.125f);
    // A looping track does not count as complete, even after a whole pass.
    EXPECT_FALSE(skeleton->isTrackComplete(0));
    EXPECT_FLOAT_EQ(skeleton->getTrackTime(0), start);
}

// Levels 10 and 11 sit on either side of the limit, and the check after 32 ticks pins the call to
// the completing tick.
TEST_F(StartSceneTest, OnlyAPlayerPastLevel10SeesAnInterstitialAsTheBarCompletes) {
    struct Case {
        int top;
        int interstitials;
    };
    for (const Case& c : {Case{1, 0}, Case{10, 0}, Case{11, 1}}) {
        // The bridge keeps its calls from one round of the loop to the next, so without this the
        // counts would add up.
        mBridge->calls.clear();
        GameData::getInstance()->mTopLevel = c.top;
        enterTitle();
        ticks(32);
        EXPECT_EQ(mBridge->count("delayShowInterstitial:0"), 0) << "top " << c.top;
        ticks(1);
        EXPECT_EQ(mBridge->count("delayShowInterstitial:0"), c.interstitials) << "top " << c.top;
    }
}

TEST_F(StartSceneTest, ThePlayButtonFadesToTheMapAndOpensThePopWindow) {
    StartScene* title = enterTitle();
    ticks(33);
    frames(62, 1.0f / 60);
    engine::Node* play = title->mRoot->getChildByName("btnplay");
    ASSERT_TRUE(play->isVisible());
    tap(play);
    tap(play);  // a second tap during the fade starts nothing more
    // 17 frames are about 0.28 s and the two after them reach about 0.32 s, so the window has to
    // open between those times and not at the tap.
    frames(17, 1.0f / 60);
    EXPECT_EQ(mBridge->count("showPopWindow"), 0);
    frames(2, 1.0f / 60);
    EXPECT_EQ(mBridge->count("showPopWindow"), 1);
    // Time for the transition to end. The count is still one afterwards, which shows that the
    // second tap had no effect.
    frames(60, 1.0f / 60);
    EXPECT_NE(LevelSelectScene::_instance, nullptr);
    EXPECT_EQ(mBridge->count("showPopWindow"), 1);
}

TEST_F(StartSceneTest, ATitleWithoutAPlayButtonGoesStraightToTheMap) {
    // Stands in for the shipped layout under the same path: it keeps the loading bar the scene
    // needs but has no "btnplay".
    engine::FileUtils::getInstance().addMemoryFile(
        StartScene::kLayoutFile,
        R"({"version": 1, "root": {"type": "Node", "name": "GameStartingScene", "children": [
            {"type": "Node", "name": "loadingBar", "children": [
              {"type": "LoadingBar", "name": "title_loading_back",
               "image": {"frame": "images/plist/ui/ui_loading_fill.png"}}]}]}})");
    // Layouts already read are cached, so the replacement might not be read without this.
    engine::LayoutReader::purgeCache();
    StartScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    ticks(32);
    EXPECT_EQ(LevelSelectScene::_instance, nullptr);
    ticks(1);
    frames(60, 1.0f / 60);
    EXPECT_NE(LevelSelectScene::_instance, nullptr);
    engine::FileUtils::getInstance().removeMemoryFile(StartScene::kLayoutFile);
}

}  // namespace
}  // namespace screentest
