// The play scene around the board: start, pause and Back, the extra-moves offer, the
// result with its coins, progress and advertising, and the ways out.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/dialogs/DialogNodes.h"
#include "game/dialogs/GameLoseDialog.h"
#include "game/dialogs/GameMove5Dialog.h"
#include "game/dialogs/GamePauseDialog.h"
#include "game/dialogs/GameWinDialog.h"
#include "game/hud/TargetBar.h"
#include "game/pieces/TimebombCandySprite.h"
#include "game/shell/GameData.h"
#include "game/shell/GameState.h"
#include "game/shell/LevelSelectScene.h"
#include "game/shell/PlaySceneHost.h"
#include "tests/game/shell/scene/SceneFixture.h"

namespace scenetest {
namespace {

using Exit = GamePlayScene::Exit;

// True once the offer is on the scene and has come to rest. Tests wait for this before tapping its
// buttons, because tapNode aims at where a button is at that moment.
bool offerIsIn() {
    GameMove5Dialog* offer = GameMove5Dialog::_instance;
    return offer != nullptr && offer->getParent() != nullptr && !offer->isClosing() &&
           offer->getNumberOfRunningActions() == 0;
}

class GamePlaySceneTest : public SceneTest {
protected:
    // Ends the play as won with `stars` and `score` in the bar, as the board's end check
    // does, and lets the result step run.
    void winWith(int stars, int score) {
        // The goals are cleared before _isEnded is set, so that the result step, which runs in a
        // later frame, finds them met.
        for (int i = 0; i < mLevel->mTargetCount; ++i) {
            mLevel->mTargetsLeft[i].count = 0;
        }
        TargetBar* bar = mPlay->getTargetBar();
        bar->mStars = stars;
        bar->mScore = score;
        GameState::_isEnded = true;
        // A positive count means the condition came true within the frame limit. The ASSERT also
        // requires this helper to return void.
        ASSERT_GT(framesUntil([this] { return scene()->isResultShown(); }), 0);
    }
    // Null both when no result dialog is up and when it is the lose dialog, so callers check it
    // before use.
    GameWinDialog* winDialog() { return dynamic_cast<GameWinDialog*>(scene()->getResultDialog()); }
};

TEST_F(GamePlaySceneTest, NothingMovesUntilTheSceneHasEnteredThenPlayStarts) {
    GameState::_isEnded = true;
    GameState::_isBonusTime = true;
    ASSERT_NE(start(pairLevel(), false), nullptr);
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_EQ(PlaySceneHost::getCurrent(), scene());
    EXPECT_EQ(mPlay->getTargetBar()->getParent(), scene());
    EXPECT_EQ(calls("sendLevelLog").size(), 1u);
    // The recording bridge packs two int arguments as first * 100 + second, so level 1 with event
    // 0 reads as 100.
    EXPECT_EQ(calls("sendLevelLog")[0].value, 100) << "level 1, started";

    frames(1);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_FALSE(GameState::_isEnded);
    EXPECT_FALSE(GameState::_isBonusTime);
    EXPECT_EQ(calls("showBanner").size(), 1u);
    settle();
    EXPECT_TRUE(mPlay->isWaitingForTap());
}

TEST_F(GamePlaySceneTest, AGoneSceneTakesItsInstanceAndItsBonusLayerWithIt) {
    ASSERT_NE(start(pairLevel(), false), nullptr);
    ASSERT_NE(GamePlayScene::_lighteningLayer, nullptr);
    EXPECT_EQ(GamePlayScene::_lighteningLayer->getParent(), scene());
    EXPECT_EQ(scene()->getLighteningLayer(), GamePlayScene::_lighteningLayer);
    // The references are dropped in turn: the fixture's, the director's, and then those still
    // waiting in the autorelease pool. The checks below use only statics, because the scene itself
    // can no longer be touched.
    mScene.reset();
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
    mPlay = nullptr;
    EXPECT_EQ(GamePlayScene::getInstance(), nullptr);
    EXPECT_EQ(GamePlayScene::_lighteningLayer, nullptr);
    EXPECT_EQ(PlaySceneHost::getCurrent(), nullptr);
}

TEST_F(GamePlaySceneTest, TheBackgroundCoversTheDesignAreaBehindTheBoard) {
    ASSERT_NE(start(pairLevel(), false), nullptr);
    auto* background = dynamic_cast<engine::Sprite*>(scene()->getChildren().front());
    ASSERT_NE(background, nullptr);
    // The board's parent is compared, since z orders only rank children of the same node and the
    // background is a child of the scene.
    EXPECT_LT(background->getLocalZOrder(), mBoard->getParent()->getLocalZOrder());
    const engine::Rect box = background->getBoundingBox();
    EXPECT_LE(box.getMinX(), 0.5f);
    EXPECT_GE(box.getMaxX(), 767.5f);
    EXPECT_LE(box.getMinY(), 0.5f);
    EXPECT_GE(box.getMaxY(), 1355.5f);
}

TEST_F(GamePlaySceneTest, BackPausesWithTheDialogAndBackAgainResumes) {
    ASSERT_NE(start(pairLevel()), nullptr);
    pressBack();
    EXPECT_TRUE(GameState::_isPaused);
    GamePauseDialog* dialog = scene()->getPauseDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene());
    // Gives the dialog time to finish sliding in, so that the refused tap is due to the open
    // dialog.
    frames(20);
    EXPECT_FALSE(mPlay->tap(1, 4)) << "the dialog takes the touches";

