/*
 * Plays through the shop, the daily reward and the booster purchase dialogs by tapping their
 * buttons in a test scene, then compares labels, button states, the gold or booster count in
 * GameData and what was written to UserDefault. An interstitial pays in the tap itself, whereas a
 * video only spends a view and pays later through RewardRouter. Memory and store are checked apart
 * because a reward that arrives after the shop has closed changes only the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/bridge/RewardRouter.h"
#include "game/dialogs/BoosterBuyDialog.h"
#include "game/dialogs/DailyRewardDialog.h"
#include "game/dialogs/DialogNodes.h"
#include "game/dialogs/MessageBoxDialog.h"
#include "game/dialogs/ShopDialog.h"
#include "game/shell/GameData.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace {

using dialognodes::find;
using dialognodes::getText;
using dialogtest::DialogTest;

// The default of -1 means that gold was never written, which keeps a payment in memory apart from
// a stored one.
int storedGold() {
    return engine::UserDefault::getInstance()->getIntegerForKey("gold", -1);
}

class ShopTest : public DialogTest {
protected:
    ShopDialog* openShop() {
        ShopDialog* shop = ShopDialog::create();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_NE(shop, nullptr);
        shop->show(mScene, 1);
        settle();
        return shop;
    }
    // Offer 0 is coinpack1, paid by an interstitial, and offer 1 is coinpack2, paid by a rewarded
    // video.
    static engine::ui::Button* buyButton(ShopDialog* shop, int offer) {
        return dialognodes::findButton(shop->mRoot,
                                       {offer == 0 ? "coinpack1" : "coinpack2", "btn_buy"});
    }
    static std::string viewsLeft(ShopDialog* shop, int offer) {
        return getText(
            find(shop->mRoot, {offer == 0 ? "coinpack1" : "coinpack2", "img_num", "lbl_num"}));
    }
    static engine::Node* badge(ShopDialog* shop, int offer) {
        return find(shop->mRoot, {offer == 0 ? "coinpack1" : "coinpack2", "img_num"});
    }
    // The message box the shop put on itself, or null.
    static MessageBoxDialog* messageOf(ShopDialog* shop) {
        // Looks by type among the direct children only, so a box put on the scene would not be
        // found.
        for (engine::Node* child : shop->getChildren()) {
            if (auto* box = dynamic_cast<MessageBoxDialog*>(child)) {
                return box;
            }
        }
        return nullptr;
    }
};

TEST_F(ShopTest, ShowsBothOffersWithTheirAmountsAndFiveViews) {
    ShopDialog* shop = openShop();
    EXPECT_EQ(ShopDialog::_instance, shop);
    EXPECT_EQ(getText(find(shop->mRoot, {"coinpack1", "lbl_count"})), "10");
    EXPECT_EQ(getText(find(shop->mRoot, {"coinpack2", "lbl_count"})), "50");
    for (int offer : {0, 1}) {
        EXPECT_TRUE(buyButton(shop, offer)->isEnabled());
        EXPECT_EQ(viewsLeft(shop, offer), "5");
        EXPECT_GT(badge(shop, offer)->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ShopTest, FiveInterstitialsUseUpTheDayAndTheNextDayGivesFiveAgain) {
    mBridge->interstitialReady = true;
    int refreshed = 0;
    ShopDialog* shop = openShop();
    // Set after opening, so the count holds only the refreshes caused by the purchases.
    shop->mOnCoinsChanged = [&refreshed] { ++refreshed; };
    for (int i = 0; i < 5; ++i) {
        tap(buyButton(shop, 0));
    }
    EXPECT_EQ(mBridge->count("delayShowInterstitial:0"), 5);
    // Five views at 10 coins each on top of the starting 50.
    EXPECT_EQ(GameData::getInstance()->mGold, 100);
    EXPECT_EQ(storedGold(), 100);
    EXPECT_EQ(refreshed, 5);
    EXPECT_FALSE(buyButton(shop, 0)->isEnabled());
    EXPECT_EQ(viewsLeft(shop, 0), "0");
    // The badge moves only while views are left; at 0 its action must have stopped.
    EXPECT_EQ(badge(shop, 0)->getNumberOfRunningActions(), 0u);
    // A disabled button takes no more taps.
    tap(buyButton(shop, 0));
    EXPECT_EQ(GameData::getInstance()->mGold, 100);
    // Views are counted per offer, so using up the first leaves the second at five.
    EXPECT_EQ(viewsLeft(shop, 1), "5");

    // The day changes while the used-up shop is still open; the test then opens a new one, which
    // must show the fresh count.
    mClock.advance(FakeWallClock::kDay);
    shop->close();
    settle();
    ShopDialog* next = openShop();
    EXPECT_TRUE(buyButton(next, 0)->isEnabled());
    EXPECT_EQ(viewsLeft(next, 0), "5");
}

TEST_F(ShopTest, VideoOfferWithoutAVideoSaysAdsNotReadyAndCountsNothing) {
    ShopDialog* shop = openShop();
    tap(buyButton(shop, 1));
    MessageBoxDialog* box = messageOf(shop);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), 2);
    EXPECT_EQ(getText(box->mLblTitle), "Ads Info");
    EXPECT_EQ(getText(box->mLblText), "Ads not ready!");
    // A view is spent only when an advertisement really starts, so the failed tap leaves the count
    // at 5.
    EXPECT_EQ(GameData::getInstance()->getTodayAvailableAds(1), 5);
    EXPECT_EQ(viewsLeft(shop, 1), "5");
    EXPECT_EQ(mBridge->count("showRewardVideoAds:1"), 0);
    EXPECT_EQ(GameData::getInstance()->mGold, 50);
}

TEST_F(ShopTest, InterstitialOfferWithoutAnAdSaysAdsNotReady) {
    ShopDialog* shop = openShop();
    tap(buyButton(shop, 0));
    ASSERT_NE(messageOf(shop), nullptr);
    EXPECT_EQ(getText(messageOf(shop)->mLblText), "Ads not ready!");
    EXPECT_EQ(GameData::getInstance()->getTodayAvailableAds(0), 5);
    EXPECT_EQ(GameData::getInstance()->mGold, 50);
}

TEST_F(ShopTest, AStartedVideoSpendsAViewEvenWithoutAReward) {
    // The recorder behind the bridge only notes the request and sends no reward back, which is the
    // case of a player who breaks off the video.
    mBridge->rewardVideoReady = true;
    ShopDialog* shop = openShop();
    tap(buyButton(shop, 1));
    EXPECT_EQ(mBridge->count("showRewardVideoAds:1"), 1);
    EXPECT_EQ(GameData::getInstance()->getTodayAvailableAds(1), 4);
    EXPECT_EQ(viewsLeft(shop, 1), "4");
    // The tap itself pays nothing; the 50 coins wait for the delivery below.
    EXPECT_EQ(GameData::getInstance()->mGold, 50);
    // The reward, when it comes, pays the open shop and is stored.
    RewardRouter::deliver(RewardRouter::kShopCoins);
    EXPECT_EQ(GameData::getInstance()->mGold, 100);
    EXPECT_EQ(storedGold(), 100);
}

TEST_F(ShopTest, NoViewsLeftTellsThePlayerSo) {
    ShopDialog* shop = openShop();
    // Views are spent directly in GameData instead of through taps, and onBuyOffer is called
    // without the button, so the message is reached whatever state the button is in.
    for (int i = 0; i < 5; ++i) {
        GameData::getInstance()->setTodayAdsClick(1);
    }
    shop->onBuyOffer(1);
    ASSERT_NE(messageOf(shop), nullptr);
    EXPECT_EQ(getText(messageOf(shop)->mLblTitle), "Info");
    EXPECT_EQ(getText(messageOf(shop)->mLblText),
              "Today you can not click on ads to get diamonds.");
    // The refused purchase must also leave the button disabled.
    EXPECT_FALSE(buyButton(shop, 1)->isEnabled());
}

TEST_F(ShopTest, AClosedShopNoLongerTakesTheReward) {
    ShopDialog* shop = openShop();
    int refreshed = 0;
    shop->mOnCoinsChanged = [&refreshed] { ++refreshed; };
    shop->close();
    settle();
    EXPECT_EQ(refreshed, 1);  // closing refreshes the map's coins
    // The shared pointer is checked one frame after the close has settled.
    frames(1);
    EXPECT_EQ(ShopDialog::_instance, nullptr);
    RewardRouter::deliver(RewardRouter::kShopCoins);
    // With its handler gone, the router adds the 50 coins to the balance itself.
    EXPECT_EQ(GameData::getInstance()->mGold, 100);
    EXPECT_EQ(storedGold(), -1);  // paid but not written: the next write stores it
}

TEST_F(ShopTest, BackClosesTheShopAndCountsAsBack) {
    ShopDialog* shop = openShop();
    int back = 0;
    shop->mOnBackKeyClose = [&back] { ++back; };
    pressBack();
    settle();
    EXPECT_EQ(back, 1);
    // The shop must swallow the back key; a count above 0 would mean that it also reached what
    // lies behind.
    EXPECT_EQ(mKeysBehind, 0);
}

// One draw with the picture and the booster that it must lead to.
struct DailyCase {
    int d;
    const char* picture;
    BoosterType type;
};

class DailyRewardTest : public DialogTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyRewardTest, TheDrawPicksThePictureAndTheBooster) {
    const DailyCase c = GetParam();
    // Fixes the number that is otherwise drawn, so every outcome can be tested. The booster is
    // granted while the dialog is built: it is never shown here, yet the counts below have already
    // changed.
    DailyRewardDialog* dialog = DailyRewardDialog::createWithDraw(c.d);
    ASSERT_NE(dialog, nullptr);
    auto* picture =
        dynamic_cast<engine::Sprite*>(dialog->getChildren().back()->getChildByName("item_image"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                  std::string("images/plist/boost/") + c.picture + ".png"));
    // Each type starts at 3, so the loop proves both that the drawn one rose to 4 and that the
    // other four stayed.
    for (int t = 1; t <= 5; ++t) {
        const int expected = t == c.type ? 4 : 3;
        EXPECT_EQ(GameData::getInstance()->getBoosterCount(static_cast<BoosterType>(t)), expected)
            << "booster " << t;
    }
    // Unlike a late shop reward, the booster is written to the store at once.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(
                  GameData::getBoosterCountKey(c.type), -1),
              4);
}

// Divided by five, the draws leave the remainders 0, 4, 3, 1 and 2, and between them they reach
// each of the five boosters.
INSTANTIATE_TEST_SUITE_P(Draws, DailyRewardTest,
                         ::testing::Values(DailyCase{10, "b_fork", BoosterSingle},
                                           DailyCase{9999, "b_xcross", BoosterCross},
                                           DailyCase{9998, "b_bomb", BoosterArea},
                                           DailyCase{1, "b_vertical", BoosterColumn},
                                           DailyCase{7, "b_horizontal", BoosterRow}));

TEST_F(DialogTest, DailyRewardEitherButtonJustCloses) {
    for (const char* name : {"btn_close", "btn_buy"}) {
        // Held here too: a closed dialog is removed and would be gone before the check.
        engine::RefPtr<DailyRewardDialog> dialog(DailyRewardDialog::createWithDraw(10));
        dialog->show(mScene, 1);
        settle();
        tap(find(dialog->getChildren().back(), {name}));
        settle();
        EXPECT_EQ(dialog->getParent(), nullptr) << name;
    }
    // One booster per dialog built, whatever closed it.
    EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterSingle), 5);
}

TEST_F(DialogTest, BoosterBuyDialogHoldsItsNodesAndShowsWhatTheBarSets) {
    // Held here because closing takes the dialog off the scene, and its parent is still read after
    // that.
    engine::RefPtr<BoosterBuyDialog> dialog(BoosterBuyDialog::create());
    ASSERT_NE(dialog.get(), nullptr);
    ASSERT_NE(dialog->mBtnBuy, nullptr);
    ASSERT_NE(dialog->mBtnClose, nullptr);
    ASSERT_NE(dialog->mImgBoosterPic, nullptr);
    ASSERT_NE(dialog->mTxtFee, nullptr);
    EXPECT_EQ(dialog->mTxtFee->getParent(), dialog->mBtnBuy);
    dialog->setPrice(36);
    EXPECT_EQ(getText(dialog->mTxtFee), "36");
    EXPECT_TRUE(dialog->setPicture("images/plist/boost/b_bomb.png"));
    // A picture name without a frame is reported as false instead of failing.
    EXPECT_FALSE(dialog->setPicture("images/plist/boost/no_such.png"));

    int bought = 0;
    // The dialog knows nothing of gold or boosters; what a purchase does is bound from outside.
    dialog->bindBuy([&bought] { ++bought; });
    dialog->show(mScene, 12);
    settle();
    tap(dialog->mBtnBuy);
    EXPECT_EQ(bought, 1);
    // Buying does not close the dialog by itself, so the bound code has to do that when it is
    // wanted.
    EXPECT_EQ(dialog->getParent(), mScene);
    tap(dialog->mBtnClose);  // closes until the bar binds it otherwise
    settle();
    EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace
