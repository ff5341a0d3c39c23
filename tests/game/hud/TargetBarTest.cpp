/*
 * Checks the goal panel against the level record it is built from. A test fills a Level, hands it
 * to initWithLevel, then drives the bar through its notify calls or by setting mScore and calling
 * updateScore. Results are looked for both in the bar's own fields and nodes, which stop at limits
 * such as zero, and in the Level, whose counts can run on past them. Later tests cover the
 * current-bar pointer that pieces and scoring go through, and layouts with parts left out.
 */
#include "game/hud/TargetBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextBMFont.h"
#include "game/board/ExplosionCues.h"
#include "game/hud/TargetNode.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::RefPtr;

// Keeps the level record beside the running scene, so a test can compare the panel with the record
// after a call.
class TargetBarTest : public hudtest::HudTest {
protected:
    // A bar on the running scene for a level with these goals, 20 moves and 1000/2000/3000.
    TargetBar* makeBar(const std::vector<LevelTarget>& goals) {
        setUpLevel(mLevel, goals, 20, 1000, 2000, 3000);
        auto* bar = new TargetBar();
        // Stored instead of asserted: gtest's ASSERT macros need a function returning void, and
        // this one returns the bar.
        mInitResult = bar->initWithLevel(&mLevel);
        mScene->addChild(bar);
        // addChild has taken its own reference, so this gives up the one from new. The returned
        // pointer is then good only while the scene holds the bar.
        bar->release();
        return bar;
    }

    // Star effects are the panel's children drawn above the star marks.
    static std::vector<engine::Node*> starEffects(TargetBar* bar) {
        std::vector<engine::Node*> effects;
        // The result keeps child order, and the tests rely on it: they pair effects[0] with the
        // first star mark and effects[1] with the second.
        for (engine::Node* child : bar->mPanel->getChildren()) {
            if (child->getLocalZOrder() == TargetBar::kStarEffectZOrder) {
                effects.push_back(child);
            }
        }
        return effects;
    }

    // The bar writes goal counts, moves and stars back into this record, so it lives in the
    // fixture and not inside makeBar.
    Level mLevel;
    bool mInitResult = false;
};

TEST_F(TargetBarTest, BuildsThePanelFromItsLayout) {
    TargetBar* bar = makeBar({{1, 10}, {151, 3}});
    ASSERT_TRUE(mInitResult);
    ASSERT_NE(bar->mPanel, nullptr);
    EXPECT_EQ(bar->mPanel->getParent(), bar);
    EXPECT_EQ(bar->mPanel->getName(), "ui_table");
    EXPECT_EQ(bar->mGoalOrigin, hudtest::kGoalOrigin);
    ASSERT_NE(bar->mGoalBox, nullptr);
    // The layout's own children of the goal box make room for the real icons.
    ASSERT_EQ(bar->mGoalBox->getChildrenCount(), 2u);
    EXPECT_EQ(bar->mGoalBox->getChildren()[0], bar->mGoalNodes[0]);
    EXPECT_EQ(bar->mGoalBox->getChildren()[1], bar->mGoalNodes[1]);
    ASSERT_NE(bar->mPauseButton, nullptr);
    EXPECT_EQ(bar->mPauseButton->getName(), "btn_pause");
    ASSERT_NE(bar->mMovesLabel, nullptr);
    EXPECT_EQ(bar->mMovesLabel->getString(), "20");
    EXPECT_EQ(bar->mMoves, 20);
    EXPECT_EQ(bar->mGoalCount, 2);
    EXPECT_EQ(bar->mGoalCounts[0], 10);
    EXPECT_EQ(bar->mGoalCounts[1], 3);
    EXPECT_EQ(bar->mGoalNodes[1]->mKind, 151);
    EXPECT_EQ(bar->mGoalNodes[1]->mCount, 3);
    EXPECT_EQ(bar->mScore, 0);
    EXPECT_EQ(bar->mStars, 0);
}