    pressBack();
    EXPECT_FALSE(GameState::_isPaused);
    // While the dialog slides out, Back does not pause without it.
    pressBack();
    EXPECT_FALSE(GameState::_isPaused);
    frames(20);
    // The closed dialog leaves the scene but stays owned by it, so this pointer remains valid and
    // the next pause can show the same object.
    EXPECT_EQ(dialog->getParent(), nullptr);
    settle();
    EXPECT_TRUE(mPlay->tap(1, 4));

    // The same dialog comes again on the next pause.
    pressBack();
    EXPECT_EQ(scene()->getPauseDialog(), dialog);
    EXPECT_EQ(dialog->getParent(), scene());
}

TEST_F(GamePlaySceneTest, ThePauseButtonPausesAndTheDialogsCloseButtonResumes) {
    ASSERT_NE(start(pairLevel()), nullptr);
    tapNode(scene()->getPauseButton());
    ASSERT_TRUE(GameState::_isPaused);
    // The close button moves with the dialog, so the tap waits until it has stopped.
    frames(20);
    tapNode(scene()->getPauseDialog()->mBtnClose);
    EXPECT_FALSE(GameState::_isPaused);
    frames(20);
    EXPECT_EQ(scene()->getPauseDialog()->getParent(), nullptr);
}

// One button of the pause dialog and what it must lead to: the way out, the fade passed along with
// it, and the value of _isRestart afterwards.
struct ExitCase {
    const char* button;
    Exit exit;
    float fade;
    bool restart;
};

class PauseExitTest : public GamePlaySceneTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(PauseExitTest, ThePauseDialogLeavesTheScene) {
    const ExitCase& c = GetParam();
    ASSERT_NE(start(pairLevel()), nullptr);
    // Starts from the opposite of the expected value, so the check fails if the button leaves the
    // flag alone.
    GameState::_isRestart = !c.restart;
    pressBack();
    frames(20);
    GamePauseDialog* dialog = scene()->getPauseDialog();
    tapNode(std::string(c.button) == "btn_home" ? dialog->mBtnHome : dialog->mBtnReplay);
    // The fixture's exit handler only records the request, so the scene is still there to be
    // examined.
    EXPECT_EQ(mExit, c.exit);
    EXPECT_FLOAT_EQ(mExitFade, c.fade);
    EXPECT_EQ(GameState::_isRestart, c.restart);
    EXPECT_TRUE(GameState::_isPaused);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseExitTest,
                         ::testing::Values(ExitCase{"btn_home", Exit::Home, 0.5f, false},
                                           ExitCase{"btn_replay", Exit::Restart, 1.0f, true}));

// The best result stored before the play, the result of the play, the coins it must pay and what
// must be stored afterwards.
struct RewardCase {
    int bestStars;
    int bestScore;
    int stars;
    int score;
    int reward;
    int storedStars;
    int storedScore;
};

class StarRewardTest : public GamePlaySceneTest,
                       public ::testing::WithParamInterface<RewardCase> {};

TEST_P(StarRewardTest, AWinPaysOnlyForStarsBeyondTheBestAndKeepsTheBetterScore) {
    const RewardCase& c = GetParam();
    GameData* data = GameData::getInstance();
    // The earlier best has to be stored before the win, because the reward is worked out from the
    // difference.
    data->setLevelStar(1, c.bestStars);
    data->setLevelMaxScore(1, c.bestScore);
    // The coins of a fresh store, on which all the sums below are based.
    ASSERT_EQ(data->mGold, 50);
    ASSERT_NE(start(pairLevel()), nullptr);
    winWith(c.stars, c.score);

    EXPECT_EQ(data->mGold, 50 + c.reward);
    // The default is 50 as well, so a play that pays nothing passes whether or not the key was
    // written.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("gold", 50), 50 + c.reward);
    EXPECT_EQ(data->getLevelStar(1), c.storedStars);
    EXPECT_EQ(data->getLevelMaxScore(1), c.storedScore);
    GameWinDialog* dialog = winDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialognodes::getText(dialog->mLblRewardCoin), "+" + std::to_string(c.reward));
    EXPECT_EQ(dialognodes::getText(dialog->mLblLevel), "Level 1");
}

