// Every dialog drawn by the desktop renderer at the design resolution and on a tall phone
// screen. Each picture is written to the build folder for review; the test checks that the
// panel, the title and the buttons of each dialog lie on the screen and are really drawn:
// hiding one of them changes the pixels where it stands.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/gl/GLHeaders.h"
#include "engine/backends/gl/GLRenderer.h"
#include "engine/backends/gl/PngWriter.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/bridge/GGBridge.h"
#include "game/dialogs/DialogCatalogue.h"
#include "game/dialogs/Popup.h"
#include "game/dialogs/ScaledLayer.h"
#include "game/level/Level.h"
#include "game/shell/GameData.h"
#include "game/shell/SystemWallClock.h"

namespace {

// Renders each listed dialog into an off-screen framebuffer and proves that its named nodes are
// really visible by comparing pixels. A case is one screen size paired with one index into the
// exhibit list; the window and its GL context are shared by the cases, while framebuffer,
// renderer, level and log belong to one. The test reads a reference picture, then hides one node
// at a time, redraws without advancing time and counts the changed pixels inside that node's box.
// Boxes are measured in design units of 768 by 1356 with y upwards, and turned into pixel rows
// counted from the top before the comparison.
struct Screen {
    int width;
    int height;
};

// The nodes of each dialog (paths below the layout's root) that must be seen.
struct Exhibit {
    const char* name;
    std::vector<std::vector<const char*>> mustShow;
};

// Gives the dialogs a level with mixed progress: the targets ask for 20, 25 and 30, and 0, 4 and 8
// are left, so the first is finished and the other two are not.
void setUpLevel(Level* level) {
    level->mLevelNumber = 12;
    level->mTargetCount = 3;
    const int kinds[3] = {1, 2, 101};
    for (int i = 0; i < 3; ++i) {
        level->mTargets[i] = {kinds[i], 20 + 5 * i};
        level->mTargetsLeft[i] = {kinds[i], i == 0 ? 0 : 4 * i};
    }
    level->mStars = 3;
}

// The order matters: cases pick an entry by index, and the list is compared with the catalogue's
// names position by position. A path of several names goes down one child per name, so
// {"dlg_title", "lbl_level"} is the lbl_level inside dlg_title.
std::vector<Exhibit> exhibits() {
    using Path = std::vector<const char*>;
    return {
        {"OpenLevelDialog",
         {Path{"text_Level"}, Path{"btn_play"}, Path{"btn_close"}, Path{"targetsNode"}}},
        {"GameWinDialog",
         {Path{"dlg_title", "lbl_level"}, Path{"btn_play"}, Path{"btn_close"}, Path{"star3"}}},
        {"GameWinNativeAdDialog",
         {Path{"dlg_title", "lbl_level"}, Path{"btn_play"}, Path{"btn_close"}, Path{"nativeNode"}}},
        {"GameLoseDialog", {Path{"dlg_title", "lbl_level"}, Path{"btn_replay"}, Path{"btn_close"}}},
        {"GameMove5Dialog",
         {Path{"title"}, Path{"btn_coin"}, Path{"btn_coin", "text_coin"}, Path{"btn_close"},
          Path{"targetsNode"}}},
        {"GameSettingDialog",
         {Path{"title"}, Path{"Music_on"}, Path{"EfxSound_on"}, Path{"btn_close"}}},
        {"GamePauseDialog",
         {Path{"title"}, Path{"Music_on"}, Path{"btn_home"}, Path{"btn_replay"},
          Path{"btn_close"}}},
        {"RateDialog", {Path{"title"}, Path{"btnrate"}, Path{"btn_close"}}},
        {"MessageBoxDialog",
         {Path{"lbl_title"}, Path{"lbl_text"}, Path{"btn_buy"}, Path{"btn_close"}}},
        {"ShopDialog",
         {Path{"title"}, Path{"coinpack1", "btn_buy"}, Path{"coinpack2", "btn_buy"},
          Path{"coinpack1", "lbl_count"}, Path{"btn_close"}}},
        {"DailyRewardDialog",
         {Path{"title"}, Path{"item_image"}, Path{"btn_buy"}, Path{"btn_close"}}},
        {"BoosterBuyDialog",
         {Path{"title"}, Path{"img_boosterpic"}, Path{"rootNode", "btn_buy"},
          Path{"rootNode", "btn_buy", "txt_fee"}, Path{"btn_close"}}},
    };
}

struct PixelRect {
    int x0, y0, x1, y1;  // rows from the top, half-open
    // A rectangle turned inside out by clamping counts as empty; without the max, two negative
    // sides would multiply to a positive area.
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// All four corners are transformed, because under rotation or mirroring the node's own lower left
// corner need not be the lowest or leftmost point in the world.
engine::Rect worldBox(engine::Node* node) {
    const engine::Size s = node->getContentSize();
    const engine::Vec2 corners[4] = {
        node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
        node->convertToWorldSpace({0, s.height}), node->convertToWorldSpace({s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The smallest box around the node and everything drawn below it.
engine::Rect treeBox(engine::Node* node) {
    engine::Rect box = worldBox(node);
    // Tells whether the box holds anything yet. A node without size takes its first drawn child's
    // box as it is; a union with the empty box would stretch the result to the node's own
    // position.
    bool any = box.size.width > 0 && box.size.height > 0;
    for (engine::Node* child : node->getChildren()) {
        // A hidden child drops out with its whole subtree. The visibility of the starting node
        // itself is not looked at here; the test checks that separately.
        if (!child->isVisible()) {
            continue;
        }
        const engine::Rect c = treeBox(child);
        if (c.size.width <= 0 || c.size.height <= 0) {
            continue;
        }
        box = any ? box.unionWithRect(c) : c;
        any = true;
    }
    return any ? box : engine::Rect();
}

class DialogGallery : public ::testing::TestWithParam<std::tuple<Screen, int>> {
protected:
    // On a missing display or a failed init the window stays null, and the first assertion in
    // SetUp then reports it for each case.
    static void SetUpTestSuite() {
        std::string why;
        if (!engine::SdlWindow::isDisplayAvailable(&why)) {
            return;
        }
        sWindow = new engine::SdlWindow();
        std::string error;
        if (!sWindow->init("dialog gallery", 64, 64, engine::GLContextAttrs(), true, &error)) {
            delete sWindow;
            sWindow = nullptr;
        }
    }
    static void TearDownTestSuite() {
        if (sWindow != nullptr) {
            sWindow->shutdown();
            delete sWindow;
            sWindow = nullptr;
        }
    }

    void SetUp() override {
        ASSERT_NE(sWindow, nullptr) << "these pictures are drawn in a real GL context; run the "
                                       "test under xvfb-run";
        mScreen = std::get<0>(GetParam());
        // The sink captures this fixture, so TearDown must remove it before the object is
        // destroyed.
        engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
        // Off screen, so that a screen taller than the display is drawn whole.
        glGenTextures(1, &mColour);
        glBindTexture(GL_TEXTURE_2D, mColour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mScreen.width, mScreen.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, which this single-level texture does not
        // have.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColour, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

        engine::Director::reset();
        engine::LayoutReader::purgeCache();
        ASSERT_TRUE(mRenderer.init());
        mRenderer.setSurfaceSize(mScreen.width, mScreen.height);
        auto* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(mScreen.width, mScreen.height));
        // EXACT_FIT stretches the design area over the whole frame, with separate factors for
        // width and height. The conversion in toPixels relies on this.
        director->setDesignResolutionSize(768, 1356, engine::ResolutionPolicy::EXACT_FIT);
        mRenderer.setDesignSize(director->getDesignResolutionSize());
        director->setRenderer(&mRenderer);
        // A static that outlives the case; it is cleared here and in TearDown so that one screen's
        // shape does not leak into the next.
        pro::ScaledLayer::_rateYX = 0;

        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(JM_ASSET_DIR);
        files.setSearchPaths({"", "effect", "dialog"});
        auto& cache = engine::SpriteFrameCache::getInstance();
        // The frame cache outlives a case, so one known frame serves as the sign that the sheets
        // are already loaded. The manifest names one sheet per line; blank lines and those
        // starting with # are skipped.
        if (cache.getSpriteFrameByName("images/plist/ui/ui_dialog_panel.png") == nullptr) {
            std::ifstream list(std::string(JM_SOURCE_DIR) + "/tools/assetgen/manifest/sheets.txt");
            std::string line;
            while (std::getline(list, line)) {
                if (!line.empty() && line[0] != '#') {
                    cache.addSpriteFramesWithFile(line);
                }
            }
        }
        // Stored settings are wiped before the new GameData is initialised from them, so no case
        // sees values left by an earlier one.
        engine::UserDefault::getInstance()->reset();
        GameData::destroyInstance();
        auto* data = new GameData();
        ASSERT_TRUE(data->init(engine::UserDefault::getInstance(), &mClock));
        setUpLevel(&mLevel);
    }

    void TearDown() override {
        // The scene and pooled objects are let go while the renderer is still up; the framebuffer
        // and its texture go after the renderer has shut down.
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        mRenderer.shutdown();
        GameData::destroyInstance();
        pro::ScaledLayer::_rateYX = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &mFramebuffer);
        glDeleteTextures(1, &mColour);
        engine::setLogSink(nullptr);
    }

    // Steps the game by a fixed time, independent of the real clock: 90 frames at the default step
    // are 1.5 seconds. A dt of 0 redraws without moving any animation on. The glFinish waits until
    // the drawing is complete.
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance()->mainLoop(dt);
        }
        glFinish();
    }

    std::vector<uint8_t> read() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(mRenderer.readPixels(&rgba, &w, &h));
        return rgba;
    }

    // Flips y, so the box's top edge gives the first row, and rounds outwards to include partly
    // covered pixels. On 1080x2340 a box from (100, 100) to (200, 200) becomes columns 140 to 282
    // and rows 1994 to 2168, the ends excluded. Clamping keeps the later indexing inside the
    // picture.
    PixelRect toPixels(const engine::Rect& r) const {
        const float sx = mScreen.width / 768.0f;
        const float sy = mScreen.height / 1356.0f;
        PixelRect p{static_cast<int>(r.getMinX() * sx), static_cast<int>((1356 - r.getMaxY()) * sy),
                    static_cast<int>(r.getMaxX() * sx + 0.999f),
                    static_cast<int>((1356 - r.getMinY()) * sy + 0.999f)};
        p.x0 = std::max(p.x0, 0);
        p.y0 = std::max(p.y0, 0);
        p.x1 = std::min(p.x1, mScreen.width);
        p.y1 = std::min(p.y1, mScreen.height);
        return p;
    }

    // Both pictures must be RGBA with mScreen.width pixels per row, top row first: at width 768,
    // pixel (2, 1) starts at byte 3080. A pixel counts when its largest red, green or blue
    // difference is at least 25; alpha is ignored.
    int changedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                      const PixelRect& r) const {
        int changed = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * mScreen.width + x) * 4;
                int d = 0;
                for (int c = 0; c < 3; ++c) {
                    d = std::max(d, std::abs(int(a[i + c]) - int(b[i + c])));
                }
                changed += d > 24 ? 1 : 0;
            }
        }
        return changed;
    }

    // The mkdir results are ignored because the folders usually exist from an earlier case. Each
    // call makes one level, so the parent of JM_GALLERY_OUT_DIR must already be there.
    std::string outputPath(const std::string& name) const {
        const std::string dir = std::string(JM_GALLERY_OUT_DIR);
        ::mkdir(dir.c_str(), 0755);
        const std::string sub =
            dir + "/" + std::to_string(mScreen.width) + "x" + std::to_string(mScreen.height);
        ::mkdir(sub.c_str(), 0755);
        return sub + "/" + name + ".png";
    }

    static engine::SdlWindow* sWindow;
    Screen mScreen{};
    engine::GLRenderer mRenderer;
    GLuint mFramebuffer = 0;
    GLuint mColour = 0;
    SystemWallClock mClock;
    Level mLevel;
    // Lines logged since the start of SetUp; the test searches them at its end.
    std::vector<std::string> mLog;
};