TEST_F(TargetBarTest, ScoreBarTakesThePlaceOfTheLayoutsBar) {
    TargetBar* bar = makeBar({{1, 10}});
    engine::Node* placeholder = bar->mPanel->getChildByName("scoreProgressBar");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isVisible());
    engine::ProgressTimer* progress = bar->mProgressBar;
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getParent(), bar->mPanel);
    EXPECT_EQ(progress->getPosition(), placeholder->getPosition());
    EXPECT_EQ(progress->getType(), engine::ProgressTimer::Type::BAR);
    // Midpoint x 0 and change rate (1, 0) make the bar grow from its left end along x, the
    // direction in which the star marks are laid out.
    EXPECT_EQ(progress->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(progress->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_FLOAT_EQ(progress->getPercentage(), 0);
    EXPECT_FLOAT_EQ(progress->getContentSize().width, hudtest::kScoreBarWidth);
}

TEST_F(TargetBarTest, StarMarksStandAtTheirShareOfTheThreeStarScore) {
    TargetBar* bar = makeBar({{1, 10}});
    // The bar is placed by its middle, so its left end is 400 - 210 = 190. Thresholds 1000, 2000
    // and 3000 then put the marks at 190 + 140 = 330, 190 + 280 = 470 and 190 + 420 = 610.
    const float left = hudtest::kScoreBarX - hudtest::kScoreBarWidth / 2.0f;
    const float expected[3] = {left + hudtest::kScoreBarWidth / 3.0f,
                               left + hudtest::kScoreBarWidth * 2 / 3.0f,
                               left + hudtest::kScoreBarWidth};
    for (int star = 0; star < 3; ++star) {
        SCOPED_TRACE(star);
        ASSERT_NE(bar->mStarMarks[star], nullptr);
        EXPECT_FLOAT_EQ(bar->mStarMarks[star]->getPositionX(), expected[star]);
        // Only x moves.
        EXPECT_FLOAT_EQ(bar->mStarMarks[star]->getPositionY(), 36);
        EXPECT_EQ(bar->mStarMarks[star]->getLocalZOrder(), TargetBar::kStarMarkZOrder);
    }
}

// With a three-star score of 0 there is no share to compute, as that would divide by zero. The
// marks keep their layout positions, 10 and 20, and a score of 50 is cut to 0.
TEST_F(TargetBarTest, ALevelWithoutAThreeStarScoreLeavesTheMarksInPlace) {
    setUpLevel(mLevel, {{1, 10}}, 20, 0, 0, 0);
    RefPtr<TargetBar> bar(TargetBar::create());
    bar->initWithLevel(&mLevel);
    EXPECT_FLOAT_EQ(bar->mStarMarks[0]->getPositionX(), 10);
    EXPECT_FLOAT_EQ(bar->mStarMarks[1]->getPositionX(), 20);
    bar->mScore = 50;
    bar->updateScore();
    EXPECT_EQ(bar->mScore, 0);
    EXPECT_FLOAT_EQ(bar->mProgressBar->getPercentage(), 0);
}

// One call to updateScore has to grant every star passed since the last call: 2500 lies above 1000
// and 2000 but below 3000.
TEST_F(TargetBarTest, ScoreJumpingPastTwoThresholdsReachesTwoStars) {
    TargetBar* bar = makeBar({{1, 10}});
    bar->mScore = 2500;
    bar->updateScore();
    EXPECT_EQ(bar->mStars, 2);
    EXPECT_EQ(mLevel.mStars, 2);
    EXPECT_EQ(bar->mScore, 2500);
    // 2500 of 3000 is 83.33 percent; the bar is set to the whole number 83.
    EXPECT_FLOAT_EQ(bar->mProgressBar->getPercentage(), 83);

    std::vector<engine::Node*> effects = starEffects(bar);
    ASSERT_EQ(effects.size(), 2u);
    for (int star = 0; star < 2; ++star) {
        SCOPED_TRACE(star);
        EXPECT_EQ(effects[star]->getName(), "star");
        EXPECT_EQ(effects[star]->getPosition(), bar->mStarMarks[star]->getPosition());
        EXPECT_FLOAT_EQ(effects[star]->getScaleX(), TargetBar::kStarEffectScale);
    }

    // The same score again reaches nothing new.
    bar->updateScore();
    EXPECT_EQ(starEffects(bar).size(), 2u);

    // The effect's clip fades its glow in over 20 frames, once: a loop would have started
    // over by frame 30 and be on its way up again.
    engine::Node* glow = effects[0]->getChildByName("glow");
    ASSERT_NE(glow, nullptr);
    frames(1);
    EXPECT_EQ(glow->getOpacity(), 0);
    frames(30);
    EXPECT_EQ(glow->getOpacity(), 255);
    frames(15);
    EXPECT_EQ(glow->getOpacity(), 255);
}

// The second call goes from one star to three, so it adds two effects to the one from 1200.
// Storing 3400 as 3000 keeps the bar from passing 100 percent.
TEST_F(TargetBarTest, ScoreIsCutAtTheThreeStarThreshold) {
    TargetBar* bar = makeBar({{1, 10}});
    bar->mScore = 1200;
    bar->updateScore();
    EXPECT_EQ(bar->mStars, 1);
    EXPECT_FLOAT_EQ(bar->mProgressBar->getPercentage(), 40);

    bar->mScore = 3400;
    bar->updateScore();
    EXPECT_EQ(bar->mStars, 3);
    EXPECT_EQ(mLevel.mStars, 3);
    EXPECT_EQ(bar->mScore, 3000);
    EXPECT_FLOAT_EQ(bar->mProgressBar->getPercentage(), 100);
    std::vector<engine::Node*> effects = starEffects(bar);
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[1]->getPosition(), bar->mStarMarks[1]->getPosition());
    EXPECT_EQ(effects[2]->getPosition(), bar->mStarMarks[2]->getPosition());
}