// One star is worth 2 coins in all and three stars 12, so going from one to three pays 12 - 2 =
// 10. Stars and score are kept separately, each at its own best.
INSTANTIATE_TEST_SUITE_P(
    Plays, StarRewardTest,
    ::testing::Values(RewardCase{0, 0, 3, 320, 12, 3, 320},     // first win, 3 stars
                      RewardCase{3, 320, 3, 310, 0, 3, 320},    // again with 3, lower score
                      RewardCase{0, 0, 1, 120, 2, 1, 120},      // first win with 1 star
                      RewardCase{1, 120, 3, 400, 10, 3, 400},   // then with 3
                      RewardCase{2, 250, 1, 110, 0, 2, 250}));  // fewer stars: nothing

// The level played, the newest open level before and after the win, and whether the map must be
// told that the newest level was won.
struct TopLevelCase {
    int level;
    int topLevel;
    int topAfter;
    bool topLevelSucceeded;
};

class TopLevelTest : public GamePlaySceneTest,
                     public ::testing::WithParamInterface<TopLevelCase> {};

TEST_P(TopLevelTest, NextAfterAWinTellsTheMapWhetherTheNewestLevelWasWon) {
    const TopLevelCase& c = GetParam();
    GameData::getInstance()->mTopLevel = c.topLevel;
    ASSERT_NE(start(pairLevel()), nullptr);
    // The level is renumbered after the start but before the win, since the result step reads the
    // number from here.
    mLevel->mLevelNumber = c.level;
    winWith(2, 250);
    EXPECT_EQ(GameData::getInstance()->mTopLevel, c.topAfter);
    GameWinDialog* dialog = winDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mBtnPlay->getScaleX(), 0) << "the next button comes in late";
    // 150 frames are 2.5 seconds at 60 frames a second, enough for the button to grow from nothing
    // to nearly full size.
    frames(150);
    EXPECT_GT(dialog->mBtnPlay->getScaleX(), 0.9f);
    tapNode(dialog->mBtnPlay);
    EXPECT_EQ(mExit, Exit::NextLevel);
    EXPECT_FLOAT_EQ(mExitFade, 0.5f);
    EXPECT_EQ(LevelSelectScene::_topLevelSuccesed, c.topLevelSucceeded);
    EXPECT_FALSE(GameState::_isRestart);
}

// Winning level 5 while 5 is the newest opens level 6 and sets the flag. Winning level 3 again
// while 6 is the newest changes neither.
INSTANTIATE_TEST_SUITE_P(Levels, TopLevelTest,
                         ::testing::Values(TopLevelCase{5, 5, 6, true},
                                           TopLevelCase{3, 6, 6, false}));

