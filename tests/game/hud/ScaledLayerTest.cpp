#include "game/dialogs/ScaledLayer.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

using pro::ScaledLayer;

class ScaledLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        ScaledLayer::_rateYX = 0;
    }
    void TearDown() override {
        engine::Director::reset();
        ScaledLayer::_rateYX = 0;
    }

    static void useScreen(float w, float h) {
        ScaledLayer::_rateYX = 0;
        engine::Director::getInstance()->setFrameSize(engine::Size(w, h));
        ScaledLayer::initValues();
    }

    // The node's scale as seen on screen, through the layer stretched by (sX, sY).
    static engine::Vec2 onScreen(const engine::Node* node) {
        return engine::Vec2(node->getScaleX() * ScaledLayer::_scaleX,
                            node->getScaleY() * ScaledLayer::_scaleY);
    }

    engine::RefPtr<engine::Node> mNode{engine::Node::create()};
};

TEST_F(ScaledLayerTest, MeasuresTheScreenAgainstTheDesign) {
    useScreen(1080, 2340);
    EXPECT_EQ(ScaledLayer::_screenSize, engine::Size(1080, 2340));
    EXPECT_EQ(ScaledLayer::_designSize, engine::Size(768, 1356));
    EXPECT_FLOAT_EQ(ScaledLayer::_scaleX, 1.40625f);
    EXPECT_FLOAT_EQ(ScaledLayer::_scaleY, 2340.0f / 1356);
    EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, (2340.0f / 1356) / 1.40625f);

    // Measured once: a later frame size does not change the values.
    engine::Director::getInstance()->setFrameSize(engine::Size(768, 1356));
    ScaledLayer::initValues();
    EXPECT_FLOAT_EQ(ScaledLayer::_scaleX, 1.40625f);
}

TEST_F(ScaledLayerTest, CorrectsScaleToAUniformOneOnScreen) {
    struct Case {
        float w, h;
        pro::ScaleMode mode;
        float uniform;  // expected on-screen scale for a node of scale 1
    };
    const Case cases[] = {
        // Taller than the design: fit follows the width, fill the height.
        {1080, 2340, pro::ScaleFit, 1080.0f / 768},
        {1080, 2340, pro::ScaleFill, 2340.0f / 1356},
        // Wider than the design.
        {1536, 1356, pro::ScaleFit, 1},
        {1536, 1356, pro::ScaleFill, 2},
        // The design's own aspect ratio needs no correction.
        {384, 678, pro::ScaleFit, 0.5f},
        {384, 678, pro::ScaleFill, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " mode " << c.mode);
        useScreen(c.w, c.h);
        mNode->setScale(1);
        ScaledLayer::adjustNodeScale(mNode.get(), c.mode);
        engine::Vec2 s = onScreen(mNode.get());
        EXPECT_FLOAT_EQ(s.x, c.uniform);
        EXPECT_FLOAT_EQ(s.y, c.uniform);
    }
}

TEST_F(ScaledLayerTest, KeepsTheNodesOwnScaleAndAspect) {
    useScreen(1080, 2340);
    mNode->setScale(2, 0.5f);
    ScaledLayer::adjustNodeScale(mNode.get(), pro::ScaleFit);
    engine::Vec2 s = onScreen(mNode.get());
    EXPECT_FLOAT_EQ(s.x, 2 * 1.40625f);
    EXPECT_FLOAT_EQ(s.y, 0.5f * 1.40625f);
}

TEST_F(ScaledLayerTest, LeavesNodesAloneWhenNothingIsToBeCorrected) {
    struct Case {
        float w, h;
        int mode;
    };
    const Case cases[] = {
        {768, 1356, pro::ScaleFit},    // design aspect ratio
        {1536, 2712, pro::ScaleFill},  // same ratio, larger
        {1080, 2340, pro::ScaleNone},
        {1080, 2340, 7},  // not a mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " mode " << c.mode);
        useScreen(c.w, c.h);
        mNode->setScale(1.5f, 0.75f);
        ScaledLayer::adjustNodeScale(mNode.get(), static_cast<pro::ScaleMode>(c.mode));
        EXPECT_FLOAT_EQ(mNode->getScaleX(), 1.5f);
        EXPECT_FLOAT_EQ(mNode->getScaleY(), 0.75f);
    }
    ScaledLayer::adjustNodeScale(nullptr, pro::ScaleFit);
}

TEST_F(ScaledLayerTest, AScreenWithoutAreaIsNotMeasured) {
    useScreen(0, 0);
    EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, 0);
    mNode->setScale(1);
    ScaledLayer::adjustNodeScale(mNode.get(), pro::ScaleFit);
    EXPECT_FLOAT_EQ(mNode->getScaleX(), 1);
    EXPECT_FLOAT_EQ(mNode->getScaleY(), 1);

    // The first real screen is measured, even by a correction that comes before any scene.
    engine::Director::getInstance()->setFrameSize(engine::Size(1080, 2340));
    ScaledLayer::adjustNodeScale(mNode.get(), pro::ScaleFit);
    EXPECT_FLOAT_EQ(onScreen(mNode.get()).y, 1.40625f);
}

}  // namespace