// The first icon stands at -5.5 - 111 * (goals - 1) / 2 and each next one 111 further right. Four
// goals give -5.5 - 166.5 = -172, then -61, 50 and 161, so the row is centred on -5.5 and not on
// 0.
TEST_F(TargetBarTest, GoalIconsAre111PointsApartAroundTheBoxCentre) {
    struct Case {
        int goals;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {1, {-5.5f}},
        {2, {-61, 50}},
        {3, {-116.5f, -5.5f, 105.5f}},
        {4, {-172, -61, 50, 161}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goals);
        std::vector<LevelTarget> goals;
        for (int i = 0; i < c.goals; ++i) {
            goals.push_back({i + 1, 5});
        }
        setUpLevel(mLevel, goals, 20, 1000, 2000, 3000);
        RefPtr<TargetBar> bar(TargetBar::create());
        ASSERT_TRUE(bar->initWithLevel(&mLevel));
        for (int i = 0; i < c.goals; ++i) {
            ASSERT_NE(bar->mGoalNodes[i], nullptr);
            EXPECT_FLOAT_EQ(bar->mGoalNodes[i]->getPositionX(), c.xs[i]);
            EXPECT_FLOAT_EQ(bar->mGoalNodes[i]->getPositionY(), 0);
            EXPECT_EQ(bar->getGoalIconPosition(i), hudtest::kGoalOrigin + engine::Vec2(c.xs[i], 0));
        }
        // Slots past the level's goals stay null, so code that walks the whole array has to test
        // each entry.
        for (int i = c.goals; i < Level::kMaxTargets; ++i) {
            EXPECT_EQ(bar->mGoalNodes[i], nullptr);
        }
    }
}

TEST_F(TargetBarTest, ALevelWithoutGoalsShowsNoIcons) {
    TargetBar* bar = makeBar({});
    EXPECT_TRUE(mInitResult);
    EXPECT_EQ(bar->mGoalCount, 0);
    EXPECT_EQ(bar->mGoalBox->getChildrenCount(), 0u);
}