TEST_F(GamePlaySceneTest, TheExtraMovesOfferComesAgainUntilItIsTurnedDown) {
    ASSERT_NE(start(pairLevel(1)), nullptr);
    // Wait leaves the offer open, so the test answers it by tapping its buttons.
    mPlay->setMovesOffer(PlayHarness::MovesOffer::Wait);
    ASSERT_TRUE(mPlay->tap(1, 4));
    // The only move is spent without meeting the goals, which brings the offer. The limit of 1200
    // frames is 20 seconds of play.
    ASSERT_GT(framesUntil(offerIsIn, 1200), 0);
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_EQ(scene()->getMovesOffers(), 1);

    tapNode(GameMove5Dialog::_instance->mBtnCoin);
    ASSERT_GT(framesUntil([] { return GameMove5Dialog::_instance == nullptr; }), 0);
    // The moves cost 25 of the 50 coins the player starts with.
    EXPECT_EQ(GameData::getInstance()->mGold, 25);
    EXPECT_EQ(mLevel->mMovesLeft, 5);
    EXPECT_EQ(mPlay->getTargetBar()->mMoves, 5);
    EXPECT_FALSE(mLevel->mFailed);
    EXPECT_FALSE(GameState::_isPaused);

    for (int move = 0; move < 5; ++move) {
        // The board must be at rest before each move, because spendMove only taps while the play
        // waits for one. After the fifth move there is nothing to settle for, as the next offer is
        // awaited instead.
        settle();
        ASSERT_TRUE(spendMove()) << "move " << move;
    }
    ASSERT_GT(framesUntil(offerIsIn, 1200), 0);
    EXPECT_EQ(scene()->getMovesOffers(), 2);
    EXPECT_EQ(scene()->getResult(), GamePlayScene::Result::None);

    // Closing the offer refuses it, and only then does the level count as lost.
    tapNode(GameMove5Dialog::_instance->mBtnClose);
    ASSERT_GT(framesUntil([this] { return scene()->isResultShown(); }), 0);
    EXPECT_TRUE(mLevel->mFailed);
    EXPECT_EQ(scene()->getResult(), GamePlayScene::Result::Lost);
    EXPECT_NE(dynamic_cast<GameLoseDialog*>(scene()->getResultDialog()), nullptr);
    // Two offers were made but one was bought, so the coins stay at 25.
    EXPECT_EQ(scene()->getMovesBought(), 1);
    EXPECT_EQ(GameData::getInstance()->mGold, 25);
}

TEST_F(GamePlaySceneTest, ATimeBombRunningOutEndsThePlayAtOnceWithoutAnOffer) {
    LevelPlan plan = pairLevel();
    // A piece code is the sum of a kind and a basic piece, so this turns the piece at (3, 1) into
    // a time bomb without changing its colour.
    plan.candies[3][1] = CandyTimebomb + plan.candies[3][1];
    ASSERT_NE(start(plan), nullptr);
    mPlay->setMovesOffer(PlayHarness::MovesOffer::Wait);
    auto* bomb = dynamic_cast<TimebombCandySprite*>(piece(3, 1));
    ASSERT_NE(bomb, nullptr);
    // With 1 left on the bomb, the single tap below runs it out.
    bomb->setTime(1);
    ASSERT_TRUE(mPlay->tap(1, 4));
    bool offered = false;
    ASSERT_GT(framesUntil([this, &offered] {
                  // Remembered over all the frames, since an offer that came and went would not be
                  // seen by one check at the end.
                  offered = offered || GameMove5Dialog::_instance != nullptr;
                  return scene()->isResultShown();
              }),
              0);
    EXPECT_FALSE(offered);
    EXPECT_EQ(scene()->getMovesOffers(), 0);
    // One of the 20 moves was used, so the loss came from the bomb and not from running out of
    // moves.
    EXPECT_EQ(mLevel->mMovesLeft, 19);
    EXPECT_NE(dynamic_cast<GameLoseDialog*>(scene()->getResultDialog()), nullptr);
}

