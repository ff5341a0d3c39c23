/*
 * Tests the level map: where levels stand, which buttons are open, how a few pictures are recycled
 * over a long scroll, and which dialog greets the player. Each test first sets the saved progress,
 * the level count and the static return flags, then calls enterMap, because the map takes them in
 * as it is built. After that it reads the map's members directly or scrolls with setContentOffset.
 * Numbers in the expectations follow from the layout's heights, so a changed layout changes them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/dialogs/DailyRewardDialog.h"
#include "game/dialogs/DialogNodes.h"
#include "game/dialogs/OpenLevelDialog.h"
#include "game/dialogs/RateDialog.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/GameData.h"
#include "game/shell/GameState.h"
#include "tests/game/shell/screens/MapFixture.h"

namespace screentest {
namespace {

using dialognodes::getText;

// The button showing level n, or null.
LevelButton* buttonFor(LevelSelectScene* map, int n) {
    for (auto& s : map->mSegments) {
        // Index within the segment: level 15 on a segment starting at 11 is button 4. Segments
        // without a positive first level are passed over, and a level whose segment has been
        // recycled away gives null.
        const int i = n - s->mFirstLevel;
        if (s->mFirstLevel > 0 && i >= 0 && i < s->getButtonCount()) {
            return s->getButton(i);
        }
    }
    return nullptr;
}

class LevelSelectSceneTest : public MapTest {};

// The layout's numbers: a start picture of 800 points, four segments of 1600 with ten
// buttons each, buttons 160 apart from 80 above a segment's bottom and 96 points tall.
TEST_F(LevelSelectSceneTest, PositionsOfLevelsFollowTheSegments) {
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mStartHeight, 800);
    EXPECT_EQ(map->mCycleHeight, 6400);
    EXPECT_EQ(map->mCycleLevels, 40);
    struct Case {
        int level;
        float y;
    };
    // Level 1 is at 800 + 80 + 96 / 2 = 928, the middle of its button, and each further level adds
    // 160. The step holds across segments (10 at 2368, 11 at 2528) and across cycles: 41 is at 928
    // + 6400 = 7328.
    const Case cases[] = {{1, 928}, {10, 2368}, {11, 2528}, {20, 3968}, {41, 7328}, {60, 10368}};
    for (const Case& c : cases) {
        EXPECT_EQ(map->getOffsetForLevel(c.level), c.y) << "level " << c.level;
    }
    // The last level of a cycle: on the last picture's last button when its place is asked
    // for, at the top of the cycle otherwise.
    float x = -1;
    int segment = -1;
    // The button's own place is 928 + 39 x 160 = 7168; without the out parameters the answer is
    // 800 + 6400 = 7200. Segments count from 0, so level 40 is on segment 3.
    EXPECT_EQ(map->getOffsetForLevel(40, &segment, &x), 7168);
    EXPECT_EQ(segment, 3);
    EXPECT_EQ(x, buttonFor(map, 40)->getMapX());
    EXPECT_EQ(map->getOffsetForLevel(40), 7200);
}

TEST_F(LevelSelectSceneTest, ANewPlayersMapReachesLevel20WithOnlyLevel1Open) {
    GameData::getInstance()->mTopLevel = 1;
    // Two stars on level 1 must light the first two star nodes and leave the third dark.
    GameData::getInstance()->setLevelStar(1, 2);
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    // floor(level 20 at 3968 + 800) + 904.
    EXPECT_EQ(map->mScrollView->getInnerContainerSize().height, 5672);
    // Level 1 stands 452 points above the bottom of the view.
    EXPECT_EQ(map->mScrollView->getContentOffset().y, -476);

    LevelButton* first = buttonFor(map, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->mButton->isEnabled());
    EXPECT_EQ(first->getLevel(), 1);
    EXPECT_TRUE(first->mLabel->isVisible());
    EXPECT_EQ(getText(first->mLabel), "1");
    EXPECT_TRUE(first->mStarNodes[0]->isVisible());
    EXPECT_TRUE(first->mStarNodes[1]->isVisible());
    EXPECT_FALSE(first->mStarNodes[2]->isVisible());
    // The top level pulses.
    EXPECT_NE(first->mButton->getActionByTag(LevelButton::kPulseTag), nullptr);

    // Locked levels keep their node on the map but show neither number, stars nor pulse. That
    // differs from levels the file doesn't have, whose whole node is hidden.
    for (int n = 2; n <= 20; ++n) {
        LevelButton* b = buttonFor(map, n);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_TRUE(b->getNode()->isVisible()) << n;
        EXPECT_FALSE(b->mButton->isEnabled()) << n;
        EXPECT_FALSE(b->mLabel->isVisible()) << n;
        for (engine::Node* star : b->mStarNodes) {
            EXPECT_FALSE(star->isVisible()) << n;
        }
        EXPECT_EQ(b->mButton->getActionByTag(LevelButton::kPulseTag), nullptr) << n;
    }
}

TEST_F(LevelSelectSceneTest, TopLevel41ReachesLevel60) {
    // Levels show in blocks of 20, so 41 is the first top level that opens the block up to 60.
    GameData::getInstance()->mTopLevel = 41;
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    // floor(level 60 at 10368 + 800) + 904.
    EXPECT_EQ(map->mScrollView->getInnerContainerSize().height, 12072);
    LevelButton* top = buttonFor(map, 41);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->mButton->isEnabled());
    EXPECT_EQ(getText(top->mLabel), "41");
    EXPECT_FALSE(buttonFor(map, 42)->mButton->isEnabled());
    // Level 40 ends one cycle and 41 starts the next, yet both need a button at the same time:
    // segments move up one by one, not as a whole cycle.
    EXPECT_TRUE(buttonFor(map, 40)->mButton->isEnabled());
}

TEST_F(LevelSelectSceneTest, TheCloudSaysComingSoonOnlyOverTheLastBlock) {
    useLevels(600);
    engine::SpriteFrame* soon = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
        LevelSelectScene::kComingSoonPicture);
    ASSERT_NE(soon, nullptr);
    struct Case {
        int top;
        bool comingSoon;
    };
    // Blocks of 20: top 580 shows up to 580 (< 600 - 19), 581 and 590 up to 600.
    for (const Case& c : {Case{580, false}, Case{581, true}, Case{590, true}}) {
        GameData::getInstance()->mTopLevel = c.top;
        LevelSelectScene* map = enterMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->mMapLock->isFrameDisplayed(soon), c.comingSoon) << "top " << c.top;
    }
}

TEST_F(LevelSelectSceneTest, LevelsPastTheFileAreHidden) {
    useLevels(15);
    GameData::getInstance()->mTopLevel = 15;
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(buttonFor(map, 15)->getNode()->isVisible());
    // The segment of levels 11 to 20 still has a button for 16; only its node is hidden, so
    // buttonFor doesn't return null here.
    EXPECT_FALSE(buttonFor(map, 16)->getNode()->isVisible());
}

TEST_F(LevelSelectSceneTest, ScrollingUpRecyclesTheLowestSegmentAndBackDownRestoresIt) {
    GameData::getInstance()->mTopLevel = 100;
    useLevels(200);
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    auto* view = map->mScrollView;
    // Entering scrolled the map to level 100, so it's first brought to the bottom, where the
    // segments start at level 1.
    view->setContentOffset(engine::Vec2(0, 0));
    ASSERT_NE(segmentStartingAt(1), nullptr);
    engine::Node* lowestPicture = map->mSegments.front()->mRoot.get();
    const float topOfCycle = map->mSegments.back()->mRoot->getPositionY();

    // d = R - y reaches C / 3 - H0 = 1333.3 at y = -3466.7.
    view->setContentOffset(engine::Vec2(0, -3466));
    EXPECT_EQ(map->mSegments.front()->mFirstLevel, 1);
    view->setContentOffset(engine::Vec2(0, -3467));
    EXPECT_EQ(map->mSegments.front()->mFirstLevel, 11);
    BgSegment* moved = map->mSegments.back().get();
    // The same node is reused rather than a new one built. Its levels rise by a full cycle, from 1
    // to 41, and it lands one picture height above the former top, while mSegments stays ordered
    // from lowest to highest.
    EXPECT_EQ(moved->mRoot.get(), lowestPicture);
    EXPECT_EQ(moved->mFirstLevel, 41);
    EXPECT_EQ(moved->mRoot->getPositionY(), topOfCycle + 1600);
    EXPECT_EQ(getText(moved->getButton(0)->mLabel), "41");
    EXPECT_EQ(getText(moved->getButton(9)->mLabel), "50");

    // Back down: the picture returns below with levels 1 to 10.
    view->setContentOffset(engine::Vec2(0, 0));
    EXPECT_EQ(map->mSegments.front()->mRoot.get(), lowestPicture);
    EXPECT_EQ(map->mSegments.front()->mFirstLevel, 1);
    EXPECT_EQ(getText(map->mSegments.front()->getButton(0)->mLabel), "1");
    EXPECT_EQ(map->mSegments.front()->mRoot->getPositionY(), 1600);
    // And never further: level 1 stays the lowest, however far the map is pulled down.
    view->setContentOffset(engine::Vec2(0, 500));
    EXPECT_EQ(view->getContentOffset().y, 0);
    EXPECT_EQ(map->mSegments.front()->mFirstLevel, 1);
}

TEST_F(LevelSelectSceneTest, AFarTopLevelMovesTheSegmentsUpByWholeCycles) {
    useLevels(300);
    GameData::getInstance()->mTopLevel = 95;
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    // Level 95 sits 2 cycles up: every segment has moved up by 2 x 6400 points.
    EXPECT_EQ(map->mSegments.front()->mFirstLevel, 81);
    EXPECT_EQ(map->mSegments.front()->mRoot->getPositionY(), 1600 + 12800);
    LevelButton* top = buttonFor(map, 95);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(getText(top->mLabel), "95");
    EXPECT_TRUE(top->mButton->isEnabled());
    // Level 95 stands 452 above the view's bottom.
    EXPECT_EQ(map->mScrollView->getContentOffset().y, 452 - map->getOffsetForLevel(95));
}

TEST_F(LevelSelectSceneTest, TappingAnOpenLevelShowsItsPreview) {
    GameData::getInstance()->mTopLevel = 3;
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    settle();
    // The daily reward came first; out of the way.
    if (auto* reward = dialogOnMap<DailyRewardDialog>()) {
        reward->close();
        settle();
    }
    map->onSelectLevel(buttonFor(map, 2)->mButton);
    settle();
    auto* preview = dialogOnMap<OpenLevelDialog>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->mLevel->mLevelNumber, 2);
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel()->mLevelNumber, 2);
    // Without this function the preview would have no way to make the loading scene.
    EXPECT_TRUE(static_cast<bool>(preview->mMakeLoadingScene));
}

TEST_F(LevelSelectSceneTest, ReturningFromAWonTopLevelWalksTheMarkerAndOpensTheNextPreview) {
    GameData::getInstance()->mTopLevel = 2;
    // Both flags together mean a return after winning the top level; the restart flag alone
    // reopens the level just left. They're set before enterMap, which consumes them, so the next
    // entry is a plain one.
    GameState::_isRestart = true;
    LevelSelectScene::_topLevelSuccesed = true;
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->mTopLevelMark, nullptr);
    EXPECT_FALSE(LevelSelectScene::_topLevelSuccesed);
    EXPECT_FALSE(GameState::_isRestart);
    float x1 = 0, x2 = 0;
    int segment = 0;
    const float y1 = map->getOffsetForLevel(1, &segment, &x1);
    const float y2 = map->getOffsetForLevel(2, &segment, &x2);
    // One frame has already run in enterMap, so the marker may have left level 1 by a little; 3
    // points is small against the 160 between the levels.
    EXPECT_NEAR(map->mTopLevelMark->getPositionY(), y1, 3);
    EXPECT_EQ(dialogOnMap<OpenLevelDialog>()->isVisible(), true);
    frames(30);  // 0.5 s
    EXPECT_EQ(map->mTopLevelMark->getPositionX(), x2);
    EXPECT_EQ(map->mTopLevelMark->getPositionY(), y2);
    auto* preview = dialogOnMap<OpenLevelDialog>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->mLevel->mLevelNumber, 2);
    // Not the daily reward as well.
    EXPECT_EQ(dialogOnMap<DailyRewardDialog>(), nullptr);
}

TEST_F(LevelSelectSceneTest, ReturningThroughRestartReopensTheSameLevel) {
    GameData::getInstance()->mTopLevel = 9;
    // The current level differs from the top level 9, so the test can tell which of the two the
    // map goes back to.
    LevelManager::getInstance()->setCurrentLevel(4);
    GameState::_isRestart = true;
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(GameState::_isRestart);
    // The map scrolled to the level just left.
    EXPECT_EQ(map->mScrollView->getContentOffset().y, 452 - map->getOffsetForLevel(4));
    settle();
    auto* preview = dialogOnMap<OpenLevelDialog>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->mLevel->mLevelNumber, 4);
    EXPECT_EQ(dialogOnMap<DailyRewardDialog>(), nullptr);
}

TEST_F(LevelSelectSceneTest, APlainReturnShowsTheDailyRewardOnceADay) {
    GameData::getInstance()->mTopLevel = 5;
    enterMap();
    EXPECT_NE(dialogOnMap<DailyRewardDialog>(), nullptr);
    // A second entry on the same day brings neither the reward nor a preview; moving the clock on
    // by a day makes the reward due again.
    enterMap();
    EXPECT_EQ(dialogOnMap<DailyRewardDialog>(), nullptr);
    EXPECT_EQ(dialogOnMap<OpenLevelDialog>(), nullptr);
    mClock.advance(FakeWallClock::kDay);
    enterMap();
    EXPECT_NE(dialogOnMap<DailyRewardDialog>(), nullptr);
}

TEST_F(LevelSelectSceneTest, TheRatePromptComesAfterLevel20AndAWeek) {
    struct Case {
        int top;
        int daysSincePrompt;
        bool rated;
        bool prompt;
    };
    // An unrated player is asked from 7 days after the last prompt, a rated one at 14 but not at
    // 13. Level 20 as top isn't enough; 21 means that level 20 has been passed.
    const Case cases[] = {
        {21, 7, false, true},  {20, 7, false, false}, {21, 6, false, false},
        {21, 13, true, false}, {21, 14, true, true},
    };
    for (const Case& c : cases) {
        GameData* data = GameData::getInstance();
        data->setTodayAdsClick(GameData::kAdsDailyReward);  // the reward is taken today
        data->mTopLevel = c.top;
        // The clock goes back to record the prompt's date and then returns to today, so 7 days
        // since the prompt is stored as today minus 7.
        mClock.advance(-c.daysSincePrompt * FakeWallClock::kDay);
        data->setRateAbsDays();
        mClock.advance(c.daysSincePrompt * FakeWallClock::kDay);
        if (c.rated) {
            data->clickRateOk();
        }
        // Marked again now that the clock is back on today, to keep the daily reward out of this
        // case.
        data->setTodayAdsClick(GameData::kAdsDailyReward);
        enterMap();
        EXPECT_EQ(dialogOnMap<RateDialog>() != nullptr, c.prompt)
            << "top " << c.top << ", " << c.daysSincePrompt << " days";
        engine::UserDefault::getInstance()->reset();
        GameData::destroyInstance();
        // Each case needs an empty store and a new GameData, or the rating and dates of the last
        // case would carry over. It must be given the fake clock again, as the next case moves
        // that clock.
        auto* fresh = new GameData();
        ASSERT_TRUE(fresh->init(engine::UserDefault::getInstance(), &mClock));
    }
}

TEST_F(LevelSelectSceneTest, BackOnTheMapAsksToLeaveTheGame) {
    enterMap();
    settle();
    // The reward is closed first so that Back is pressed on the bare map.
    if (auto* reward = dialogOnMap<DailyRewardDialog>()) {
        reward->close();
        settle();
    }
    pressBack();
    EXPECT_EQ(mBridge->count("exitAlert"), 1);
    EXPECT_EQ(mKeysBehind, 0);
}

TEST_F(LevelSelectSceneTest, TheCloudFadesOnlyWhenTheMapIsScrolledToItsVeryTop) {
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(mBridge->count("hideBanner"), 1) << "entering the map hides the banner";
    auto* view = map->mScrollView;
    // Content 5672 high in a 1356 view: the top is reached at y = -4316.
    view->setContentOffset(engine::Vec2(0, -4316));
    frames(30);
    EXPECT_EQ(map->mMapLock->getOpacity(), 255);
    view->setContentOffset(engine::Vec2(0, -4317));
    frames(9);  // 0.15 s of 0.3
    EXPECT_GT(map->mMapLock->getOpacity(), 125);
    EXPECT_LT(map->mMapLock->getOpacity(), 255);
    // 9 + 12 frames are 0.35 s, past the end of the 0.3 s fade, so the opacity rests at 125.
    frames(12);
    EXPECT_EQ(map->mMapLock->getOpacity(), 125);
    view->setContentOffset(engine::Vec2(0, -4000));
    // No frame runs in between: scrolling away restores full opacity at once, not by a fade.
    EXPECT_EQ(map->mMapLock->getOpacity(), 255);
}

TEST_F(LevelSelectSceneTest, TheCoinLabelShowsTheBalance) {
    GameData::getInstance()->mGold = 1234;
    LevelSelectScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(getText(map->mCoinLabel), "1234");
    GameData::getInstance()->mGold = 7;
    // The balance is written straight into the field, so the label is refreshed by hand.
    map->updateCoin();
    EXPECT_EQ(getText(map->mCoinLabel), "7");
}

}  // namespace
}  // namespace screentest
