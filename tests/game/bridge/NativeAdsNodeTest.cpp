/*
 * Checks how NativeAdsNode turns the named placeholders of a panel into one layout text, which of
 * them it then removes, and which back-end call carries the text. The constructor does the
 * measuring and removing, so the panel's position, scale and the large-banner answer must be set
 * before it runs; showNative later sends the stored text. The remaining tests cover the choice of
 * native type by level and outcome, and the colour and size conversions behind the layout numbers.
 */
#include "game/bridge/NativeAdsNode.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RandomEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/PositionConvert.h"
#include "tests/game/bridge/RecordingBackend.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// Design 480 x 800 shown on a 960 x 1600 frame: one design point is two screen pixels.
class NativeAdsNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::EXACT_FIT);
        director->setFrameSize(Size(960, 1600));
        // The bridge owns the recorder; mBackend only borrows it, so that tests can set answers
        // and read calls.
        auto backend = std::make_unique<RecordingBackend>();
        mBackend = backend.get();
        GGBridge::setBackend(std::move(backend));
    }
    void TearDown() override {
        // This destroys the recorder, so mBackend dangles afterwards.
        GGBridge::setBackend(nullptr);
        mPanel.reset();
        engine::Director::reset();
    }

    // A placeholder whose box covers, in screen pixels, (x, y) to (x + w, y + h) from the
    // top-left, for a panel at the origin with scale 1.
    template <typename T>
    T* place(const char* name, T* node, float x, float y, float w, float h) {
        // The scene counts points upwards from the bottom, the arguments pixels downwards from the
        // top, so sizes are halved and y is flipped about the height of 800. With the anchor in
        // the middle, the position is the box's centre. The background (0, 200, 960, 700) becomes
        // 480 x 350 points centred at (240, 525), as 800 - (200 + 350) / 2 = 525.
        node->setName(name);
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setContentSize(Size(w / 2, h / 2));
        node->setPosition(Vec2((x + w / 2) / 2, 800 - (y + h / 2) / 2));
        mPanel->addChild(node);
        return node;
    }

    engine::ui::Text* label(const char* name, float x, float y, float w, float h,
                            engine::Color4B colour, float fontSize) {
        auto* text = engine::ui::Text::create("", "", fontSize);
        text->setTextColor(colour);
        place(name, text, x, y, w, h);
        return text;
    }

    // Every placeholder except those named in `skip`.
    void buildPanel(const std::vector<std::string>& skip = {}) {
        // Each call starts from a new panel and lets go of the one before, so a test can build
        // several in turn.
        mPanel = Node::create();
        auto wanted = [&](const char* name) {
            for (const std::string& s : skip) {
                if (s == name) {
                    return false;
                }
            }
            return true;
        };
        if (wanted("bg"))
            place("bg", Node::create(), 0, 200, 960, 700);
        if (wanted("imgicon"))
            place("imgicon", Node::create(), 20, 220, 100, 100);
        if (wanted("imgAdchoice"))
            place("imgAdchoice", Node::create(), 900, 210, 40, 40);
        if (wanted("imgmain"))
            place("imgmain", Node::create(), 20, 400, 920, 380);
        if (wanted("btnAction"))
            place("btnAction", Node::create(), 300, 800, 360, 80);
        if (wanted("lblTitle"))
            label("lblTitle", 40, 300, 400, 60, engine::Color4B(255, 255, 255, 255), 15);
        if (wanted("lblDesc"))
            label("lblDesc", 140, 330, 600, 40, engine::Color4B(0x12, 0x34, 0x56, 0x80), 10.9f);
        if (wanted("lblAction"))
            label("lblAction", 300, 800, 360, 80, engine::Color4B(0, 0, 0, 255), 12);
    }

    bool hasChild(const char* name) const { return mPanel->getChildByName(name) != nullptr; }

    RecordingBackend* mBackend = nullptr;
    engine::RefPtr<Node> mPanel;
};

// Seven records for eight placeholders: the button and lblAction share one, with colour and font
// size taken from the label. After the kind come x, y, width and height, then colour and font
// size, both 0 where there is no text. For lblDesc the colour 0x80123456 reads as -2146290602 in a
// signed int, and the font size 10.9 * 2 = 21.8 is cut to 21.
const char* const kFullLayout =
    "256,0,200,960,700,0,0,|"
    "0,20,220,100,100,0,0,|"
    "16,900,210,40,40,0,0,|"
    "4,20,400,920,380,0,0,|"
    "8,300,800,360,80,-16777216,24,|"
    "1,40,300,400,60,-1,30,|"
    "2,140,330,600,40,-2146290602,21,";