TEST_F(GamePlaySceneTest, BackAfterTheResultDialogHasGoneChangesNothing) {
    ASSERT_NE(start(pairLevel(1)), nullptr);
    ASSERT_TRUE(mPlay->tap(1, 4));
    ASSERT_GT(framesUntil([this] { return scene()->isResultShown(); }, 1200), 0);
    frames(20);
    pressBack();  // closes the lose dialog: home
    frames(20);
    EXPECT_EQ(mExit, Exit::Home);
    // The scene still returns the dialog after it has been taken off, so its missing parent is
    // what shows that it has gone.
    EXPECT_EQ(scene()->getResultDialog()->getParent(), nullptr);
    pressBack();
    EXPECT_TRUE(GameState::_isPaused);
    // Thirty frames exceed the 18 between a result and its dialog, so a result run a second time
    // would have shown by now.
    frames(30);
    // One entry is for the start and one for the result.
    EXPECT_EQ(calls("sendLevelLog").size(), 2u) << "the result ran once";
    EXPECT_EQ(scene()->getPauseDialog(), nullptr);
}

TEST_F(GamePlaySceneTest, TheLoseDialogsButtonsGoHomeOrPlayAgain) {
    ASSERT_NE(start(pairLevel(1)), nullptr);
    ASSERT_TRUE(mPlay->tap(1, 4));
    ASSERT_GT(framesUntil([this] { return scene()->isResultShown(); }, 1200), 0);
    auto* dialog = dynamic_cast<GameLoseDialog*>(scene()->getResultDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialognodes::getText(dialog->mLblLevel), "Level 1");
    frames(20);
    // The test's own reference keeps the dialog valid for the checks after the tap, even if
    // everything else lets go of it.
    engine::RefPtr<GameLoseDialog> keep(dialog);
    tapNode(dialog->mBtnReplay);
    EXPECT_EQ(mExit, Exit::Restart);
    EXPECT_TRUE(GameState::_isRestart);
    EXPECT_FALSE(dialog->isVisible()) << "gone at once, without its way out";
    frames(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// The level lost, and whether the interstitial is asked for when the result is decided or only
// when the dialog appears.
struct AdsCase {
    int level;
    bool beforeDialog;
};

class LostInterstitialTest : public GamePlaySceneTest,
                             public ::testing::WithParamInterface<AdsCase> {};

TEST_P(LostInterstitialTest, ALostLevelAsksForOneInterstitialAtItsTime) {
    const AdsCase& c = GetParam();
    ASSERT_NE(start(pairLevel(1)), nullptr);
    mLevel->mLevelNumber = c.level;
    ASSERT_TRUE(mPlay->tap(1, 4));
    // The result is set first and its dialog follows later, so the two moments are awaited
    // separately.
    ASSERT_GT(
        framesUntil([this] { return scene()->getResult() != GamePlayScene::Result::None; }, 1200),
        0);
    // The recording bridge adds one for the frame in progress, so a call made during the frame
    // that has just run carries this same number.
    const uint64_t resultFrame = engine::Director::getInstance()->getTotalFrames();
    ASSERT_GT(framesUntil([this] { return scene()->getResultDialog() != nullptr; }), 0);
    const uint64_t dialogFrame = engine::Director::getInstance()->getTotalFrames();
    EXPECT_EQ(dialogFrame - resultFrame, 18u) << "0.3 s at 60 frames a second";
    // Runs on for another second, so that a second request would be caught by the count below.
    frames(60);

    const std::vector<BridgeCall> ads = calls("delayShowInterstitial");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].value, 0);
    if (c.beforeDialog) {
        EXPECT_EQ(ads[0].frame, resultFrame);
        EXPECT_EQ(ads[0].delay, 0.0f);
    } else {
        EXPECT_EQ(ads[0].frame, dialogFrame);
        // The delay is checked as a range from 0.5 up to but not including 0.7, so its exact value
        // is left open.
        EXPECT_GE(ads[0].delay, 0.5f);
        EXPECT_LT(ads[0].delay, 0.7f);
    }
    const std::vector<BridgeCall> events = calls("sendLevelLog");
    ASSERT_EQ(events.size(), 2u);
    // For level 4 this is 4 * 100 + 2 = 402. The first entry was sent before the level was
    // renumbered, so only the second is checked here.
    EXPECT_EQ(events[1].value, c.level * 100 + 2) << "lost";
}

