/*
 * Checks the image view and the loading bar against a real director and scene, with a recording
 * renderer in place of a screen. The fixture hands its renderer to the director before a test and
 * takes it back afterwards. Tests register pictures, build widgets and read sizes directly; for
 * drawing they add the widget to the scene, step one frame and inspect the quads recorded for it.
 * A quad exists only after a frame has run, so stepping comes before each look at the recorder.
 */
#include <gtest/gtest.h>

#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "tests/engine/content/layout/LayoutTestSupport.h"

using engine::Size;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

class ImageWidgetsTest : public jmtest::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        engine::Director::getInstance()->setRenderer(&mRenderer);
    }
    // The director outlives the fixture, so it must drop its pointer to mRenderer before that
    // member is destroyed.
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        LayoutTest::TearDown();
    }
    engine::RecordingRenderer mRenderer;
};

TEST_F(ImageWidgetsTest, AnImageViewTakesTheSizeOfItsPicture) {
    addFrame("a.png", 40, 20);
    addFrame("b.png", 10, 30);
    ui::ImageView* view = ui::ImageView::create("a.png", ui::TextureResType::PLIST);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), Size(40, 20));
    EXPECT_TRUE(view->loadTexture("b.png", ui::TextureResType::PLIST));
    EXPECT_EQ(view->getContentSize(), Size(10, 30));

    jmtest::LogCapture log;
    // A failed load has to leave the widget usable: it returns false, logs a single line and keeps
    // the 10 x 30 size from b.png.
    EXPECT_FALSE(view->loadTexture("c.png", ui::TextureResType::PLIST));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(view->getContentSize(), Size(10, 30)) << "the old picture stays";
    EXPECT_EQ(ui::ImageView::create("c.png", ui::TextureResType::PLIST), nullptr);
    EXPECT_FALSE(view->isTouchEnabled());
}

TEST_F(ImageWidgetsTest, AnImageViewLoadsAPictureFile) {
    addFile("pic.png",
            jmtest::makePng(6, 4, [](int, int) { return engine::Color4B(9, 9, 9, 255); }));
    ui::ImageView* view = ui::ImageView::create("pic.png");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), Size(6, 4));
    view->setPosition(Vec2(50, 50));
    mScene->addChild(view);
    frames(1);
    ASSERT_EQ(mRenderer.quads().size(), 1u);
    // The node is placed by its centre: a 6 x 4 picture at (50, 50) starts at 50 - 3 = 47 and 50 -
    // 2 = 48.
    EXPECT_EQ(mRenderer.quads()[0].corners[0].position, Vec2(47, 48));
}

TEST_F(ImageWidgetsTest, ALoadingBarShowsThePartItsPercentSays) {
    addFrame("bar.png", 200, 20);
    ui::LoadingBar* bar = ui::LoadingBar::create("bar.png", ui::TextureResType::PLIST, 25);
    ASSERT_NE(bar, nullptr);
    bar->setPosition(Vec2(300, 100));  // box 200..400
    mScene->addChild(bar);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    EXPECT_FLOAT_EQ(bar->getPercent(), 25);

    struct Case {
        ui::LoadingBar::Direction direction;
        float percent;
        float left;
        float right;
    };
    const Case cases[] = {
        {ui::LoadingBar::Direction::LEFT, 25, 200, 250},
        {ui::LoadingBar::Direction::LEFT, 100, 200, 400},
        {ui::LoadingBar::Direction::RIGHT, 25, 350, 400},
        {ui::LoadingBar::Direction::LEFT, 130, 200, 400},  // clamped
    };
    // One bar is reused for all cases, so each also shows that a new direction or percent replaces
    // the previous one. At 25 percent of 200 points the bar is 50 wide: 200 to 250 from the left,
    // 350 to 400 from the right.
    for (const Case& c : cases) {
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        frames(1);
        ASSERT_EQ(mRenderer.quads().size(), 1u);
        const auto& q = mRenderer.quads()[0];
        EXPECT_NEAR(q.corners[0].position.x, c.left, 1e-3) << c.percent;
        EXPECT_NEAR(q.corners[1].position.x, c.right, 1e-3) << c.percent;
        // u follows the same share of the picture.
        EXPECT_NEAR(q.corners[1].u - q.corners[0].u, (c.right - c.left) / 200, 1e-4);
    }
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    bar->setPercent(-5);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    frames(1);
    // At zero percent either outcome is accepted, no quad at all or one whose left and right edges
    // coincide.
    EXPECT_TRUE(mRenderer.quads().empty() || mRenderer.quads()[0].corners[1].position.x ==
                                                 mRenderer.quads()[0].corners[0].position.x);
}

}  // namespace