TEST_F(NativeAdsNodeTest, MeasuresEveryPlaceholderInScreenPixels) {
    buildPanel();
    NativeAdsNode ads(mPanel.get());
    EXPECT_EQ(ads.getLayoutText(), kFullLayout);
    EXPECT_EQ(ads.getPanel(), mPanel.get());
}

TEST_F(NativeAdsNodeTest, NativePanelRemovesThePicturesAndLabelsButKeepsBackgroundAndButton) {
    buildPanel();
    NativeAdsNode ads(mPanel.get());
    for (const char* gone :
         {"imgicon", "imgAdchoice", "imgmain", "lblTitle", "lblDesc", "lblAction"}) {
        EXPECT_FALSE(hasChild(gone)) << gone;
    }
    EXPECT_TRUE(hasChild("bg"));
    EXPECT_TRUE(hasChild("btnAction"));

    // Drops what the constructor asked, leaving only the calls of showNative.
    mBackend->calls.clear();
    ads.showNative();
    // The full text is still sent although six nodes are gone, because it was built before they
    // were removed.
    EXPECT_EQ(mBackend->shows(),
              std::vector<std::string>{std::string("showNativeAds(") + kFullLayout + ")"});
}

TEST_F(NativeAdsNodeTest, LargeBannerAlsoRemovesBackgroundAndButtonButStillSendsThem) {
    // Must be set before the constructor, which decides by this answer whether background and
    // button go as well; showNative then picks showBigBanner by it.
    mBackend->answers["isAdsBigBanner"] = true;
    buildPanel();
    NativeAdsNode ads(mPanel.get());
    EXPECT_FALSE(hasChild("bg"));
    EXPECT_FALSE(hasChild("btnAction"));
    EXPECT_EQ(mPanel->getChildrenCount(), 0u);
    EXPECT_EQ(ads.getLayoutText(), kFullLayout);

    mBackend->calls.clear();
    ads.showNative();
    EXPECT_EQ(mBackend->shows(),
              std::vector<std::string>{std::string("showBigBanner(") + kFullLayout + ")"});
}

TEST_F(NativeAdsNodeTest, AMissingPlaceholderLeavesTheTextEmptyAndThePanelAsItWas) {
    // One picture, the background and one label stand for the different sorts of placeholder. It
    // is all or nothing: with seven of the eight present, no text is built and no node is removed.
    for (const char* missing : {"imgAdchoice", "bg", "lblAction"}) {
        buildPanel({missing});
        const size_t children = mPanel->getChildrenCount();
        NativeAdsNode ads(mPanel.get());
        EXPECT_EQ(ads.getLayoutText(), "") << missing;
        EXPECT_EQ(mPanel->getChildrenCount(), children) << missing;
        mBackend->calls.clear();
        ads.showNative();
        // Checks `calls` rather than shows(), so with an empty text not even a query may reach the
        // back end.
        EXPECT_TRUE(mBackend->calls.empty()) << missing;
    }
    // A null panel is accepted and behaves like an incomplete one.
    NativeAdsNode none(nullptr);
    EXPECT_EQ(none.getLayoutText(), "");
    none.showNative();
    EXPECT_TRUE(mBackend->calls.empty());
}

TEST_F(NativeAdsNodeTest, ScaledPanelScalesBoxesAndFontSizes) {
    buildPanel();
    mPanel->setScale(0.5f);
    mPanel->setPosition(Vec2(240, 400));
    NativeAdsNode ads(mPanel.get());
    // The title: centre (120, 635) in the panel becomes (300, 717.5) in the world; its box
    // of 200 x 30 points shrinks to 100 x 15, so its top-left is (250, 725) in the world,
    // (250, 75) from the top: (500, 150) pixels, 200 x 30 pixels; font 15 * 0.5 * 2.
    const std::string text = ads.getLayoutText();
    EXPECT_NE(text.find("|1,500,150,200,30,-1,15,|"), std::string::npos) << text;
}

TEST_F(NativeAdsNodeTest, HideUsesThePanelKindOfTheJavaPart) {
    // hideNative is static and asks for the panel kind on each call, so changing the answer
    // between two calls changes which hide is sent.
    NativeAdsNode::hideNative();
    mBackend->answers["isAdsBigBanner"] = true;
    NativeAdsNode::hideNative();
    EXPECT_EQ(mBackend->shows(), (std::vector<std::string>{"hideNativeAds()", "hideBigBanner()"}));
}

// `bigBanner` chooses which of the two loaded flags counts; the other one is set to the opposite
// in the rows that prove this.
struct NativeTypeCase {
    int level;
    bool won;
    bool bigBanner;
    bool bigBannerLoaded;
    bool nativeLoaded;
    int expected;
};

