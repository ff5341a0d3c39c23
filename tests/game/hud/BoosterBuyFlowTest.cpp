// The booster bar of the shipped layout selling a booster through the real dialogs: taps on
// its buttons, the buy dialog, the shop above it, and the selection once the dialog has gone.
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "game/board/Board.h"
#include "game/dialogs/BoosterBuyDialog.h"
#include "game/dialogs/DialogNodes.h"
#include "game/dialogs/ShopDialog.h"
#include "game/hud/BoosterBar.h"
#include "game/hud/BoosterNode.h"
#include "game/hud/PlayBoosterDialogs.h"
#include "game/shell/GameData.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace {

using dialognodes::getText;

// Puts a board into the scene of the dialog fixture and leaves the bar its own dialogs: setDialogs
// is not called, so a tap goes all the way through PlayBoosterDialogs to the real popups.
class BoosterBuyFlowTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        mBoard = Board::create();
        mScene->addChild(mBoard.get());
    }
    void TearDown() override {
        // The bar is let go while the board still exists, since a bar that goes takes its booster
        // off the board.
        if (mBar) {
            mBar->removeFromParent();
            mBar.reset();
        }
        mBoard->removeFromParent();
        mBoard.reset();
        DialogTest::TearDown();
    }

    // Every booster at `count`, `gold` coins, and the bar of the shipped layout.
    void start(int count, int gold) {
        // The store is filled before GameData is made, because the values are read from it during
        // init.
        engine::UserDefault* store = engine::UserDefault::getInstance();
        for (int t = 1; t <= 5; ++t) {
            store->setIntegerForKey(GameData::getBoosterCountKey(static_cast<BoosterType>(t)),
                                    count);
        }
        store->setIntegerForKey("gold", gold);
        // Read again as a new run would.
        GameData::destroyInstance();
        auto* data = new GameData();
        // Set up by hand and not through getInstance, so that the data runs on the fixture's
        // mClock.
        ASSERT_TRUE(data->init(store, &mClock));
        ASSERT_EQ(data->mGold, gold);
        mBar = BoosterBar::create();
        ASSERT_TRUE(mBar->initWithLevel(&mLevel));
        mScene->addChild(mBar.get());
        // Lets the bar come to rest before a test taps its buttons.
        settle();
    }

    BoosterNode* node(BoosterType type) const { return mBar->getBoosterNode(type); }
    // Gives null when no buy dialog is open, and also when the bar's dialogs are of another kind.
    // It has to be asked again after each change, as the dialog goes away once closed.
    BoosterBuyDialog* buyDialog() const {
        auto* dialogs = dynamic_cast<PlayBoosterDialogs*>(mBar->getDialogs());
        return dialogs != nullptr ? dialogs->getBuyDialog() : nullptr;
    }

    Level mLevel;
    engine::RefPtr<Board> mBoard;
    engine::RefPtr<BoosterBar> mBar;
};

TEST_F(BoosterBuyFlowTest, TheShippedLayoutGivesFiveButtonsThatSelectOnATap) {
    // With two of each in stock a tap selects straight away, and the buy dialog stays out of this
    // test.
    start(2, 50);
    for (int t = 1; t <= 5; ++t) {
        SCOPED_TRACE(t);
        BoosterNode* button = node(static_cast<BoosterType>(t));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->mButton, nullptr);
        ASSERT_NE(button->mCountText, nullptr);
        ASSERT_NE(button->mImage, nullptr);
        ASSERT_TRUE(button->mTimeline);
        EXPECT_EQ(button->mCountText->getString(), "2");
    }
    tap(node(BoosterArea)->mButton);
    EXPECT_TRUE(node(BoosterArea)->mSelected);
    EXPECT_EQ(mBoard->mCurrentBooster, node(BoosterArea));
    // The second tap on the same button undoes the first, on the node and on the board.
    tap(node(BoosterArea)->mButton);
    EXPECT_FALSE(node(BoosterArea)->mSelected);
    EXPECT_FALSE(mBoard->mBoosterSelected);
}