// Two pieces can be in flight to a goal that needs one. The panel stops at 0 while the record goes
// on to -1, so the two counts may differ afterwards.
TEST_F(TargetBarTest, TwoArrivalsOnAGoalOfOneStopTheShownCountAtZero) {
    TargetBar* bar = makeBar({{3, 1}});
    TargetNode* icon = bar->mGoalNodes[0];
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->mCountLabel->isVisible());
    EXPECT_FALSE(icon->mFinishedMark->isVisible());

    bar->notifyTargetStateChanged(0);
    EXPECT_EQ(bar->mGoalCounts[0], 0);
    EXPECT_EQ(icon->mCount, 0);
    EXPECT_FALSE(icon->mCountLabel->isVisible());
    EXPECT_TRUE(icon->mFinishedMark->isVisible());
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, 0);
    EXPECT_TRUE(mLevel.isSuccess());

    bar->notifyTargetStateChanged(0);
    EXPECT_EQ(bar->mGoalCounts[0], 0);
    EXPECT_EQ(icon->mCount, 0);
    EXPECT_TRUE(icon->mFinishedMark->isVisible());
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, -1);
}

// The finished state has to be reversible: goal 1 goes 1, 0, 1, and label and mark swap back with
// it.
TEST_F(TargetBarTest, AGoalThatGrowsShowsItsCountAgain) {
    TargetBar* bar = makeBar({{1, 2}, {172, 1}});
    bar->notifyTargetStateChanged(1);
    ASSERT_TRUE(bar->mGoalNodes[1]->mFinishedMark->isVisible());

    bar->notifyTargetIncreased(1);
    EXPECT_EQ(bar->mGoalCounts[1], 1);
    EXPECT_EQ(mLevel.mTargetsLeft[1].count, 1);
    EXPECT_TRUE(bar->mGoalNodes[1]->mCountLabel->isVisible());
    EXPECT_EQ(bar->mGoalNodes[1]->mCountLabel->getString(), "1");
    EXPECT_FALSE(bar->mGoalNodes[1]->mFinishedMark->isVisible());
    // The other goal is untouched.
    EXPECT_EQ(bar->mGoalCounts[0], 2);
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, 2);
}

TEST_F(TargetBarTest, GoalNumbersOutsideTheLevelsGoalsAreIgnored) {
    TargetBar* bar = makeBar({{1, 2}});
    // The level has one goal, so only index 0 is valid; 1 is the first index past it.
    for (int i : {-1, 1, 3, 4, 100}) {
        bar->notifyTargetStateChanged(i);
        bar->notifyTargetIncreased(i);
    }
    EXPECT_EQ(bar->mGoalCounts[0], 2);
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, 2);
    EXPECT_EQ(mLevel.mTargetsLeft[1].count, 0);
    EXPECT_EQ(bar->getGoalKind(1), CandyNone);
    EXPECT_EQ(bar->getGoalRemaining(-1), 0);
}

// Bar and record count separately. resetMoves(1) changes the bar only, so one move takes the bar
// to 0 and the record to 20 - 1 = 19; the next leaves the bar at 0 and takes the record to 18.
TEST_F(TargetBarTest, MovesShownNeverGoBelowZeroWhileTheLevelKeepsCounting) {
    TargetBar* bar = makeBar({{1, 2}});
    bar->resetMoves(1);
    EXPECT_EQ(bar->mMovesLabel->getString(), "1");
    bar->notifyMovesStateChanged();
    EXPECT_EQ(bar->mMoves, 0);
    EXPECT_EQ(bar->mMovesLabel->getString(), "0");
    EXPECT_EQ(mLevel.mMovesLeft, 19);

    bar->notifyMovesStateChanged();
    EXPECT_EQ(bar->mMoves, 0);
    EXPECT_EQ(bar->mMovesLabel->getString(), "0");
    EXPECT_EQ(mLevel.mMovesLeft, 18);

    // Extra moves granted by the play scene.
    bar->resetMoves(5);
    EXPECT_EQ(bar->mMoves, 5);
    EXPECT_EQ(bar->mMovesLabel->getString(), "5");
    EXPECT_EQ(mLevel.mMovesLeft, 18);
}