engine::SdlWindow* DialogGallery::sWindow = nullptr;

// Ties the list to the catalogue: a dialog added, removed or reordered there fails here until the
// exhibits follow. It needs no window, as it does not use the fixture.
TEST(DialogGalleryList, ShowsEveryDialogOfTheCatalogue) {
    std::vector<std::string> shown;
    for (const Exhibit& e : exhibits()) {
        shown.push_back(e.name);
    }
    EXPECT_EQ(shown, dialogcatalogue::names());
}

TEST_P(DialogGallery, DrawsTheDialogWholeWithItsTitleAndButtons) {
    const Exhibit exhibit = exhibits()[std::get<1>(GetParam())];
    engine::Scene* scene = engine::Scene::create();
    // A lively backdrop, so the dimming and the panel's edges show.
    for (int i = 0; i < 6; ++i) {
        // Six bands of 226 fill the design height of 1356 exactly. Red rises from 60 to 210 while
        // blue falls from 220 to 95, so neighbouring bands differ.
        auto* band =
            engine::LayerColor::create(engine::Color4B(static_cast<uint8_t>(60 + 30 * i), 150,
                                                       static_cast<uint8_t>(220 - 25 * i), 255),
                                       768, 226);
        band->setPosition(0, 226 * i);
        scene->addChild(band);
    }
    engine::Director::getInstance()->runWithScene(scene);
    frames(1);
    Popup* dialog = dialogcatalogue::make(exhibit.name, &mLevel);
    ASSERT_NE(dialog, nullptr) << exhibit.name;
    dialog->show(scene, 12);
    frames(90);  // slid in, stars revealed

    // This one picture is the reference for all the nodes below, so everything that is hidden
    // later must be shown again before the next comparison.
    const std::vector<uint8_t> shown = read();
    std::string error;
    EXPECT_TRUE(engine::PngWriter::write(outputPath(exhibit.name), shown, mScreen.width,
                                         mScreen.height, &error))
        << error;

    // The exhibit paths start at the dialog's last child, which is taken as the root of its
    // layout.
    engine::Node* root = dialog->getChildren().back();
    const engine::Rect screen(0, 0, 768, 1356);
    std::vector<std::vector<const char*>> checked = exhibit.mustShow;
    checked.push_back({"panel"});
    for (const std::vector<const char*>& path : checked) {
        engine::Node* node = root;
        std::string name;
        for (const char* part : path) {
            // A missing part leaves node null for the rest of the path, so the loop still builds
            // the full name, such as "rootNode/btn_buy/txt_fee", for the failure message.
            node = node != nullptr ? node->getChildByName(part) : nullptr;
            name += std::string(name.empty() ? "" : "/") + part;
        }
        ASSERT_NE(node, nullptr) << exhibit.name << ": " << name;
        EXPECT_TRUE(node->isVisibleInTree()) << exhibit.name << ": " << name;
        const engine::Rect box = treeBox(node);
        ASSERT_GT(box.size.width, 0) << exhibit.name << ": " << name;
        // Half a design unit of slack on each side absorbs float rounding in the transformed
        // corners.
        EXPECT_TRUE(box.getMinX() >= -0.5f && box.getMaxX() <= 768.5f && box.getMinY() >= -0.5f &&
                    box.getMaxY() <= 1356.5f)
            << exhibit.name << ": " << name << " is cut off at (" << box.getMinX() << ", "
            << box.getMinY() << ") - (" << box.getMaxX() << ", " << box.getMaxY() << ")";
        (void)screen;

        node->setVisible(false);
        // With a time step of 0, running animations stand still, so the difference to the
        // reference comes from the hidden node and not from movement.
        frames(1, 0);
        const std::vector<uint8_t> hidden = read();
        node->setVisible(true);
        const PixelRect where = toPixels(box);
        const int changed = changedPixels(shown, hidden, where);
        // Text covers a part of its box; pictures nearly all of it.
        EXPECT_GE(changed, std::max(40, where.area() / 50))
            << exhibit.name << ": " << name << " is not drawn (" << changed << " of "
            << where.area() << " pixels change when it is hidden)";
    }
    // A complaint in the log fails the case even when all the checked nodes were drawn.
    for (const std::string& line : mLog) {
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    }
}

// Two screens times twelve exhibits make 24 cases. The range follows the size of the list, so a
// new exhibit is run on both screens without a change here.
INSTANTIATE_TEST_SUITE_P(
    Screens, DialogGallery,
    ::testing::Combine(::testing::Values(Screen{768, 1356}, Screen{1080, 2340}),
                       ::testing::Range(0, static_cast<int>(exhibits().size()))),
    [](const ::testing::TestParamInfo<std::tuple<Screen, int>>& info) {
        const Screen s = std::get<0>(info.param);
        // Test names must be unique and free of punctuation, so dialog and size are joined by an
        // underscore, as in ShopDialog_1080x2340.
        return std::string(exhibits()[std::get<1>(info.param)].name) + "_" +
               std::to_string(s.width) + "x" + std::to_string(s.height);
    });

}  // namespace
