// The booster bar: its buttons from the layout, the tap rule, what it tells the board, and
// the buy dialog with its purchase.
#include "game/hud/BoosterBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "game/board/Board.h"
#include "game/hud/BoosterDialogs.h"
#include "game/hud/BoosterNode.h"
#include "game/shell/GameData.h"
#include "tests/game/hud/HudFixture.h"

namespace {

// Five buttons 100 points apart along the bottom; "checked" loops frames 10 to 20.
const char* const kButtonLayout = R"({
  "version": 1,
  "root": { "type": "Node", "name": "booster", "children": [
    { "type": "Button", "name": "boosterNode", "size": [80, 80], "children": [
      { "type": "ImageView", "name": "imgBooster" },
      { "type": "TextBMFont", "name": "textTotal", "font": "fonts/none.fnt", "text": "9" } ] } ] },
  "timeline": {
    "fps": 60,
    "clips": [ { "name": "normal", "start": 0, "end": 0 },
               { "name": "checked", "start": 10, "end": 20 } ],
    "tracks": [ { "node": "boosterNode", "property": "scale",
                  "keys": [ { "frame": 0, "value": 1 }, { "frame": 20, "value": 1.2 } ] } ]
  }
})";

// Builds the bar's layout with five children that each pull in the button layout. The number t
// gives the name, the tag and the x position: for t = 3 that is "booster3", tag 3 and [300, 60]. A
// comma goes before each child but the first, which keeps the JSON valid.
std::string barLayout() {
    std::string out = R"({ "version": 1, "root": { "type": "Node", "name": "BoosterLayer",
      "children": [ { "type": "Node", "name": "bottom", "children": [)";
    for (int t = 1; t <= 5; ++t) {
        out += std::string(t > 1 ? "," : "") + R"({ "type": "Layout", "file": "hud/BoosterNode.csb",
          "name": "booster)" +
               std::to_string(t) + "\", \"tag\": " + std::to_string(t) + ", \"position\": [" +
               std::to_string(100 * t) + ", 60] }";
    }
    return out + "] } ] } }";
}

// Ordered by booster number, so booster t has the picture at index t - 1: booster 2 is b_vertical
// and booster 4 is b_bomb. A change to the order of BoosterType needs the same change here.
const char* const kPictures[] = {
    "images/plist/boost/b_fork.png",       "images/plist/boost/b_vertical.png",
    "images/plist/boost/b_horizontal.png", "images/plist/boost/b_bomb.png",
    "images/plist/boost/b_xcross.png",
};

// The buy dialog as the bar sees it: what it was opened with, and a close that finishes
// only when the test says so, as a closing animation would.
class FakeDialogs : public BoosterDialogs {
public:
    bool openBuyDialog(BoosterType type, int price, const char* picture, std::function<void()> buy,
                       std::function<void()> closed) override {
        ++opened;
        open = true;
        // The parameters hide the members of the same name, hence this->.
        this->type = type;
        this->price = price;
        this->picture = picture;
        // Both callbacks are kept and not run, so a test decides when the player buys and when the
        // dialog has gone.
        mBuy = std::move(buy);
        mClosed = std::move(closed);
        return true;
    }
    // Only marks the dialog as closing. The closed callback waits for finishClosing, which lets a
    // test look at the bar in between.
    void closeBuyDialog() override { closing = true; }
    void openShop() override { ++shops; }

    // Needs a dialog opened before and not yet finished closing; calling an empty std::function
    // throws.
    void tapBuy() { mBuy(); }
    // The close action has run: the dialog is gone and its callback runs.
    void finishClosing() {
        open = false;
        closing = false;
        // The callback is moved out and the state cleared before it runs. If it opened a new
        // dialog, the callbacks and flags of that dialog would otherwise be wiped by the cleanup
        // of the old one.
        auto closed = std::move(mClosed);
        mBuy = nullptr;
        closed();
    }

    int opened = 0;
    bool open = false;
    bool closing = false;
    int shops = 0;
    BoosterType type = BoosterNone;
    int price = 0;
    std::string picture;

private:
    std::function<void()> mBuy;
    std::function<void()> mClosed;
};

// Runs a bar with fake dialogs against a real board. Stored values and GameData are cleared before
// and after each test, so a test that stores nothing starts with three of each booster.
class BoosterBarTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::UserDefault::getInstance()->reset();
        GameData::destroyInstance();
        addLayout("hud/BoosterNode.csb", kButtonLayout);
        addLayout(BoosterBar::kLayoutFile, barLayout());
        // The pictures have to be in the frame cache before a bar is built, since its buttons take
        // their frames from there by name.
        for (const char* picture : kPictures) {
            addFrame(picture, 60, 60);
        }
        mBoard = Board::create();
        mScene->addChild(mBoard.get());
    }
    void TearDown() override {
        // The bar goes before the board, because a bar that goes takes its booster off the board.
        // The check is for tests that never make a bar, such as the one for prices.
        if (mBar) {
            mBar->removeFromParent();
            mBar.reset();
        }
        mBoard->removeFromParent();
        mBoard.reset();
        GameData::destroyInstance();
        engine::UserDefault::getInstance()->reset();
        HudTest::TearDown();
    }

    // Counts and gold have to be stored before this call, as the buttons get their count texts
    // while the bar is set up.
    BoosterBar* makeBar() {
        mBar = BoosterBar::create();
        // EXPECT and not ASSERT, because the ASSERT macros can only be used in functions that
        // return void.
        EXPECT_TRUE(mBar->initWithLevel(&mLevel));
        mBar->setDialogs(&mDialogs);
        mScene->addChild(mBar.get());
        return mBar.get();
    }
    // A stored stock, as if an earlier run had left it.
    static void storeCount(BoosterType type, int count) {
        engine::UserDefault::getInstance()->setIntegerForKey(GameData::getBoosterCountKey(type),
                                                             count);
        // GameData holds the values it has read. Dropping the instance makes the next getInstance
        // read the store again and find the new count.
        GameData::destroyInstance();
    }
    static void storeGold(int gold) {
        engine::UserDefault::getInstance()->setIntegerForKey("gold", gold);
        GameData::destroyInstance();
    }

    // Takes the booster numbers 1 to 5 and needs makeBar to have run.
    BoosterNode* node(int t) const { return mBar->getBoosterNode(static_cast<BoosterType>(t)); }
    std::string shown(int t) const { return node(t)->mCountText->getString(); }
    // "normal" stands still on frame 0; "checked" loops from frame 10.
    bool looksChecked(int t) const {
        // Compares the clip's range and the loop flag, not the current frame, so the answer is
        // right straight after a tap without running frames.
        const engine::ActionTimeline* timeline = node(t)->mTimeline.get();
        return timeline->isLooping() && timeline->getStartFrame() == 10 &&
               timeline->getEndFrame() == 20;
    }
    bool looksNormal(int t) const {
        const engine::ActionTimeline* timeline = node(t)->mTimeline.get();
        return !timeline->isLooping() && timeline->getStartFrame() == 0 &&
               timeline->getEndFrame() == 0;
    }
    // Returns all selected boosters and not just the first, so two selected at once would fail a
    // comparison with a single one.
    std::vector<int> selected() const {
        std::vector<int> out;
        for (int t = 1; t <= 5; ++t) {
            if (node(t)->mSelected) {
                out.push_back(t);
            }
        }
        return out;
    }
    // A finger on the button of booster t, lifted again.
    void tapButton(int t) {
        // Goes through the event dispatcher, so the button's own hit test and click listener take
        // part. It needs a bar with its layout, as mButton is null without one.
        engine::ui::Button* button = node(t)->mButton;
        // The middle of the button in its own coordinates, (40, 40) for the 80 x 80 button, turned
        // into a point on the screen.
        const engine::Vec2 at = button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        events->dispatchTouchBegan(0, at);
        events->dispatchTouchEnded(0, at);
    }

    // The bar gets the addresses of mLevel and mDialogs, so both must outlive it. TearDown lets
    // the bar go before the members are destroyed.
    Level mLevel;
    engine::RefPtr<Board> mBoard;
    engine::RefPtr<BoosterBar> mBar;
    FakeDialogs mDialogs;
};

