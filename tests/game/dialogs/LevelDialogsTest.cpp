/*
 * Checks the dialogs around a level: preview, win, lose, out of moves, pause, settings, rating and
 * message box, and the coin rules behind them. A typical test prepares the level, the coins or the
 * bridge answers, creates the dialog, shows it on the fixture's scene, lets it slide in, taps a
 * button and then looks at the nodes, the stored settings and the recorded calls. State that a
 * dialog reads while it is built must be set before it is created. Tests that look at a dialog
 * after it has closed hold their own reference to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextBMFont.h"
#include "game/bridge/RewardRouter.h"
#include "game/dialogs/DialogNodes.h"
#include "game/dialogs/GameLoseDialog.h"
#include "game/dialogs/GameMove5Dialog.h"
#include "game/dialogs/GamePauseDialog.h"
#include "game/dialogs/GameSettingDialog.h"
#include "game/dialogs/GameWinDialog.h"
#include "game/dialogs/MessageBoxDialog.h"
#include "game/dialogs/OpenLevelDialog.h"
#include "game/dialogs/RateDialog.h"
#include "game/dialogs/ScaledLayer.h"
#include "game/dialogs/ShopDialog.h"
#include "game/hud/TargetNode.h"
#include "game/shell/GameData.h"
#include "game/shell/SoundManager.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace {

using dialognodes::find;
using dialognodes::getText;
using dialogtest::DialogTest;

// Takes only the direct children that are TargetNode, in child order, which the tests below read
// as left to right. The row must not be null.
std::vector<TargetNode*> goalIcons(engine::Node* row) {
    std::vector<TargetNode*> icons;
    for (engine::Node* child : row->getChildren()) {
        if (auto* icon = dynamic_cast<TargetNode*>(child)) {
            icons.push_back(icon);
        }
    }
    return icons;
}

// ---- level preview --------------------------------------------------------------------

TEST_F(DialogTest, PreviewOfFourGoalsPutsTheIconsAt172Apart111) {
    // The dialog is never shown: the title and the icons are in place as soon as it is created.
    Level level;
    setUpLevel(level, 7, {{1, 20}, {2, 15}, {101, 9}, {5, 30}});
    OpenLevelDialog* dialog = OpenLevelDialog::createWithLevel(&level);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(getText(find(dialog->mRoot, {"text_Level"})), "Level 7");
    std::vector<TargetNode*> icons = goalIcons(find(dialog->mRoot, {"targetsNode"}));
    ASSERT_EQ(icons.size(), 4u);
    // Icon i stands at -172 + 111 * i, so the third is at -172 + 222 = 50.
    const float xs[4] = {-172, -61, 50, 161};
    const int counts[4] = {20, 15, 9, 30};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(icons[i]->getPositionX(), xs[i]);
        EXPECT_FLOAT_EQ(icons[i]->getPositionY(), 0);
        EXPECT_EQ(icons[i]->mCount, counts[i]);
    }
}

TEST_F(DialogTest, PreviewOfALevelWithoutGoalsShowsNoIcons) {
    Level level;
    // An empty goal list must still give a usable dialog, with the row node there but no icons in
    // it.
    setUpLevel(level, 3, {});
    OpenLevelDialog* dialog = OpenLevelDialog::createWithLevel(&level);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(goalIcons(find(dialog->mRoot, {"targetsNode"})).empty());
}

TEST_F(DialogTest, PreviewPlayClosesItAndFadesToTheLoadingScene) {
    Level level;
    setUpLevel(level, 2, {{1, 10}});
    // Held by reference because the dialog leaves the scene below and is asked for its parent
    // afterwards.
    engine::RefPtr<OpenLevelDialog> dialog(OpenLevelDialog::createWithLevel(&level));
    engine::Scene* loading = nullptr;
    // Replaces the real loading scene with an empty one, so only the change of scene is tested.
    dialog->mMakeLoadingScene = [&loading] {
        loading = engine::Scene::create();
        return loading;
    };
    dialog->show(mScene, 1);
    settle();
    // Drops any sound made while the dialog came in, so the list below holds the click alone.
    mAudio->clear();
    tap(find(dialog->mRoot, {"btn_play"}));
    // The loading scene is made during the tap itself, before another frame runs.
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(mAudio->playedEffects(),
              std::vector<std::string>{"music/sound_game_buttonclick.mp3"});
    // After 10 frames, about 0.17 s, the dialog has already left its parent, while the fade still
    // runs.
    frames(10);
    EXPECT_EQ(dialog->getParent(), nullptr);
    frames(30);  // the 0.3 s fade
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), loading);
}

// ---- win and lose ---------------------------------------------------------------------

TEST_F(DialogTest, TwoStarWinShowsStarOneAtOnceStarTwoAfterHalfASecond) {
    Level level;
    setUpLevel(level, 4, {{1, 10}});
    // Set after setUpLevel and before the dialog is created from the level.
    level.mStars = 2;
    // A choice of 0 gives the layout without a native panel, hence the null node below.
    GameWinDialog* dialog = GameWinDialog::createWithLevel(&level, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mNativeNode, nullptr);
    dialog->show(mScene, 12);
    frames(1);
    EXPECT_TRUE(dialog->mStar[0]->isVisible());
    // A star appears at double size and shrinks to its normal size.
    EXPECT_FLOAT_EQ(dialog->mStar[0]->getScaleX(), 2.0f);
    EXPECT_FALSE(dialog->mStar[1]->isVisible());
    frames(28);  // 0.483 s
    EXPECT_FALSE(dialog->mStar[1]->isVisible());
    EXPECT_FLOAT_EQ(dialog->mStar[0]->getScaleX(), 1.0f);
    // Now 31 frames or 0.517 s have passed, just over the half second; together with the check at
    // 29 frames this pins the delay to within two frames.
    frames(2);
    EXPECT_TRUE(dialog->mStar[1]->isVisible());
    // Two more seconds give a third star ample time to appear, which it must not do with mStars at
    // 2.
    frames(120);
    EXPECT_FLOAT_EQ(dialog->mStar[1]->getScaleX(), 1.0f);
    EXPECT_FALSE(dialog->mStar[2]->isVisible());
}

TEST_F(DialogTest, WinLayoutFollowsBitZeroOfTheAdvertisingChoice) {
    // Bit zero alone picks the layout: 0 and 2 have it clear, 1 and 3 have it set.
    EXPECT_EQ(GameWinDialog::layoutFileFor(0), "GameWinDlg.csb");
    EXPECT_EQ(GameWinDialog::layoutFileFor(2), "GameWinDlg.csb");
    EXPECT_EQ(GameWinDialog::layoutFileFor(1), "GameWinNativeAdDlg.csb");
    EXPECT_EQ(GameWinDialog::layoutFileFor(3), "GameWinNativeAdDlg.csb");
    Level level;
    setUpLevel(level, 4, {{1, 10}});
    level.mStars = 3;
    GameWinDialog* dialog = GameWinDialog::createWithLevel(&level, 3);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->mNativeNode, nullptr);
    engine::Node* shownPanel = nullptr;
    // Set before show(), because the panel is handed over while the dialog comes in.
    dialog->mShowNativePanel = [&shownPanel](engine::Node* panel) { shownPanel = panel; };
    for (engine::Node* node :
         {dialog->mBtnClose, dialog->mBtnPlay, dialog->mLblLevel, dialog->mLblRewardCoin}) {
        EXPECT_NE(node, nullptr);
    }
    // The layout root is the last child of the dialog; other tests here reach it the same way.
    engine::Node* root = dialog->getChildren().back();
    engine::Node* confetti = find(root, {"win"});
    ASSERT_NE(confetti, nullptr);
    // Creating the dialog starts nothing on the root; its loop begins only once the dialog is
    // shown.
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    dialog->show(mScene, 12);
    settle();
    EXPECT_EQ(shownPanel, dialog->mNativeNode);
    // Once in: the dialog's own loop on its root, and the confetti the layout embeds
    // restarted (not doubled).
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(confetti->getNumberOfRunningActions(), 1u);
    // With settle() this makes 80 frames, about 1.3 s, by which time all three stars are out.
    frames(60);
    for (engine::Node* star : dialog->mStar) {
        EXPECT_TRUE(star->isVisible());
    }
}

TEST_F(DialogTest, LoseDialogHoldsItsButtonsAndPlaysTheHeart) {
    GameLoseDialog* dialog = GameLoseDialog::create();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->mBtnClose, nullptr);
    EXPECT_NE(dialog->mBtnReplay, nullptr);
    ASSERT_NE(dialog->mLblLevel, nullptr);
    // The parent's name proves that the label held is the one inside the title.
    EXPECT_EQ(dialog->mLblLevel->getParent()->getName(), "dlg_title");
    engine::Node* heart = find(dialog->getChildren().back(), {"Lose"});
    ASSERT_NE(heart, nullptr);
    // The heart animation runs from creation on, without show().
    EXPECT_EQ(heart->getNumberOfRunningActions(), 1u);
}

// ---- out of moves ---------------------------------------------------------------------

class OutOfMovesTest : public DialogTest {
protected:
    // Opens the dialog with the first goal met and the second 6 short. Bridge answers and coins
    // have to be set before this call, since the dialog is built here.
    GameMove5Dialog* open() {
        setUpLevel(level, 9, {{1, 20}, {2, 15}}, {0, 6});
        GameMove5Dialog* dialog = GameMove5Dialog::createWithLevel(&level);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_NE(dialog, nullptr);
        kept = dialog;
        dialog->mOnClose = [this, dialog] { boughtWhenClosed = dialog->mBought ? 1 : 0; };
        dialog->show(mScene, 12);
        settle();
        return dialog;
    }
    // Looks at direct children only and returns null when there is no shop, which one test uses to
    // prove that none was opened.
    static ShopDialog* shopOn(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* shop = dynamic_cast<ShopDialog*>(child)) {
                return shop;
            }
        }
        return nullptr;
    }
    // Declared before kept, so it is destroyed after it and outlives the dialog made from it.
    Level level;
    // -1 means not closed yet, 0 closed without the moves, 1 closed with them. Written by
    // mOnClose, so it shows what mBought was at that moment.
    int boughtWhenClosed = -1;
    // Keeps the dialog readable after it has closed.
    engine::RefPtr<GameMove5Dialog> kept;
};

TEST_F(OutOfMovesTest, ShowsThePriceAndTheGoalsStillOpen) {
    GameMove5Dialog* dialog = open();
    EXPECT_EQ(GameMove5Dialog::_instance, dialog);
    EXPECT_EQ(getText(find(dialog->mBtnCoin, {"text_coin"})), "25");
    std::vector<TargetNode*> icons = goalIcons(find(dialog->getChildren().back(), {"targetsNode"}));
    ASSERT_EQ(icons.size(), 2u);
    // Two icons keep the spacing of 111 and the middle of the four-icon row: (-61 + 50) / 2 and
    // (-172 + 161) / 2 are both -5.5.
    EXPECT_FLOAT_EQ(icons[0]->getPositionX(), -61);
    EXPECT_FLOAT_EQ(icons[1]->getPositionX(), 50);
    EXPECT_EQ(icons[0]->mCount, 0);
    EXPECT_EQ(icons[1]->mCount, 6);
    // The mark shows on both icons; the count label tells them apart, hidden at 0 and visible at
    // 6.
    EXPECT_TRUE(icons[0]->mFinishedMark->isVisible());
    EXPECT_TRUE(icons[1]->mFinishedMark->isVisible());
    EXPECT_FALSE(icons[0]->mCountLabel->isVisible());
    EXPECT_TRUE(icons[1]->mCountLabel->isVisible());
}

TEST_F(OutOfMovesTest, WithoutAVideoOnlyTheCoinButtonShowsCentred) {
    GameMove5Dialog* dialog = open();
    EXPECT_FALSE(dialog->mBtnVideo->isVisible());
    EXPECT_TRUE(dialog->mBtnCoin->isVisible());
    // Half of the design width of 768.
    EXPECT_FLOAT_EQ(dialog->mBtnCoin->getPositionX(), 384);
    engine::Node* root = dialog->getChildren().back();
    EXPECT_FALSE(find(root, {"videoNote"})->isVisible());
    EXPECT_FLOAT_EQ(find(root, {"coinNote"})->getPositionX(), 384);
}

TEST_F(OutOfMovesTest, WithAVideoBothButtonsStayWhereTheLayoutPutsThem) {
    // Has to come before open(): the dialog decides from this answer which buttons to show.
    mBridge->rewardVideoReady = true;
    GameMove5Dialog* dialog = open();
    EXPECT_TRUE(dialog->mBtnVideo->isVisible());
    EXPECT_FLOAT_EQ(dialog->mBtnCoin->getPositionX(), 534);
    tap(dialog->mBtnVideo);
    EXPECT_EQ(mBridge->count("showRewardVideoAds:2"), 1);
    // Asking for the video neither closes the dialog nor grants anything; it waits for the reward.
    EXPECT_EQ(dialog->getParent(), mScene);
    // Stands in for the video having been watched to its end.
    RewardRouter::deliver(RewardRouter::kExtraMoves);
    settle();
    EXPECT_EQ(boughtWhenClosed, 1);
    // The fresh store starts with 50 coins, and moves earned by a video cost none of them.
    EXPECT_EQ(GameData::getInstance()->mGold, 50);
}

TEST_F(OutOfMovesTest, With24CoinsTheCoinButtonOpensTheShopAboveAndTakesNothing) {
    GameData::getInstance()->mGold = 24;
    // Writes the 24 to the store as well, so the checks below can show that neither the memory nor
    // the stored value was touched.
    GameData::getInstance()->saveGold();
    GameMove5Dialog* dialog = open();
    tap(dialog->mBtnCoin);
    settle();
    ShopDialog* shop = shopOn(mScene);
    ASSERT_NE(shop, nullptr);
    // The shop joins the same scene as the dialog, which was shown at 12, so only its higher order
    // puts it on top.
    EXPECT_EQ(shop->getLocalZOrder(), 1000);
    EXPECT_GT(shop->getLocalZOrder(), dialog->getLocalZOrder());
    EXPECT_EQ(GameData::getInstance()->mGold, 24);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("gold", -1), 24);
    EXPECT_FALSE(dialog->mBought);
    EXPECT_EQ(dialog->getParent(), mScene);
    // Still the starting value: the dialog has not closed and can be used again after the shop.
    EXPECT_EQ(boughtWhenClosed, -1);
}

TEST_F(OutOfMovesTest, With25CoinsTheCoinButtonTakesAll25AndGrantsTheMoves) {
    // Exactly the price, the lowest amount that buys. It is set in memory only, so the stored 0
    // below must come from the purchase.
    GameData::getInstance()->mGold = 25;
    GameMove5Dialog* dialog = open();
    tap(dialog->mBtnCoin);
    settle();
    EXPECT_EQ(GameData::getInstance()->mGold, 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("gold", -1), 0);
    EXPECT_EQ(shopOn(mScene), nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(boughtWhenClosed, 1);
}

TEST_F(OutOfMovesTest, CloseGrantsNothingAndALateVideoRewardIsDropped) {
    mBridge->rewardVideoReady = true;
    GameMove5Dialog* dialog = open();
    tap(dialog->mBtnClose);
    settle();
    EXPECT_EQ(boughtWhenClosed, 0);
    // The reward arrives after the dialog has closed. The dialog still exists through kept, so
    // this shows that closing is enough to drop the reward.
    RewardRouter::deliver(RewardRouter::kExtraMoves);
    EXPECT_EQ(boughtWhenClosed, 0);
    // Gives up the test's own reference so that the dialog can be destroyed; _instance is expected
    // to be null only after that.
    kept = engine::RefPtr<GameMove5Dialog>();
    frames(1);
    EXPECT_EQ(GameMove5Dialog::_instance, nullptr);
}

// ---- settings and pause ---------------------------------------------------------------

TEST_F(DialogTest, SettingsPutsTheSwitchPicturesOnTheirTouchAreas) {
    // One switch on and one off, so a mix-up between the two pairs of pictures would show. It must
    // be set before the dialog reads it at creation.
    SoundManager::_effectsOn = false;
    GameSettingDialog* dialog = GameSettingDialog::Create();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mMusicOn->getPosition(), dialog->mBtnMusic->getPosition());
    EXPECT_EQ(dialog->mMusicOff->getPosition(), dialog->mBtnMusic->getPosition());
    EXPECT_EQ(dialog->mEfxSoundOn->getPosition(), dialog->mBtnEffect->getPosition());
    EXPECT_EQ(dialog->mEfxSoundOff->getPosition(), dialog->mBtnEffect->getPosition());
    EXPECT_TRUE(dialog->mMusicOn->isVisible());
    EXPECT_FALSE(dialog->mMusicOff->isVisible());
    EXPECT_FALSE(dialog->mEfxSoundOn->isVisible());
    EXPECT_TRUE(dialog->mEfxSoundOff->isVisible());
    // Called on its own, it hides the pictures that were showing, so a caller has to make the
    // right ones visible again afterwards.
    dialog->arrangeItems();
    EXPECT_FALSE(dialog->mMusicOn->isVisible());
    EXPECT_FALSE(dialog->mEfxSoundOff->isVisible());
}

TEST_F(DialogTest, TogglingMusicTwiceLeavesTheStoredSwitchAndTheMusicAsBefore) {
    // Music has to be playing first, or there would be nothing to stop and bring back.
    SoundManager::playBgMusic(SoundManager::sound_game_musicOut);
    GameSettingDialog* dialog = GameSettingDialog::create();
    dialog->show(mScene, 1);
    settle();
    tap(dialog->mBtnMusic);
    EXPECT_FALSE(SoundManager::_bgMusicOn);
    // The default is the opposite of the expected value, so a key that was never written fails the
    // check. The same holds for the other stored switches.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("bgMusicOn", true));
    EXPECT_FALSE(mAudio->isBackgroundMusicPlaying());
    EXPECT_TRUE(dialog->mMusicOff->isVisible());
    EXPECT_FALSE(dialog->mMusicOn->isVisible());
    tap(dialog->mBtnMusic);
    EXPECT_TRUE(SoundManager::_bgMusicOn);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("bgMusicOn", false));
    EXPECT_TRUE(mAudio->isBackgroundMusicPlaying());
    // The track that was playing before comes back, not just any music.
    EXPECT_EQ(mAudio->getMusicFile(), "music/sound_game_musicOut.ogg");
    EXPECT_TRUE(dialog->mMusicOn->isVisible());
    EXPECT_FALSE(dialog->mMusicOff->isVisible());
}

TEST_F(DialogTest, TheEffectSwitchIsStoredAtOnce) {
    GameSettingDialog* dialog = GameSettingDialog::create();
    dialog->show(mScene, 1);
    settle();
    tap(dialog->mBtnEffect);
    EXPECT_FALSE(SoundManager::_effectsOn);
    // Read right after the tap with no frame in between, so the value can't have been left for
    // closing time to save.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("soundEffectsOn", true));
    EXPECT_TRUE(dialog->mEfxSoundOff->isVisible());
    EXPECT_FALSE(dialog->mEfxSoundOn->isVisible());
}

TEST_F(DialogTest, BackOnThePauseDialogResumesThePlayAndCloses) {
    engine::RefPtr<GamePauseDialog> dialog(GamePauseDialog::create());
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_NE(dialog->mBtnHome, nullptr);
    EXPECT_NE(dialog->mBtnReplay, nullptr);
    EXPECT_NE(dialog->mBtnMusic, nullptr);
    int resumed = 0;
    int closed = 0;
    dialog->mOnResume = [&resumed] { ++resumed; };
    dialog->mOnClose = [&closed] { ++closed; };
    dialog->show(mScene, 12);
    settle();
    pressBack();
    settle();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(closed, 1);
    // The dialog keeps the key to itself: the catcher behind it saw no release.
    EXPECT_EQ(mKeysBehind, 0);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The scene keeps it and shows it again.
    dialog->show(mScene, 12);
    settle();
    tap(dialog->mBtnClose);
    settle();
    // The close button runs mOnClose alone, whereas the back key ran mOnResume too; the first
    // count rises to 2 and the other stays at 1.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(resumed, 1);
}

// ---- rate and message -----------------------------------------------------------------

TEST_F(DialogTest, RateRemembersTheChoiceAndOpensTheStorePage) {
    engine::RefPtr<RateDialog> dialog(RateDialog::create());
    ASSERT_NE(dialog.get(), nullptr);
    dialog->show(mScene, 12);
    settle();
    tap(dialog->mBtnRate);
    settle();
    // One tap does three things: it remembers the choice, asks the platform for the store page and
    // closes the dialog.
    EXPECT_TRUE(GameData::getInstance()->isRateClickOk());
    EXPECT_EQ(mBridge->count("rateApp"), 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogTest, RateCloseAsksNothing) {
    engine::RefPtr<RateDialog> dialog(RateDialog::create());
    dialog->show(mScene, 12);
    settle();
    tap(dialog->mBtnClose);
    settle();
    // Closing must not count as having rated.
    EXPECT_FALSE(GameData::getInstance()->isRateClickOk());
    EXPECT_EQ(mBridge->count("rateApp"), 0);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogTest, MessageBoxShowsItsTitleAndText) {
    MessageBoxDialog* box = MessageBoxDialog::create();
    ASSERT_NE(box, nullptr);
    // Both setters work on a box that was never shown.
    box->setTitle("Info");
    box->setMessage("Hello there");
    EXPECT_EQ(getText(box->mLblTitle), "Info");
    EXPECT_EQ(getText(box->mLblText), "Hello there");
}

TEST_F(DialogTest, OnATallScreenButtonsAndTitlesKeepTheirShape) {
    engine::Director::getInstance()->setFrameSize(engine::Size(1080, 2340));
    // SetUp prepared the ratio for the design-sized screen; zeroing it makes the dialog work it
    // out from the new frame size, so this must come before creation.
    pro::ScaledLayer::_rateYX = 0;
    Level level;
    setUpLevel(level, 5, {{1, 10}});
    level.mStars = 1;
    GameWinDialog* dialog = GameWinDialog::createWithLevel(&level, 0);
    ASSERT_NE(dialog, nullptr);
    // The screen stretches y by 2340 / 1356 and x by 1080 / 768: y is brought back to x.
    for (engine::Node* node : {dialog->mBtnPlay, dialog->mBtnClose, dialog->mLblLevel}) {
        // The x scale stays as the layout gives it, 0.75 for the label and 1 for the buttons; only
        // y is corrected.
        EXPECT_FLOAT_EQ(node->getScaleX(), node == dialog->mLblLevel ? 0.75f : 1.0f);
        // (1080 / 768) / (2340 / 1356) = 1.40625 / 1.725664 = 0.814904. For the label this makes y
        // about 0.75 * 0.814904 = 0.611.
        EXPECT_NEAR(node->getScaleY() / node->getScaleX(), 0.814904, 1e-5);
    }
    // Pictures that are not fitted stay stretched with the screen.
    EXPECT_FLOAT_EQ(find(dialog->getChildren().back(), {"panel"})->getScaleY(), 1.0f);
}

// ---- the economy ----------------------------------------------------------------------

TEST_F(DialogTest, WinRewardPaysOnlyTheStarsAboveTheBestBefore) {
    struct Case {
        int now, before, coins;
    };
    // The first, second and third star pay 2, 4 and 6 coins. Going from 1 to 3 pays 4 + 6 = 10,
    // and a result no better than the one before pays 0, never a negative sum.
    for (const Case& c : {Case{1, 0, 2}, Case{2, 0, 6}, Case{3, 0, 12}, Case{3, 1, 10},
                          Case{3, 2, 6}, Case{2, 3, 0}, Case{2, 2, 0}, Case{0, 0, 0}}) {
        EXPECT_EQ(GameData::getWinReward(c.now, c.before), c.coins) << c.now << " " << c.before;
    }
}

TEST_F(DialogTest, AddGoldNeverGoesBelowZeroAndIsStored) {
    GameData* data = GameData::getInstance();
    // From the starting 50 coins this would give -10; the balance stops at 0 and that 0 is stored.
    data->addGold(-60);
    EXPECT_EQ(data->mGold, 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("gold", -1), 0);
    // Adding 50 would give 2147483690, which is 43 more than a 32-bit int holds; the balance stops
    // at the largest value and doesn't wrap to a negative one.
    data->mGold = 2147483640;
    data->addGold(50);
    EXPECT_EQ(data->mGold, 2147483647);
}

}  // namespace
