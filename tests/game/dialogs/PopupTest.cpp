/*
 * Checks a popup's whole life on screen: the slide in, the ways to close it, and what it keeps
 * from the scene behind. Apart from the mask test, the tests build a popup with makeDialog, show
 * it in mScene and run frames until the slide is over. The popup's callbacks and its button append
 * words to events, so comparing that list checks both which callbacks ran and in what order. The
 * counters mTouchesBehind and mKeysBehind show what got past the popup.
 */
#include "game/dialogs/Popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace {

using dialogtest::DialogTest;

// A dialog with one 100 x 100 button in the middle of the screen that closes it.
class PopupTest : public DialogTest {
protected:
    Popup* makeDialog() {
        Popup* popup = Popup::createWithMask(true, Popup::kMaskColor);
        button = engine::ui::Button::create();
        button->setContentSize(engine::Size(100, 100));
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(384, 678);
        button->setTouchEnabled(true);
        // Records "button" before calling close, so a "close" later in the list comes from the
        // popup's own callback.
        button->addClickEventListener([popup, this](engine::Ref*) {
            events.push_back("button");
            popup->close();
        });
        popup->addChild(button);
        popup->mOnShow = [this] { events.push_back("show"); };
        popup->mOnClose = [this] { events.push_back("close"); };
        popup->mOnBackKeyClose = [this] { events.push_back("back"); };
        return popup;
    }

    engine::ui::Button* button = nullptr;
    std::vector<std::string> events;
};

TEST_F(PopupTest, MaskIsBlackAt180ScaledByFourFarBehindTheContent) {
    Popup* popup = Popup::createWithMask(true, Popup::kMaskColor);
    ASSERT_NE(popup->mMask, nullptr);
    EXPECT_EQ(popup->mMask->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(popup->mMask->getOpacity(), 180);
    EXPECT_FLOAT_EQ(popup->mMask->getScaleX(), 4);
    EXPECT_FLOAT_EQ(popup->mMask->getScaleY(), 4);
    EXPECT_EQ(popup->mMask->getLocalZOrder(), -10000);
    EXPECT_EQ(popup->mMask->getPosition(), engine::Vec2(384, 678));
    EXPECT_TRUE(popup->mMask->isVisible());
    EXPECT_FALSE(popup->mClosedByBackKey);
    // Without a mask asked for, the mask node still exists and is only hidden.
    EXPECT_FALSE(Popup::create()->mMask->isVisible());
}

TEST_F(PopupTest, SlidesDownFromOneScreenAboveThenRunsOnShow) {
    Popup* popup = makeDialog();
    popup->show(mScene, 12);
    EXPECT_EQ(popup->getParent(), mScene);
    EXPECT_EQ(popup->getLocalZOrder(), 12);
    // The screen's middle is at y 678, so one full screen up is 2 * 678 = 1356.
    EXPECT_FLOAT_EQ(popup->getPositionY(), 1356);
    // The slide starts on the next frame and takes 0.15 s: nine frames of 1/60 s.
    frames(9);
    EXPECT_TRUE(events.empty());
    EXPECT_GT(popup->getPositionY(), 0);
    // The tenth frame both ends the slide at 0 and runs mOnShow.
    frames(1);
    EXPECT_FLOAT_EQ(popup->getPositionY(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"show"});
}

TEST_F(PopupTest, DelayedShowWaitsBeforeTheSlide) {
    Popup* popup = makeDialog();
    popup->show(mScene, 1, nullptr, true, 0.5f);
    // 30 frames of 1/60 s are the 0.5 s delay, and the popup has not moved yet.
    frames(30);
    EXPECT_FLOAT_EQ(popup->getPositionY(), 1356);
    settle();
    EXPECT_EQ(events, std::vector<std::string>{"show"});
}

TEST_F(PopupTest, ClosedByAButtonRunsOnCloseOnly) {
    // The reference keeps the popup alive after closing has taken it out of the scene, so
    // getParent can still be read.
    engine::RefPtr<Popup> popup(makeDialog());
    popup->show(mScene, 1);
    settle();
    tap(button);
    EXPECT_EQ(popup->getParent(), mScene);  // still sliding out
    settle();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "button", "close"}));
    EXPECT_EQ(mTouchesBehind, 0);
}