TEST_F(BoosterBarTest, BuildsOneButtonPerBoosterWithItsCountAndPicture) {
    storeCount(BoosterArea, 7);
    BoosterBar* bar = makeBar();
    EXPECT_EQ(BoosterBar::getInstance(), bar);
    for (int t = 1; t <= 5; ++t) {
        SCOPED_TRACE(t);
        BoosterNode* button = node(t);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->mType, t);
        EXPECT_FALSE(button->mSelected);
        ASSERT_NE(button->mButton, nullptr);
        EXPECT_EQ(button->mButton->getName(), "boosterNode");
        ASSERT_NE(button->mImage, nullptr);
        EXPECT_EQ(button->mImage->getRenderer()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kPictures[t - 1]));
        ASSERT_TRUE(button->mTimeline);
        EXPECT_TRUE(looksNormal(t));
        // The 7 was stored for one booster; the other four show the starting stock of 3. The "9"
        // in the layout's text is replaced in both cases.
        EXPECT_EQ(shown(t), t == BoosterArea ? "7" : "3");
    }
}

TEST_F(BoosterBarTest, TappingBoosterTwoTwiceSelectsThenDeselectsAndClearsTheBoard) {
    makeBar();
    tapButton(2);
    EXPECT_EQ(selected(), std::vector<int>{2});
    EXPECT_TRUE(looksChecked(2));
    EXPECT_TRUE(mBoard->mBoosterSelected);
    // The board points at the bar's own node, not at a copy, so the two can be compared by
    // address.
    EXPECT_EQ(mBoard->mCurrentBooster, node(2));
    tapButton(2);
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(looksNormal(2));
    EXPECT_FALSE(mBoard->mBoosterSelected);
    EXPECT_EQ(mBoard->mCurrentBooster, nullptr);
}