TEST_F(NativeAdsNodeTest, NativeTypeByLevelOutcomeAndLoadedAdvertisement) {
    // A lost level gives 2, and so does a won one with nothing loaded. A won level with an
    // advertisement gives 1 up to level 4 and 3 from level 50; the levels between are random and
    // have their own test. The rows for 4 and 50 sit right on those borders.
    const NativeTypeCase cases[] = {
        {3, false, false, true, true, 2},
        {60, false, true, true, true, 2},
        {3, true, false, false, true, 1},
        {4, true, false, false, true, 1},
        {50, true, false, false, true, 3},
        {60, true, false, false, true, 3},
        {3, true, false, false, false, 2},
        {60, true, false, false, false, 2},
        {30, true, false, false, false, 2},
        // The large banner decides by its own availability, not the native one.
        {3, true, true, true, false, 1},
        {60, true, true, false, true, 2},
        {60, true, true, true, false, 3},
    };
    for (const NativeTypeCase& c : cases) {
        // All three answers are written for every row, since the recorder keeps those of the row
        // before.
        mBackend->answers["isAdsBigBanner"] = c.bigBanner;
        mBackend->answers["hasBigBanner"] = c.bigBannerLoaded;
        mBackend->answers["hasNativeAds"] = c.nativeLoaded;
        EXPECT_EQ(NativeAdsNode::useNativeType(c.level, c.won), c.expected)
            << "level " << c.level << (c.won ? " won" : " lost");
    }
}

TEST_F(NativeAdsNodeTest, MiddleLevelsDrawOnceFromTheRandomEngine) {
    mBackend->answers["hasNativeAds"] = true;
    for (int level : {5, 30, 49}) {
        for (uint64_t seed : {1u, 2u, 3u, 4u}) {
            // An engine with the same seed foretells the draw, so the test needs no fixed random
            // numbers.
            engine::RandomEngine reference(seed);
            const int draw = reference.randomInt(0, 5000);
            const int following = reference.randomInt(0, 5000);
            engine::RandomEngine::getInstance().seed(seed);
            EXPECT_EQ(NativeAdsNode::useNativeType(level, true), draw % 2 == 1 ? 2 : 1);
            // The next number shows how far the shared engine has moved. Had useNativeType drawn
            // twice, this would be the third number of the sequence instead of the second.
            EXPECT_EQ(engine::RandomEngine::getInstance().randomInt(0, 5000), following)
                << "exactly one draw";
        }
    }
    // The draws of these seeds cover both answers, so both branches ran.
    int seen = 0;
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::RandomEngine::getInstance().seed(seed);
        // The answers 1 and 2 are separate bits, so `seen` reaches 3 only when both have occurred.
        seen |= NativeAdsNode::useNativeType(30, true);
    }
    EXPECT_EQ(seen, 3);
}

TEST(PositionConvertTest, Rgb2IntPacksAlphaRedGreenBlue) {
    // Alpha fills the top byte and so also the sign bit: from 0x80 upwards the result is negative,
    // and opaque white, 0xFFFFFFFF, is -1.
    EXPECT_EQ(PositionConvert::rgb2int(engine::Color4B(255, 255, 255, 255)), -1);
    EXPECT_EQ(PositionConvert::rgb2int(engine::Color4B(0, 0, 0, 0)), 0);
    EXPECT_EQ(PositionConvert::rgb2int(engine::Color4B(0x12, 0x34, 0x56, 0x78)), 0x78123456);
    EXPECT_EQ(PositionConvert::rgb2int(engine::Color4B(0, 0, 0, 0x80)), INT_MIN);
    EXPECT_EQ(PositionConvert::rgb2int(engine::Color4B(0xFF, 0, 0, 0x7F)), 0x7FFF0000);
}

TEST(PositionConvertTest, ConvertSizeUsesTheSmallerViewScaleAndTruncates) {
    engine::Director::reset();
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(400, 800, engine::ResolutionPolicy::EXACT_FIT);
    director->setFrameSize(Size(800, 1200));  // x 2, y 1.5
    // The smaller scale is 1.5, so 15 gives 22.5, cut to 22, and 14 gives exactly 21; a scale of 2
    // would give 30 and 28. Cutting goes towards zero: 0.99 becomes 0 and -4.5 becomes -4.
    EXPECT_EQ(PositionConvert::convertSize(15), 22);
    EXPECT_EQ(PositionConvert::convertSize(14), 21);
    EXPECT_EQ(PositionConvert::convertSize(0.66f), 0);
    EXPECT_EQ(PositionConvert::convertSize(-3), -4);
    engine::Director::reset();
}

}  // namespace