TEST_F(BoosterBuyFlowTest, NoneOwnedShowsTheBuyDialogWithPriceAndPictureAndCloseBuysNothing) {
    start(0, 50);
    tap(node(BoosterCross)->mButton);
    settle();
    // Held here too: a closed dialog is removed and would be gone before the checks.
    engine::RefPtr<BoosterBuyDialog> dialog(buyDialog());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getParent(), mScene);
    // The buy dialog sits at 12 and the shop at 13, which puts the shop on top when both are up.
    EXPECT_EQ(dialog->getLocalZOrder(), 12);
    EXPECT_EQ(getText(dialog->mTxtFee), "40");
    // The picture may be a plain sprite or an image view, depending on the layout. An image view
    // draws through an inner sprite, so both cases end in a sprite whose frame can be compared.
    auto* picture = dynamic_cast<engine::Sprite*>(dialog->mImgBoosterPic);
    if (picture == nullptr) {
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(dialog->mImgBoosterPic)) {
            picture = image->getRenderer();
        }
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                  "images/plist/boost/b_xcross.png"));
    EXPECT_FALSE(node(BoosterCross)->mSelected);

    tap(dialog->mBtnClose);
    settle();
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Besides leaving the scene, the closed dialog must be forgotten by the bar's dialogs.
    EXPECT_EQ(buyDialog(), nullptr);
    EXPECT_FALSE(node(BoosterCross)->mSelected);
    EXPECT_FALSE(mBoard->mBoosterSelected);
    // 50 gold would have paid the price of 40, so the unchanged amount shows that closing does not
    // buy.
    EXPECT_EQ(GameData::getInstance()->mGold, 50);
}

TEST_F(BoosterBuyFlowTest, TwentySevenGoldForTheColumnBoosterOpensTheShopOnTop) {
    start(0, 27);
    tap(node(BoosterColumn)->mButton);
    settle();
    // Held here too: a closed dialog is removed and would be gone before the checks.
    engine::RefPtr<BoosterBuyDialog> dialog(buyDialog());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(getText(dialog->mTxtFee), "27");
    tap(dialog->mBtnBuy);
    settle();
    ASSERT_NE(ShopDialog::_instance, nullptr);
    EXPECT_EQ(ShopDialog::_instance->getParent(), mScene);
    EXPECT_EQ(ShopDialog::_instance->getLocalZOrder(), 13);
    // The buy dialog stays in the scene under the shop, since 27 gold is not more than the price
    // of 27 and nothing was bought.
    EXPECT_EQ(dialog->getParent(), mScene);
    EXPECT_EQ(GameData::getInstance()->mGold, 27);
    EXPECT_EQ(node(BoosterColumn)->mCountText->getString(), "0");
}

TEST_F(BoosterBuyFlowTest, TwentyEightGoldBuysThreeAndSelectsTheBoosterOnceTheDialogHasClosed) {
    start(0, 28);
    tap(node(BoosterColumn)->mButton);
    settle();
    // Held here too: a closed dialog is removed and would be gone before the checks.
    engine::RefPtr<BoosterBuyDialog> dialog(buyDialog());
    ASSERT_TRUE(dialog);
    tap(dialog->mBtnBuy);
    // The purchase is booked at the tap, before the dialog has gone: 28 - 27 = 1 gold, and three
    // boosters in stock.
    EXPECT_EQ(GameData::getInstance()->mGold, 1);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("gold", -1), 1);
    EXPECT_EQ(node(BoosterColumn)->mCountText->getString(), "3");
    EXPECT_EQ(ShopDialog::_instance, nullptr);
    // On its way out: not selected yet.
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_FALSE(node(BoosterColumn)->mSelected);
    // Ends the slide out. The selection belongs to the end of closing, not to the purchase.
    settle();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(node(BoosterColumn)->mSelected);
    EXPECT_EQ(mBoard->mCurrentBooster, node(BoosterColumn));
    EXPECT_TRUE(mBoard->mBoosterSelected);
}

}  // namespace