TEST_F(BoosterBarTest, TappingBoosterThreeWhileOneIsSelectedMovesTheSelection) {
    makeBar();
    tapButton(1);
    ASSERT_TRUE(looksChecked(1));
    // One tap is enough to move the selection: booster 1 goes back to its still clip, and the
    // board changes to booster 3 without an extra tap to deselect.
    tapButton(3);
    EXPECT_EQ(selected(), std::vector<int>{3});
    EXPECT_TRUE(looksNormal(1));
    EXPECT_TRUE(looksChecked(3));
    EXPECT_EQ(mBoard->mCurrentBooster, node(3));
    EXPECT_TRUE(mBoard->mBoosterSelected);
}

TEST_F(BoosterBarTest, NoneOwnedOpensTheBuyDialogAndClosingItLeavesNothingSelected) {
    storeCount(BoosterSingle, 0);
    makeBar();
    tapButton(1);
    EXPECT_EQ(mDialogs.opened, 1);
    EXPECT_EQ(mDialogs.type, BoosterSingle);
    EXPECT_EQ(mDialogs.price, 18);
    EXPECT_EQ(mDialogs.picture, "images/plist/boost/b_fork.png");
    // Opening the dialog must not select the booster, not even while the dialog is up.
    EXPECT_TRUE(selected().empty());
    // Closing without tapBuy stands for a player who buys nothing, so the closed callback must not
    // select the booster here.
    mDialogs.finishClosing();
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(looksNormal(1));
    EXPECT_FALSE(mBoard->mBoosterSelected);
    EXPECT_EQ(shown(1), "0");
}

TEST_F(BoosterBarTest, BuyDialogTakesAwayTheBoosterChosenBefore) {
    storeCount(BoosterCross, 0);
    makeBar();
    tapButton(2);
    ASSERT_TRUE(mBoard->mBoosterSelected);
    // Booster 5 has no stock, so its tap opens the dialog instead of selecting. Booster 2, chosen
    // before, is cleared both on the bar and on the board.
    tapButton(5);
    EXPECT_EQ(mDialogs.opened, 1);
    EXPECT_EQ(mDialogs.price, 40);
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(mBoard->mBoosterSelected);
    EXPECT_EQ(mBoard->mCurrentBooster, nullptr);
}

struct PriceCase {
    BoosterType type;
    int price;
};

TEST_F(BoosterBarTest, PricesFollowTheBooster) {
    const PriceCase cases[] = {{BoosterSingle, 18},
                               {BoosterColumn, 27},
                               {BoosterRow, 27},
                               {BoosterArea, 36},
                               {BoosterCross, 40}};
    for (const PriceCase& c : cases) {
        EXPECT_EQ(BoosterNode::getPrice(c.type), c.price) << c.type;
    }
    // The value for no booster is a valid argument and costs nothing.
    EXPECT_EQ(BoosterNode::getPrice(BoosterNone), 0);
    EXPECT_STREQ(BoosterNode::getPictureName(BoosterNone), "");
}

TEST_F(BoosterBarTest, WithGoldEqualToThePriceTheShopOpensAboveTheBuyDialog) {
    storeCount(BoosterColumn, 0);
    // A purchase needs more gold than the price. With 27 gold for a price of 27 the shop opens
    // instead, the buy dialog stays, and neither gold nor stock changes.
    storeGold(27);
    makeBar();
    tapButton(2);
    ASSERT_EQ(mDialogs.price, 27);
    mDialogs.tapBuy();
    EXPECT_EQ(mDialogs.shops, 1);
    EXPECT_TRUE(mDialogs.open);
    EXPECT_FALSE(mDialogs.closing);
    EXPECT_EQ(GameData::getInstance()->mGold, 27);
    EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterColumn), 0);
    EXPECT_EQ(shown(2), "0");
    EXPECT_TRUE(selected().empty());
}

