/*
 * Drives a scroll view with simulated touches and frames, and checks where its content ends up.
 * The base fixture puts a 400 x 600 view over taller content and attaches a delegate that logs
 * each reported offset; a derived fixture adds a button inside the content. Touch helpers change
 * the offset at once, while glides, springs and animated moves need frames to advance. Offsets are
 * the inner container's position, so scrolling towards the end of the content makes y more
 * negative.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "tests/engine/content/layout/LayoutTestSupport.h"

using engine::Size;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

class RecordingDelegate : public ui::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ui::ScrollView* view) override {
        // The offset is stored before the hook runs. A hook that moves the content calls back into
        // this method, and the log must still list the outer change first.
        offsets.push_back(view->getContentOffset());
        if (onScroll) {
            onScroll(view);
        }
    }
    std::vector<Vec2> offsets;
    std::function<void(ui::ScrollView*)> onScroll;
};

// A 400 x 600 view at (100, 100) over content 400 x 2000.
class ScrollViewTest : public jmtest::LayoutTest {
protected:
    // The view is configured before the delegate is attached, so whatever the setup itself does to
    // the offset cannot show up in the recorded list.
    void SetUp() override {
        LayoutTest::SetUp();
        mView = ui::ScrollView::create(Size(400, 600));
        ASSERT_NE(mView, nullptr);
        mView->setPosition(Vec2(100, 100));
        mView->setInnerContainerSize(Size(400, 2000));
        mView->setDelegate(&mDelegate);
        mScene->addChild(mView);
    }
    // The view holds a plain pointer to mDelegate, a member of this fixture. It is cleared while
    // the scene and the view still exist, before the base class tears them down.
    void TearDown() override {
        mView->setDelegate(nullptr);
        LayoutTest::TearDown();
    }

    // Drags by dy over the given number of frames, one move per frame.
    void drag(const Vec2& from, float dy, int steps) {
        // The finger position is computed from the start for each step, not accumulated, so the
        // last move lands exactly on from.y + dy. With dy -200 and 12 steps the first move is at
        // about -16.7 and the last at -200. The release follows the last move without a frame
        // between them, which leaves the finger still in motion when it lets go.
        press(from);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            move(Vec2(from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(steps)));
        }
        release(Vec2(from.x, from.y + dy));
    }

    ui::ScrollView* mView = nullptr;
    RecordingDelegate mDelegate;
};

TEST_F(ScrollViewTest, OffsetSetAndGetTellTheDelegateOfEachChange) {
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, 0));
    // The lower limit is view height minus content height: 600 - 2000 = -1400.
    EXPECT_EQ(mView->minContainerOffset(), Vec2(0, -1400));
    EXPECT_EQ(mView->maxContainerOffset(), Vec2(0, 0));

    mView->setContentOffset(Vec2(0, -300));
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, -300));
    EXPECT_EQ(mView->getInnerContainer()->getPosition(), Vec2(0, -300));
    mView->setContentOffset(Vec2(0, -300));
    ASSERT_EQ(mDelegate.offsets.size(), 1u) << "no change, no call";
    EXPECT_EQ(mDelegate.offsets[0], Vec2(0, -300));

    // A direct set may go past an end; nothing pulls it back without a touch.
    mView->setContentOffset(Vec2(0, 50));
    frames(10);
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, 50));
    EXPECT_EQ(mDelegate.offsets.size(), 2u);
}

TEST_F(ScrollViewTest, TheDelegateMayMoveTheContentBack) {
    // What the level map does: the content may not be pulled above its start.
    mDelegate.onScroll = [](ui::ScrollView* view) {
        if (view->getContentOffset().y > 0) {
            view->setContentOffset(Vec2(0, 0));
        }
    };
    // The set reports 80, the hook answers with a nested set to 0, and that one is reported too.
    // The nested call ends the recursion because 0 is no longer above 0.
    mView->setContentOffset(Vec2(0, 80));
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(mDelegate.offsets, (std::vector<Vec2>{Vec2(0, 80), Vec2(0, 0)}));
}

TEST_F(ScrollViewTest, AnAnimatedOffsetArrivesStepByStep) {
    mView->setContentOffsetInDuration(Vec2(0, -600), 0.5f);
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, 0)) << "nothing moves before the next frame";
    EXPECT_TRUE(mView->isScrolling());
    // Half a second is 30 frames, so 15 frames is the midpoint in time. A linear move would stand
    // at -300 there; easing out puts it further along.
    frames(15);
    const float halfway = mView->getContentOffset().y;
    EXPECT_LT(halfway, -300) << "it eases out: more than half the way at half the time";
    EXPECT_GT(halfway, -600);
    frames(15);
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, -600));
    EXPECT_FALSE(mView->isScrolling());
    // One report per frame: the delegate hears of every intermediate offset, not just the final
    // one.
    EXPECT_EQ(mDelegate.offsets.size(), 30u);

    // The animated flag without a duration uses the view's own timing, which has to finish within
    // nine frames.
    mView->setContentOffset(Vec2(0, -100), true);
    frames(9);
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, -100));
}

TEST_F(ScrollViewTest, ADragMovesTheContentAndGlidesOnAfterRelease) {
    mView->setContentOffset(Vec2(0, -1000));
    // Pull the content down by 200 points within a fifth of a second.
    drag(Vec2(300, 300), -200, 12);
    const float released = mView->getContentOffset().y;
    // Inside the limits the content follows the finger one to one: -1000 - 200 = -1200. Everything
    // beyond that comes from the glide.
    EXPECT_FLOAT_EQ(released, -1200);
    EXPECT_TRUE(mView->isScrolling());
    frames(1);
    const float afterOne = mView->getContentOffset().y;
    EXPECT_LT(afterOne, released);
    frames(300);
    EXPECT_FALSE(mView->isScrolling());
    const float rest = mView->getContentOffset().y;
    EXPECT_LT(rest, afterOne);
    EXPECT_GE(rest, -1400) << "it comes to rest within the ends";
}

TEST_F(ScrollViewTest, AFingerThatRestsBeforeLettingGoDoesNotFling) {
    mView->setContentOffset(Vec2(0, -1000));
    press(Vec2(300, 300));
    frames(1);
    move(Vec2(300, 250));
    // Twenty frames without a move let the speed of the earlier 50-point drag run out, so the
    // release starts no glide.
    frames(20);
    release(Vec2(300, 250));
    const float released = mView->getContentOffset().y;
    frames(5);
    EXPECT_EQ(mView->getContentOffset().y, released);
}

TEST_F(ScrollViewTest, ContentDraggedPastAnEndSpringsBack) {
    // Pulling the bottom of the content up from the start: it follows at half speed.
    press(Vec2(300, 300));
    frames(1);
    move(Vec2(300, 400));
    EXPECT_FLOAT_EQ(mView->getContentOffset().y, 50);
    // Holding still first makes this a pure spring-back from 50, with no fling mixed in.
    frames(30);
    release(Vec2(300, 400));
    frames(120);
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(mView->isScrolling());

    // A fling towards the top end overshoots, then settles on it.
    mView->setContentOffset(Vec2(0, -1300));
    // The first 100 points of this drag use up the distance from -1300 to -1400; the remaining 200
    // pull past the end, and the release adds speed in the same direction.
    drag(Vec2(300, 600), -300, 6);
    // Offsets here are all negative, so 0 is a safe starting value for finding the minimum.
    float lowest = 0;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        lowest = std::min(lowest, mView->getContentOffset().y);
    }
    EXPECT_LT(lowest, -1400);
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, -1400));
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtTheEnds) {
    mView->setBounceable(false);
    // With bouncing off, the pull past the start is not even followed at half speed; the offset
    // stays pinned at 0.
    drag(Vec2(300, 300), 150, 5);
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, 0));
    mView->setContentOffset(Vec2(0, -1350));
    drag(Vec2(300, 600), -300, 3);
    frames(60);
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, -1400));
}

TEST_F(ScrollViewTest, ShortContentStaysAtTheTop) {
    mView->setInnerContainerSize(Size(400, 200));
    // Content shorter than the view has one resting place: 600 - 200 = 400 lifts its top to the
    // view's top edge, so both limits are equal.
    EXPECT_EQ(mView->minContainerOffset(), Vec2(0, 400));
    EXPECT_EQ(mView->maxContainerOffset(), Vec2(0, 400));
    press(Vec2(300, 300));
    release(Vec2(300, 300));
    frames(120);
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, 400));
}

class ScrollViewWithButtonTest : public ScrollViewTest {
protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        addFrame("btn.png", 100, 50);
        mButton = ui::Button::create("btn.png", "", "", ui::TextureResType::PLIST);
        // In the content at (200, 300): on screen at (300, 400) while the offset is 0.
        mButton->setPosition(Vec2(200, 300));
        mButton->addClickEventListener([this](engine::Ref*) { ++mClicks; });
        // The button is added through the view, not through the inner container, which is the
        // route the first test below checks.
        mView->addChild(mButton);
    }
    ui::Button* mButton = nullptr;
    int mClicks = 0;
};

TEST_F(ScrollViewWithButtonTest, ChildrenGoIntoTheInnerContainer) {
    EXPECT_EQ(mButton->getParent(), mView->getInnerContainer());
    mView->removeChild(mButton);
    EXPECT_EQ(mButton->getParent(), nullptr);
}

TEST_F(ScrollViewWithButtonTest, ATapOnAButtonInsideClicks) {
    tap(Vec2(300, 400));
    EXPECT_EQ(mClicks, 1);
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, 0));
    // A little jitter is still a tap.
    press(Vec2(300, 400));
    // A move of 5 points on each axis, about 7 in all, stays under the distance that turns a touch
    // into a drag. The 40 points in the next test are over it.
    move(Vec2(305, 405));
    release(Vec2(305, 405));
    EXPECT_EQ(mClicks, 2);
}

TEST_F(ScrollViewWithButtonTest, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
    std::vector<ui::Widget::TouchEventType> events;
    mButton->addTouchEventListener(
        [&](engine::Ref*, ui::Widget::TouchEventType t) { events.push_back(t); });
    press(Vec2(300, 400));
    frames(1);
    // Once the touch becomes a drag the view takes it over: the button loses its highlight and
    // gets CANCELED, and the full 40 points count towards the scroll. Returning to the button
    // later cannot revive the click.
    move(Vec2(300, 360));
    EXPECT_FALSE(mButton->isHighlighted());
    EXPECT_EQ(mView->getContentOffset(), Vec2(0, -40));
    frames(1);
    move(Vec2(300, 400));
    release(Vec2(300, 400));
    EXPECT_EQ(mClicks, 0) << "back on the button, but the touch became a drag";
    EXPECT_EQ(events,
              (std::vector<ui::Widget::TouchEventType>{ui::Widget::TouchEventType::BEGAN,
                                                       ui::Widget::TouchEventType::CANCELED}));
}

TEST_F(ScrollViewWithButtonTest, AButtonScrolledOutOfTheViewTakesNoTouch) {
    // The button's content y 300 is now at screen y 100 + 300 - 280 = 120, but the part
    // below the view's bottom edge (y 100) is clipped away.
    mView->setContentOffset(Vec2(0, -280));
    // The button is 50 high and centred on 120, so it covers y 95 to 145. A tap at 95 touches its
    // box but lies below the view's edge at 100; 130 is inside both.
    tap(Vec2(300, 95));
    EXPECT_EQ(mClicks, 0);
    tap(Vec2(300, 130));
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ScrollViewWithButtonTest, ContentIsClippedToTheViewBox) {
    engine::RecordingRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    frames(1);
    ASSERT_EQ(renderer.quads().size(), 1u);
    const auto& quad = renderer.quads()[0];
    EXPECT_TRUE(quad.clipped);
    EXPECT_EQ(quad.clip, engine::Rect(100, 100, 400, 600));

    mView->setClippingToBounds(false);
    frames(1);
    // The quad is fetched again instead of reusing the reference above, because the second frame
    // has replaced the recorded list.
    EXPECT_FALSE(renderer.quads()[0].clipped);
    // This renderer is a local variable, so the director has to let go of it before the test
    // returns.
    engine::Director::getInstance()->setRenderer(nullptr);
}

}  // namespace