// Levels 9 and 10 stand on either side of the change: up to 9 the request comes with the result,
// from 10 on with the dialog.
INSTANTIATE_TEST_SUITE_P(Levels, LostInterstitialTest,
                         ::testing::Values(AdsCase{4, true}, AdsCase{9, true}, AdsCase{10, false},
                                           AdsCase{12, false}));

TEST_F(GamePlaySceneTest, ALevelWithItsGoalsMetPlaysBonusTimeThenShowsTheWin) {
    LevelPlan plan = pairLevel(3);
    // The tap removes the two pieces asked for, which meets the goal with two of the three moves
    // left.
    plan.targets = {{plan.candies[1][4], 2}};
    ASSERT_NE(start(plan), nullptr);
    ASSERT_TRUE(mPlay->tap(1, 4));
    settle(6000);
    EXPECT_EQ(mPlay->getOutcome(), PlayHarness::Outcome::Won);
    EXPECT_TRUE(mPlay->isResultShown());
    // The two moves left became specials.
    EXPECT_EQ(mLevel->mMovesLeft, 0);
    EXPECT_TRUE(GameState::_isPaused) << "the result stops the play";
    EXPECT_NE(winDialog(), nullptr);
    // Bonus time adds to the score, so the stored values are compared with the bar and not with
    // fixed numbers.
    const int stars = mPlay->getTargetBar()->mStars;
    EXPECT_EQ(GameData::getInstance()->getLevelStar(1), stars);
    EXPECT_EQ(GameData::getInstance()->getLevelMaxScore(1), mPlay->getTargetBar()->mScore);
    // Level 1 was the newest, so winning it opens level 2.
    EXPECT_EQ(GameData::getInstance()->mTopLevel, 2);
    EXPECT_EQ(calls("sendLevelLog").back().value, 101) << "won";
}

TEST_F(GamePlaySceneTest, WhilePausedTheBoardNeitherStepsNorTakesTaps) {
    ASSERT_NE(start(pairLevel()), nullptr);
    mPlay->pauseGame();
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_FALSE(mPlay->isWaitingForTap());
    EXPECT_FALSE(mPlay->tap(1, 4));
    const float idle = mBoard->mIdleTime;
    frames(10);
    EXPECT_FLOAT_EQ(mBoard->mIdleTime, idle);

    mPlay->resumeGame();
    frames(2);
    EXPECT_TRUE(mPlay->isWaitingForTap());
    EXPECT_TRUE(mPlay->tap(1, 4));
}

TEST_F(GamePlaySceneTest, OnATallScreenTheBoardKeepsItsShape) {
    // Set before the start, so that the scene is laid out for this screen and not for the
    // fixture's 768 x 1356.
    engine::Director::getInstance()->setFrameSize(engine::Size(1080, 2340));
    ASSERT_NE(start(pairLevel(), false), nullptr);
    frames(1);
    // The design area is stretched by (1080 / 768, 2340 / 1356) on the screen.
    const float sx = 1080.0f / 768;
    const float sy = 2340.0f / 1356;
    // The origin and two points 100 units along the axes. Taking the origin away leaves only how
    // long each axis is drawn.
    const engine::Vec2 o = mBoard->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 x = mBoard->convertToWorldSpace(engine::Vec2(100, 0));
    const engine::Vec2 y = mBoard->convertToWorldSpace(engine::Vec2(0, 100));
    // The width factor is 1080 / 768 = 1.40625, so 100 units cover 140.625 pixels. The height
    // factor is about 1.726, so the board has to be shrunk vertically to about 0.815 for its cells
    // to stay square.
    EXPECT_NEAR((x.x - o.x) * sx, 140.625f, 0.01f);
    EXPECT_NEAR((y.y - o.y) * sy, 140.625f, 0.01f);
    EXPECT_NEAR(o.x, 384, 0.01f);
    EXPECT_NEAR(o.y, 728, 0.01f);
}

}  // namespace
}  // namespace scenetest