TEST_F(TargetBarTest, TheRecordKeepsCountingWithoutItsLayout) {
    removeLayout("TargetBar.csb");
    setUpLevel(mLevel, {{2, 1}, {5, 4}}, 3, 100, 200, 300);
    RefPtr<TargetBar> bar(TargetBar::create());
    // False reports the missing panel, yet goals and moves were still taken from the level, so the
    // calls below work on the fields alone.
    EXPECT_FALSE(bar->initWithLevel(&mLevel));
    EXPECT_EQ(bar->mPanel, nullptr);
    EXPECT_EQ(bar->mGoalNodes[0], nullptr);
    EXPECT_EQ(bar->mGoalCount, 2);
    EXPECT_EQ(bar->mMoves, 3);

    bar->notifyTargetStateChanged(0);
    bar->notifyTargetStateChanged(0);
    bar->notifyMovesStateChanged();
    bar->mScore = 250;
    bar->updateScore();
    EXPECT_EQ(bar->mGoalCounts[0], 0);
    EXPECT_EQ(mLevel.mTargetsLeft[0].count, -1);
    EXPECT_EQ(bar->mMoves, 2);
    EXPECT_EQ(mLevel.mMovesLeft, 2);
    EXPECT_EQ(bar->mStars, 2);
    EXPECT_EQ(mLevel.mStars, 2);
    // Pieces still have somewhere to fly to.
    EXPECT_EQ(bar->getGoalIconPosition(1), engine::Vec2(50, 0));
}

// The panel itself loads, so init succeeds. The icon's place comes from the origin and the offset,
// 384 - 5.5 = 378.5, and not from a node, so pieces can aim at a goal that has no icon.
TEST_F(TargetBarTest, APanelWithoutGoalIconsLayoutStillCounts) {
    removeLayout("targetCandySprites.csb");
    TargetBar* bar = makeBar({{2, 1}});
    EXPECT_TRUE(mInitResult);
    EXPECT_EQ(bar->mGoalNodes[0], nullptr);
    bar->notifyTargetStateChanged(0);
    EXPECT_EQ(bar->mGoalCounts[0], 0);
    EXPECT_EQ(bar->getGoalIconPosition(0), hudtest::kGoalOrigin + engine::Vec2(-5.5f, 0));
}

// The constructor makes a bar current, for TargetBar and GoalTracker alike. Destroying the newest
// leaves none current; it does not fall back to the first, although that one is still alive.
TEST_F(TargetBarTest, NewestBarIsCurrentUntilItIsDestroyed) {
    auto* first = new TargetBar();
    EXPECT_EQ(TargetBar::getInstance(), first);
    EXPECT_EQ(GoalTracker::getCurrent(), first);
    auto* second = new TargetBar();
    EXPECT_EQ(TargetBar::getInstance(), second);
    EXPECT_EQ(GoalTracker::getCurrent(), second);
    second->release();
    EXPECT_EQ(GoalTracker::getCurrent(), nullptr);
    first->release();

    // With none current, asking makes one.
    TargetBar* made = TargetBar::getInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(TargetBar::getInstance(), made);
    EXPECT_EQ(GoalTracker::getCurrent(), made);
    // Nothing here holds a reference to the bar that getInstance made, and it is gone after one
    // frame. A caller that wants to keep it must retain it or add it to a scene.
    frames(1);
    EXPECT_EQ(GoalTracker::getCurrent(), nullptr);
}

