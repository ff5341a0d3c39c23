/*
 * Tests how a button turns touches into events and clicks, and what it draws in each state. The
 * fixture makes one button with three pictures and counts what its listeners hear; tests add it to
 * the scene themselves and then drive it with press, move, release or tap at points of the scene.
 * The drawing tests give the Director a recording renderer, run a frame and read the quads. That
 * renderer is a local object, so the Director has to be handed a null one before the test ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tests/engine/content/layout/LayoutTestSupport.h"

using engine::Vec2;
namespace ui = engine::ui;
using TouchType = ui::Widget::TouchEventType;

namespace {

// GoogleTest makes a new fixture object for each test, so the counters and the event list start
// empty. The button is left out of the scene to let a test choose its parent and its place in the
// order.
class ButtonTest : public jmtest::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        mNormal = addFrame("btn.png", 60, 30);
        mPressed = addFrame("btn_down.png", 60, 30);
        mDisabled = addFrame("btn_off.png", 60, 30);
        mButton =
            ui::Button::create("btn.png", "btn_down.png", "btn_off.png", ui::TextureResType::PLIST);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use mButton
        // without checking it.
        ASSERT_NE(mButton, nullptr);
        mButton->setPosition(Vec2(100, 100));  // box 70..130 x 85..115
        mButton->addClickEventListener([this](engine::Ref*) { ++mClicks; });
        mButton->addTouchEventListener(
            [this](engine::Ref*, TouchType type) { mEvents.push_back(type); });
    }

    // A node behind the button that claims every touch that reaches it.
    void addBackground() {
        auto* back = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
        // The order of -1 keeps it behind the button, whichever of the two is added first.
        mScene->addChild(back, -1);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++mBackgroundTouches;
            return true;
        };
        // The priority follows the scene graph, so the button in front is asked first and this
        // listener sees only what the button lets through.
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, back);
    }

    // Kept so that a test can compare the drawn texture with that of the expected state.
    engine::SpriteFrame* mNormal = nullptr;
    engine::SpriteFrame* mPressed = nullptr;
    engine::SpriteFrame* mDisabled = nullptr;
    ui::Button* mButton = nullptr;
    int mClicks = 0;
    // Stays 0 unless the test has called addBackground.
    int mBackgroundTouches = 0;
    std::vector<TouchType> mEvents;
};

TEST_F(ButtonTest, FiresOnReleaseInside) {
    mScene->addChild(mButton);
    EXPECT_EQ(mButton->getContentSize(), engine::Size(60, 30));
    // One point inside the top left corner (70, 115) of the box.
    tap(Vec2(71, 114));
    EXPECT_EQ(mClicks, 1);
    EXPECT_EQ(mEvents, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
    // The edge of the box still counts; one point beyond does not.
    tap(Vec2(130, 115));
    EXPECT_EQ(mClicks, 2);
    tap(Vec2(131, 100));
    EXPECT_EQ(mClicks, 2);
}

TEST_F(ButtonTest, DoesNotFireOnReleaseOutside) {
    mScene->addChild(mButton);
    press(Vec2(100, 100));
    EXPECT_TRUE(mButton->isHighlighted());
    // Leaving the box takes the highlight away but does not end the touch: the button still hears
    // the move, and the release outside arrives as CANCELED instead of ENDED.
    move(Vec2(200, 100));
    EXPECT_FALSE(mButton->isHighlighted());
    release(Vec2(200, 100));
    EXPECT_EQ(mClicks, 0);
    EXPECT_EQ(mEvents,
              (std::vector<TouchType>{TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}));

    // Sliding out and back in before letting go is still a click.
    press(Vec2(100, 100));
    move(Vec2(200, 100));
    move(Vec2(110, 100));
    EXPECT_TRUE(mButton->isHighlighted());
    release(Vec2(110, 100));
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ButtonTest, ATouchThatBeginsOutsideNeverClicks) {
    mScene->addChild(mButton);
    press(Vec2(10, 10));
    // A touch belongs to the button only if it went down on it, so sliding in later brings neither
    // a click nor any event.
    move(Vec2(100, 100));
    release(Vec2(100, 100));
    EXPECT_EQ(mClicks, 0);
    EXPECT_TRUE(mEvents.empty());
}

TEST_F(ButtonTest, DisabledDoesNotFireAndDoesNotSwallow) {
    addBackground();
    mScene->addChild(mButton);
    tap(Vec2(100, 100));
    EXPECT_EQ(mClicks, 1);
    EXPECT_EQ(mBackgroundTouches, 0) << "an enabled button swallows its touches";

    // Only the enabled flag changes between the two taps. The second one reaches the background,
    // and the event list keeps just the BEGAN and ENDED of the first.
    mButton->setEnabled(false);
    tap(Vec2(100, 100));
    EXPECT_EQ(mClicks, 1);
    EXPECT_EQ(mBackgroundTouches, 1);
    EXPECT_TRUE(mEvents.size() == 2u);
}

TEST_F(ButtonTest, WhatMakesAButtonLetTouchesThrough) {
    addBackground();
    // The parent is a widget too, so it can be disabled as well as hidden, and both have to reach
    // the button inside it.
    auto* parent = ui::ImageView::create();
    mScene->addChild(parent);
    parent->addChild(mButton);

    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<void()> undo;
        bool clicks;
    };
    // Each case is undone before the next, so one cause is tested at a time. The last differs from
    // the others: the button still clicks, but the background hears the same touch.
    const Case cases[] = {
        {"touch disabled", [&] { mButton->setTouchEnabled(false); },
         [&] { mButton->setTouchEnabled(true); }, false},
        {"hidden", [&] { mButton->setVisible(false); }, [&] { mButton->setVisible(true); }, false},
        {"parent hidden", [&] { parent->setVisible(false); }, [&] { parent->setVisible(true); },
         false},
        {"parent widget disabled", [&] { parent->setEnabled(false); },
         [&] { parent->setEnabled(true); }, false},
        {"scaled to nothing", [&] { mButton->setScale(0); }, [&] { mButton->setScale(1); }, false},
        {"not swallowing", [&] { mButton->setSwallowTouches(false); },
         [&] { mButton->setSwallowTouches(true); }, true},
    };
    for (const Case& c : cases) {
        mClicks = 0;
        mBackgroundTouches = 0;
        c.set();
        tap(Vec2(100, 100));
        EXPECT_EQ(mClicks, c.clicks ? 1 : 0) << c.what;
        EXPECT_EQ(mBackgroundTouches, 1) << c.what;
        c.undo();
    }
    // With everything undone the button must click and swallow again; this would fail if one of
    // the cases had left something behind.
    mClicks = 0;
    mBackgroundTouches = 0;
    tap(Vec2(100, 100));
    EXPECT_EQ(mClicks, 1);
    EXPECT_EQ(mBackgroundTouches, 0);
}

TEST_F(ButtonTest, TheButtonInFrontGetsTheTouch) {
    ui::Button* front = ui::Button::create("btn.png", "", "", ui::TextureResType::PLIST);
    // The front box spans 90..150 and the other 70..130. The point at 110 lies in both and goes to
    // the button added last; the point at 80 lies only in the one behind.
    front->setPosition(Vec2(120, 100));
    int frontClicks = 0;
    front->addClickEventListener([&](engine::Ref*) { ++frontClicks; });
    mScene->addChild(mButton);
    mScene->addChild(front);
    tap(Vec2(110, 100));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(mClicks, 0);
    tap(Vec2(80, 100));
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ButtonTest, HitTestFollowsScaleAndRotation) {
    mScene->addChild(mButton);
    // Turned by 90 degrees about its centre, the 60 x 30 box covers 85..115 x 70..130, so a point
    // 28 above the centre is in and one 28 to the right is out.
    mButton->setRotation(90);
    EXPECT_TRUE(mButton->hitTest(Vec2(100, 128)));
    EXPECT_FALSE(mButton->hitTest(Vec2(128, 100)));
    mButton->setRotation(0);
    // Twice the size gives 40..160 across, which takes in 158.
    mButton->setScale(2);
    EXPECT_TRUE(mButton->hitTest(Vec2(158, 100)));
}

TEST_F(ButtonTest, AClickMayRemoveTheButton) {
    mScene->addChild(mButton);
    // Takes the place of the fixture's click listener, as the single count after one tap shows.
    mButton->addClickEventListener([this](engine::Ref* sender) {
        ++mClicks;
        // The button leaves the scene in the middle of handling its own touch, so the code that
        // runs after the callback must not count on the scene still holding it.
        static_cast<ui::Button*>(sender)->removeFromParent();
    });
    tap(Vec2(100, 100));
    EXPECT_EQ(mClicks, 1);
    EXPECT_EQ(mScene->getChildrenCount(), 0u);
    tap(Vec2(100, 100));
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ButtonTest, ShowsThePictureOfItsStateAndZoomsWhilePressed) {
    engine::RecordingRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    mScene->addChild(mButton);
    mButton->setPressedActionEnabled(true);
    mButton->setZoomScale(0.5f);

    // Runs one frame and gives the last quad it recorded. It is a reference, so read it before the
    // next frame runs.
    auto drawn = [&]() -> const engine::RecordingRenderer::Quad& {
        frames(1);
        return renderer.quads().back();
    };
    auto width = [](const engine::RecordingRenderer::Quad& q) {
        // Corners 0 and 1 are the two ends of one horizontal edge.
        return q.corners[1].position.x - q.corners[0].position.x;
    };
    EXPECT_EQ(drawn().texture, mNormal->getTexture());
    EXPECT_FLOAT_EQ(width(renderer.quads().back()), 60);

    press(Vec2(100, 100));
    EXPECT_EQ(drawn().texture, mPressed->getTexture());
    // The zoom is added to the normal scale: 60 * (1 + 0.5) = 90. Half of that to the left of the
    // centre at 100 puts the edge at 55.
    EXPECT_FLOAT_EQ(width(renderer.quads().back()), 90);
    EXPECT_FLOAT_EQ(renderer.quads().back().corners[0].position.x, 55) << "zooms about its centre";
    release(Vec2(100, 100));

    // Disabled only after the release, so the width of 60 below also shows that the zoom has
    // ended.
    mButton->setEnabled(false);
    EXPECT_EQ(drawn().texture, mDisabled->getTexture());
    EXPECT_FLOAT_EQ(width(renderer.quads().back()), 60);
    engine::Director::getInstance()->setRenderer(nullptr);
}

TEST_F(ButtonTest, AMissingPressedPictureShowsTheNormalOne) {
    engine::RecordingRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    // Empty names leave the pressed and disabled states without a picture of their own.
    ui::Button* plain = ui::Button::create("btn.png", "", "", ui::TextureResType::PLIST);
    plain->setPosition(Vec2(100, 100));
    mScene->addChild(plain);
    press(Vec2(100, 100));
    frames(1);
    ASSERT_EQ(renderer.quads().size(), 1u);
    EXPECT_EQ(renderer.quads()[0].texture, mNormal->getTexture());
    // The touch is still down, so the button goes straight from pressed to disabled and has to
    // fall back to the normal picture in both.
    plain->setEnabled(false);
    frames(1);
    EXPECT_EQ(renderer.quads()[0].texture, mNormal->getTexture());
    engine::Director::getInstance()->setRenderer(nullptr);
}

TEST_F(ButtonTest, ATitleIsDrawnCentredOverThePicture) {
    engine::RecordingRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    mScene->addChild(mButton);
    mButton->setTitleText("Play");
    mButton->setTitleFontSize(16);
    mButton->setTitleColor(engine::Color3B(255, 0, 0));
    EXPECT_EQ(mButton->getTitleText(), "Play");
    frames(1);
    // The picture is recorded first and the title second, and what is drawn later lies on top.
    ASSERT_EQ(renderer.quads().size(), 2u);
    const auto& title = renderer.quads()[1];
    EXPECT_EQ(title.texture, mButton->getTitleRenderer()->getTexture());
    // Corners 0 and 3 are opposite each other, so their mean is the middle of the title. Half a
    // point is allowed for text that does not fill a whole even number of pixels.
    const float midX = (title.corners[0].position.x + title.corners[3].position.x) / 2;
    const float midY = (title.corners[0].position.y + title.corners[3].position.y) / 2;
    EXPECT_NEAR(midX, 100, 0.5f);
    EXPECT_NEAR(midY, 100, 0.5f);
    EXPECT_EQ(title.corners[0].color.r, 255);
    EXPECT_EQ(title.corners[0].color.g, 0);
    engine::Director::getInstance()->setRenderer(nullptr);
}

TEST_F(ButtonTest, AFixedSizeStaysWhenPicturesChange) {
    ui::Button* area = ui::Button::create();
    // A size set by hand wins over the size of pictures loaded later; otherwise the load below
    // would shrink the area to 60 x 30.
    area->setContentSize(engine::Size(200, 200));
    area->loadTextureNormal("btn.png", ui::TextureResType::PLIST);
    EXPECT_EQ(area->getContentSize(), engine::Size(200, 200));

    jmtest::LogCapture log;
    // A failed load returns false, logs one line with the name and leaves the size as it was.
    EXPECT_FALSE(mButton->loadTextureNormal("missing.png", ui::TextureResType::PLIST));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("missing.png"), std::string::npos);
    EXPECT_EQ(mButton->getContentSize(), engine::Size(60, 30));
}

}  // namespace