TEST_F(PopupTest, ClosedByBackRunsOnCloseThenOnBackKeyClose) {
    engine::RefPtr<Popup> popup(makeDialog());
    popup->show(mScene, 1);
    settle();
    pressBack();
    settle();
    EXPECT_TRUE(popup->mClosedByBackKey);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The general callback comes first, then the one for the back key; a close by button runs only
    // the first.
    EXPECT_EQ(events, (std::vector<std::string>{"show", "close", "back"}));
    EXPECT_EQ(mKeysBehind, 0);
}

TEST_F(PopupTest, TapsOutsideTheButtonsReachNothingBehind) {
    Popup* popup = makeDialog();
    popup->show(mScene, 1);
    settle();
    // The button covers x 334 to 434 and y 628 to 728, so (333, 678) misses it by one point on the
    // left.
    for (const engine::Vec2& p : {engine::Vec2(10, 10), engine::Vec2(700, 1300),
                                  engine::Vec2(384, 900), engine::Vec2(333, 678)}) {
        tapAt(p);
    }
    EXPECT_EQ(mTouchesBehind, 0);
    EXPECT_EQ(events, std::vector<std::string>{"show"});
    EXPECT_EQ(popup->getParent(), mScene);
    // Without a dialog the same tap reaches the scene.
    pressBack();
    settle();
    tapAt(engine::Vec2(10, 10));
    EXPECT_EQ(mTouchesBehind, 1);
}

TEST_F(PopupTest, EveryKeyIsConsumedNotOnlyBack) {
    Popup* popup = makeDialog();
    popup->show(mScene, 1);
    settle();
    auto* keys = engine::Director::getInstance()->getEventDispatcher();
    // A true result means that a listener consumed the key. ENTER is swallowed without closing the
    // popup.
    EXPECT_TRUE(keys->dispatchKeyReleased(engine::KeyCode::ENTER));
    EXPECT_EQ(mKeysBehind, 0);
    EXPECT_EQ(popup->getParent(), mScene);
}

TEST_F(PopupTest, BackAndAButtonTogetherCloseOnce) {
    engine::RefPtr<Popup> popup(makeDialog());
    popup->show(mScene, 1);
    settle();
    tap(button);
    // The popup is already sliding out here. It still swallows the key, but adds neither "back"
    // nor a second "close".
    pressBack();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"show", "button", "close"}));
    EXPECT_EQ(mKeysBehind, 0);
}

TEST_F(PopupTest, ShowingADialogThatIsOnScreenChangesNothing) {
    Popup* popup = makeDialog();
    popup->show(mScene, 1);
    settle();
    // The second call is ignored as a whole: the order stays 1 instead of 5, and mOnShow does not
    // run again.
    popup->show(mScene, 5);
    settle();
    EXPECT_EQ(popup->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(popup->getPositionY(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"show"});
}

TEST_F(PopupTest, AKeptDialogShownAgainClosesOnceOnBack) {
    engine::RefPtr<Popup> popup(makeDialog());
    popup->show(mScene, 1);
    settle();
    tap(button);
    settle();
    // Drops the words of the first round, so the list below belongs to the second showing alone.
    events.clear();
    popup->show(mScene, 1);
    settle();
    pressBack();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"show", "close", "back"}));
    EXPECT_EQ(mKeysBehind, 0);
    // With the popup gone, this key reaches the scene. No key listener is left over from either
    // showing.
    pressBack();
    EXPECT_EQ(mKeysBehind, 1);
}

}  // namespace