TEST_F(BoosterBarTest, WithOneGoldMoreThePurchaseSelectsTheBoosterOnceTheDialogHasClosed) {
    storeCount(BoosterColumn, 0);
    storeGold(28);
    makeBar();
    tapButton(2);
    mDialogs.tapBuy();
    EXPECT_EQ(mDialogs.shops, 0);
    EXPECT_TRUE(mDialogs.closing);
    // 28 gold less the price of 27 leaves 1, and the stock goes from 0 to 3 in the same step.
    EXPECT_EQ(GameData::getInstance()->mGold, 1);
    // The gold is already in the store, not only in memory. The default of -1 would show up if the
    // key had never been written.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("gold", -1), 1);
    EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterColumn), 3);
    EXPECT_EQ(shown(2), "3");
    // Still closing: nothing selected yet.
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(mBoard->mBoosterSelected);
    // Only now does the bar's closed callback run, and it selects the booster just bought.
    mDialogs.finishClosing();
    EXPECT_EQ(selected(), std::vector<int>{2});
    EXPECT_TRUE(looksChecked(2));
    EXPECT_EQ(mBoard->mCurrentBooster, node(2));
    EXPECT_TRUE(mBoard->mBoosterSelected);
}

TEST_F(BoosterBarTest, StoredCountBelowZeroIsShownAsZero) {
    storeCount(BoosterRow, -4);
    makeBar();
    EXPECT_EQ(shown(3), "0");
    // showCount clamps by itself too, whatever the stored count is.
    node(3)->showCount(-1);
    EXPECT_EQ(shown(3), "0");
    // And it counts as none: the buy dialog opens.
    tapButton(3);
    EXPECT_EQ(mDialogs.opened, 1);
}

TEST_F(BoosterBarTest, BoardUsingTheBoosterDeselectsItAndShowsTheNewCount) {
    makeBar();
    tapButton(4);
    ASSERT_TRUE(mBoard->mBoosterSelected);
    // Stands for the board having used up the booster. One of the starting 3 is spent, so both the
    // text and the stored count become 2.
    mBoard->onDeathBooster();
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(looksNormal(4));
    EXPECT_EQ(shown(4), "2");
    EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterArea), 2);
    EXPECT_FALSE(mBoard->mBoosterSelected);
    EXPECT_EQ(mBoard->mCurrentBooster, nullptr);
}

TEST_F(BoosterBarTest, ABarThatGoesTakesItsBoosterOffTheBoard) {
    makeBar();
    tapButton(1);
    ASSERT_EQ(mBoard->mCurrentBooster, node(1));
    mBar->removeFromParent();
    mBar.reset();
    // The bar was made autoreleased; the frame's end lets it go.
    frames(1);
    EXPECT_EQ(mBoard->mCurrentBooster, nullptr);
    EXPECT_FALSE(mBoard->mBoosterSelected);
    // After its bar has gone, getInstance must still return something other than null.
    EXPECT_NE(BoosterBar::getInstance(), nullptr);
}

TEST_F(BoosterBarTest, ABarThatGoesLeavesTheNextBarsBoosterOnTheBoard) {
    makeBar();
    tapButton(1);
    // A second bar made while the first still exists, as when one level follows another.
    engine::RefPtr<BoosterBar> next(BoosterBar::create());
    next->initWithLevel(&mLevel);
    // Called directly because this bar is not in the scene and gets no touches. Row has a stock of
    // 3, so it is selected without any dialog.
    next->onBoosterTapped(BoosterRow);
    BoosterNode* chosen = next->getBoosterNode(BoosterRow);
    ASSERT_EQ(mBoard->mCurrentBooster, chosen);
    mBar->removeFromParent();
    mBar.reset();
    frames(1);
    // A bar that goes may clear the board only if the chosen booster is its own. Clearing it
    // without that check would drop the choice made on the newer bar.
    EXPECT_EQ(mBoard->mCurrentBooster, chosen);
    EXPECT_TRUE(mBoard->mBoosterSelected);
    EXPECT_EQ(BoosterBar::getInstance(), next.get());
}

TEST_F(BoosterBarTest, WithoutItsLayoutTheBarShowsNothingButBoostersCanBeChosen) {
    // Has to come before makeBar, as the layout is read when the bar is set up.
    removeLayout(BoosterBar::kLayoutFile);
    BoosterBar* bar = makeBar();
    EXPECT_TRUE(bar->getChildren().empty());
    for (int t = 1; t <= 5; ++t) {
        ASSERT_NE(node(t), nullptr);
        // The five booster nodes exist without their controls, so code that works on a node has to
        // allow for a null mButton.
        EXPECT_EQ(node(t)->mButton, nullptr);
    }
    bar->onBoosterTapped(BoosterRow);
    EXPECT_EQ(selected(), std::vector<int>{3});
    EXPECT_EQ(mBoard->mCurrentBooster, node(3));
    // Runs with a booster selected and must keep it so. The next tap ends with nothing on the
    // board, which only happens if it deselects; had the update dropped the selection, that tap
    // would select again.
    bar->updateBoosterState();
    bar->onBoosterTapped(BoosterRow);
    EXPECT_FALSE(mBoard->mBoosterSelected);
}

}  // namespace