// getCurrent only looks, while getInstance creates. Scoring must not create, or a bar without a
// level would become the current one.
TEST_F(TargetBarTest, ScoringWithNoBarOnScreenMakesNone) {
    ASSERT_EQ(TargetBar::getCurrent(), nullptr);
    ExplosionCues::addScore(150);
    EXPECT_EQ(TargetBar::getCurrent(), nullptr);
    EXPECT_EQ(GoalTracker::getCurrent(), nullptr);

    TargetBar* bar = makeBar({{2, 4}});
    EXPECT_EQ(TargetBar::getCurrent(), bar);
    ExplosionCues::addScore(150);
    // 150 and not 300: the points scored before the bar existed are dropped.
    EXPECT_EQ(bar->mScore, 150);
}

TEST_F(TargetBarTest, PiecesSeeTheGoalsAndAimAtTheIconsOnScreen) {
    TargetBar* bar = makeBar({{2, 4}, {154, 1}});
    // The shift shows that world positions follow the bar: goal 1 is at (384 + 50, 1276 + 10) =
    // (434, 1286).
    bar->setPosition(0, 10);
    GoalTracker* tracker = GoalTracker::getCurrent();
    ASSERT_EQ(tracker, bar);
    EXPECT_EQ(tracker->getGoalCount(), 2);
    EXPECT_EQ(tracker->getGoalKind(0), 2);
    EXPECT_EQ(tracker->getGoalKind(1), 154);
    EXPECT_EQ(tracker->getGoalRemaining(1), 1);
    EXPECT_EQ(tracker->getGoalIconWorldPosition(1), hudtest::kGoalOrigin + engine::Vec2(50, 10));

    tracker->notifyTargetStateChanged(1);
    EXPECT_EQ(tracker->getGoalRemaining(1), 0);
    EXPECT_EQ(mLevel.mTargetsLeft[1].count, 0);
}

}  // namespace

namespace {

class TargetBarPartsTest : public hudtest::HudTest {};

TEST_F(TargetBarPartsTest, AMissingPanelPartIsReportedAndTheRestIsShown) {
    // Replaces the full panel layout under the same name, so it has to come before initWithLevel.
    addLayout("TargetBar.csb", R"({"version": 1, "root": {"type": "Node", "children": [
        {"type": "Node", "name": "ui_table", "anchor": [0.5, 0.5], "size": [100, 40],
         "position": [50, 20], "children": [
            {"type": "Node", "name": "TargetBox", "position": [50, 20]},
            {"type": "Sprite", "name": "mark_star1"}]}]}})");
    Level level;
    setUpLevel(level, {{1, 3}}, 9, 10, 20, 30);
    engine::RefPtr<TargetBar> bar(TargetBar::create());
    EXPECT_TRUE(bar->initWithLevel(&level));
    EXPECT_EQ(bar->mMovesLabel, nullptr);
    EXPECT_EQ(bar->mPauseButton, nullptr);
    EXPECT_EQ(bar->mStarMarks[1], nullptr);
    ASSERT_NE(bar->mGoalNodes[0], nullptr);
    // The panel's lower left corner is (50 - 50, 20 - 20) = (0, 0), so the origin is the box
    // position (50, 20), and a single goal adds -5.5 in x.
    EXPECT_EQ(bar->getGoalIconPosition(0), engine::Vec2(50 - 5.5f, 20));
    for (const char* part : {"ui_table/movesLabel", "ui_table/scoreProgressBar",
                             "ui_table/mark_star2", "ui_table/btn_pause"}) {
        SCOPED_TRACE(part);
        bool reported = false;
        // A log line counts only if it names both the layout file and the part's path, so one
        // general message would not do.
        for (const std::string& line : mLog) {
            reported = reported || (line.find("TargetBar.csb") != std::string::npos &&
                                    line.find(part) != std::string::npos);
        }
        EXPECT_TRUE(reported);
    }
    // The score still reaches stars; only the marks that exist get an effect.
    bar->mScore = 30;
    // 30 equals the last threshold, which shows that reaching a threshold is enough to earn its
    // star.
    bar->updateScore();
    bar->notifyMovesStateChanged();
    EXPECT_EQ(level.mStars, 3);
    EXPECT_EQ(bar->mScore, 30);
    EXPECT_EQ(bar->mMoves, 8);
}

}  // namespace
