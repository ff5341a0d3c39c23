// The play scene drawn by the desktop renderer into a real window (run under Xvfb), with the
// built assets: a level being played, the pause dialog, the extra-moves offer, a win and a
// loss. Each picture is written to the test output folder for review and measured here.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "engine/backends/gl/GLHeaders.h"
#include "engine/backends/gl/GLRenderer.h"
#include "engine/backends/gl/PngWriter.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "game/board/Board.h"
#include "game/dialogs/GameMove5Dialog.h"
#include "game/dialogs/ScaledLayer.h"
#include "game/hud/TargetBar.h"
#include "game/level/Level.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameData.h"
#include "game/shell/GamePlayScene.h"
#include "game/shell/GameState.h"
#include "game/shell/PlayHarness.h"

namespace {

// Plays small made-up levels through PlayHarness and judges the frames by their brightness,
// without stored reference pictures. The window is shared by the suite, while the renderer, the
// director's setup and the game data are made afresh for each test. A test describes its level
// with pairLevel, hands it to start, moves game time on with frames, and reads back what was last
// drawn with take. The resulting Shot turns design rectangles into luminances, and the tests
// compare those before and after a tap or a dialog.
constexpr int kWidth = 480;
constexpr int kHeight = 854;

// A frame read back from the window, looked up in design points.
struct Shot {
    // Four bytes per pixel, top row first, so the lookup has to turn design y, which grows
    // upwards, the other way round.
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    // Relative luminance (0 to 1) of the pixel at a design point.
    double luminance(float x, float y) const {
        // The clamp matters at the right and bottom edges: in a 480 pixel wide frame x = 768 gives
        // column 480, one past the last, and becomes 479. Points with negative coordinates, or y
        // above 1356, are not caught.
        const int px = std::min(width - 1, static_cast<int>(x * width / 768.0f));
        const int py = std::min(height - 1, static_cast<int>((1356.0f - y) * height / 1356.0f));
        const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
        // Undoes the sRGB curve, so that means and ratios are of light and not of byte values:
        // byte 128 becomes about 0.216, not 0.5.
        auto lin = [](uint8_t v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
    }
    // Luminances over a design rectangle, one sample per pixel.
    std::vector<double> samples(float x0, float y0, float x1, float y1) const {
        std::vector<double> out;
        // The step comes from the width alone and serves both directions: 768 / 480 = 1.6 design
        // points, while a row of an 854 pixel high frame is about 1.59, so rows are matched
        // closely but not exactly.
        const float step = 768.0f / width;
        for (float y = y0; y < y1; y += step) {
            for (float x = x0; x < x1; x += step) {
                out.push_back(luminance(x, y));
            }
        }
        return out;
    }
    double mean(float x0, float y0, float x1, float y1) const {
        const std::vector<double> s = samples(x0, y0, x1, y1);
        double sum = 0;
        for (double v : s) {
            sum += v;
        }
        return s.empty() ? 0 : sum / static_cast<double>(s.size());
    }
    // Mean difference of the two pictures over a design rectangle, 0 to 1.
    double difference(const Shot& other, float x0, float y0, float x1, float y1) const {
        // Samples are paired by index, which means the same point only when both shots have the
        // same width, as the step depends on it.
        const std::vector<double> a = samples(x0, y0, x1, y1);
        const std::vector<double> b = other.samples(x0, y0, x1, y1);
        double sum = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            sum += std::fabs(a[i] - b[i]);
        }
        return a.empty() ? 0 : sum / static_cast<double>(a.size());
    }
};

// The contrast of the lightest against the darkest tenth of a design rectangle: text on its
// background.
double contrast(const Shot& shot, float x0, float y0, float x1, float y1) {
    // Takes the samples 5% in from either end, the middle of the darkest and lightest tenths, so a
    // few stray pixels do not decide. Of 840 sorted samples these are numbers 42 and 797. The
    // result runs from 1 for a flat area to 21 for black and white. The rectangle must yield at
    // least one sample.
    std::vector<double> s = shot.samples(x0, y0, x1, y1);
    std::sort(s.begin(), s.end());
    const double dark = s[s.size() / 20];
    const double light = s[s.size() - 1 - s.size() / 20];
    return (light + 0.05) / (dark + 0.05);
}

// Writes 10 rows of 9 numbers whatever the size of the input: cells the input lacks become 0 and
// anything beyond is dropped. An empty input therefore gives a grid of zeros.
std::string gridJson(const std::vector<std::vector<int>>& rows) {
    std::string out = "[";
    for (int r = 0; r < 10; ++r) {
        out += r ? ",[" : "[";
        for (int c = 0; c < 9; ++c) {
            // The row count is tested first, so rows[r] is not touched for a missing row.
            const int v = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size())
                              ? rows[r][c]
                              : 0;
            out += (c ? "," : "") + std::to_string(v);
        }
        out += "]";
    }
    return out + "]";
}

// 7 x 7 with no group but a pair at (0, 3) and (1, 3); `goalCount` pieces of the pair's
// colour to collect (2: the tap wins) and `moves` moves.
std::string pairLevel(int moves, int goalCount) {
    std::vector<std::vector<int>> candies(7, std::vector<int>(7));
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            // Neighbours in a row differ by 1 and in a column by 2, modulo 6, so no two touching
            // cells match. Row 0 reads 1 2 3 4 5 6 1 and row 1 reads 3 4 5 6 1 2 3.
            candies[r][c] = (2 * r + c) % 6 + 1;
        }
    }
    // Turns the 4 at (0, 3) into the 6 below it. The other neighbours of the two cells are 3, 5,
    // 5, 1 and 2, so the group stays a pair.
    candies[0][3] = candies[1][3];
    return "{\"Height\":7,\"Width\":7,\"movecount\":" + std::to_string(moves) +
           ",\"color\":63,\"cells\":" + gridJson({}) + ",\"candies\":" + gridJson(candies) +
           ",\"scores\":[50,100,150],\"targets\":[{\"target\":" + std::to_string(candies[1][3]) +
           ",\"count\":" + std::to_string(goalCount) +
           "},{\"target\":0,\"count\":0},{\"target\":0,\"count\":0},{\"target\":0,\"count\":0}]}";
}

class PlayScreens : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        ASSERT_TRUE(engine::SdlWindow::isDisplayAvailable(&why))
            << why << ": these tests draw into a real window; run them under xvfb-run";
        sWindow = new engine::SdlWindow();
        ASSERT_TRUE(
            sWindow->init("play screens", kWidth, kHeight, engine::GLContextAttrs(), false, &why))
            << why;
    }

    void SetUp() override {
        // The window is still null when the suite's setup stopped for want of a display.
        ASSERT_NE(sWindow, nullptr);
        engine::setLogSink([](const std::string&) {});
        engine::Director::reset();
        mRenderer = std::make_unique<engine::GLRenderer>();
        ASSERT_TRUE(mRenderer->init());
        int pw = 0;
        int ph = 0;
        sWindow->getDrawableSize(&pw, &ph);
        // The renderer gets the drawable's size in pixels, whereas the director below gets the
        // window's nominal size; the two need not be equal on every display.
        mRenderer->setSurfaceSize(pw, ph);
        auto* director = engine::Director::getInstance();
        director->setFrameSize(
            engine::Size(static_cast<float>(kWidth), static_cast<float>(kHeight)));
        // Exact fit stretches the design area over the whole frame, which is what Shot::luminance
        // assumes when it scales x and y separately.
        director->setDesignResolutionSize(768, 1356, engine::ResolutionPolicy::EXACT_FIT);
        director->setRenderer(mRenderer.get());
        mRenderer->setDesignSize(director->getDesignResolutionSize());
        // A static that outlives the test, so it is cleared here and again in TearDown.
        pro::ScaledLayer::_rateYX = 0;

        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(JM_ASSET_DIR);
        files.setSearchPaths({"", "effect", "dialog"});
        auto& frames = engine::SpriteFrameCache::getInstance();
        std::ifstream list(std::string(JM_SOURCE_DIR) + "/tools/assetgen/manifest/sheets.txt");
        std::string line;
        // Blank lines and lines starting with # are skipped. A list that cannot be opened loads no
        // sheets and raises no error here.
        while (std::getline(list, line)) {
            if (!line.empty() && line[0] != '#') {
                frames.addSpriteFramesWithFile(line);
            }
        }
        engine::UserDefault::getInstance()->reset();
        // Made anew only after the store has been emptied, so that no progress from an earlier
        // test can be picked up.
        GameData::destroyInstance();
        GameData::getInstance();
        Math::seed(5);
    }

    void TearDown() override {
        GameState::_isPaused = true;
        // Runs the loop half a second longer than kReleaseDelay while the scene and director still
        // exist, so delayed work can finish first. A delay of 1 second would mean 90 frames.
        for (int i = 0; i < static_cast<int>((CandySprite::kReleaseDelay + 0.5f) * 60); ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
        // The order counts: the scene was created from a bare pointer to the level, so the scene,
        // the director's state and the autorelease pool go before mLevel.
        mScene.reset();
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        mLevel.reset();
        SpawnManager::destroyInstance();
        engine::LayoutReader::purgeCache();
        engine::BMFontConfiguration::purgeCache();
        GameData::destroyInstance();
        engine::UserDefault::getInstance()->reset();
        pro::ScaledLayer::_rateYX = 0;
        mRenderer->shutdown();
        engine::setLogSink(nullptr);
    }

    // Leaves the level running and waiting for a tap, or returns null when no scene could be made,
    // which callers must check. The level stays in mLevel because the scene is given only a
    // pointer to it.
    PlayHarness* start(const std::string& levelJson) {
        rapidjson::Document doc;
        doc.Parse(levelJson.c_str());
        mLevel = std::make_unique<Level>();
        EXPECT_TRUE(mLevel->init(1, doc));
        mScene = engine::RefPtr<engine::Scene>(PlayHarness::createScene(mLevel.get()));
        if (!mScene) {
            return nullptr;
        }
        engine::Director::getInstance()->runWithScene(mScene.get());
        PlayHarness* play = PlayHarness::getInstance();
        play->playUntilWaiting(600);
        return play;
    }

    // Each step is 1/60 second of game time however long it really takes, so 60 frames are one
    // second. Window events are drained and thrown away, so real mouse or key input cannot disturb
    // a test.
    void frames(int n) {
        SDL_Event event;
        for (int i = 0; i < n; ++i) {
            while (SDL_PollEvent(&event)) {
            }
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }

    // Reads whatever was drawn last and does not advance the game. The file is written before the
    // caller measures anything, so a failed check still leaves its picture; using a name again
    // overwrites the earlier file.
    Shot take(const std::string& name) {
        glFinish();
        Shot shot;
        EXPECT_TRUE(mRenderer->readPixels(&shot.rgba, &shot.width, &shot.height));
        std::string error;
        EXPECT_TRUE(engine::PngWriter::write(std::string(JM_TEST_OUTPUT_DIR) + "/" + name,
                                             shot.rgba, shot.width, shot.height, &error))
            << error;
        return shot;
    }

    // Goes straight to the dispatcher, since frames discards whatever arrives through SDL.
    void pressBack() {
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        events->dispatchKeyPressed(engine::KeyCode::BACK);
        events->dispatchKeyReleased(engine::KeyCode::BACK);
    }

    static engine::SdlWindow* sWindow;
    std::unique_ptr<engine::GLRenderer> mRenderer;
    std::unique_ptr<Level> mLevel;
    engine::RefPtr<engine::Scene> mScene;
};

engine::SdlWindow* PlayScreens::sWindow = nullptr;

// Left of every dialog's panel, over the board.
constexpr float kSideX0 = 4;
constexpr float kSideX1 = 40;
constexpr float kSideY0 = 500;
constexpr float kSideY1 = 900;

TEST_F(PlayScreens, ALevelBeingPlayedKeepsItsPiecesInsideTheGrid) {
    // Collecting 99 pieces is out of reach for one tap of a pair, so the level stays in play
    // during the refill.
    PlayHarness* play = start(pairLevel(20, 99));
    ASSERT_NE(play, nullptr);
    frames(2);
    const Shot before = take("play.png");
    // The HUD caption over its pink plate reads well.
    EXPECT_GE(contrast(before, 40, 1302, 136, 1324), 3.0) << "the Moves caption";

    // Just after the tap new pieces fall in from above the grid. Each frame is drawn twice,
    // with the piece layer clipped and without: above the grid only the unclipped picture
    // may show them; inside the grid both are the same.
    Board* board = play->getBoard();
    auto* pieces = dynamic_cast<engine::ClippingRectangleNode*>(board->mCandyLayer);
    ASSERT_NE(pieces, nullptr);
    // Row -0.5 lies half a cell above the centre of row 0, which is the grid's upper edge. World
    // coordinates are the design points that Shot expects.
    const float gridTop = board->mCandyLayer->convertToWorldSpace(board->getCellPos(-0.5f, 3)).y;
    const float cellSide = board->mCellSize.width;
    ASSERT_TRUE(play->tap(1, 3));
    double hiddenAbove = 0;
    double changedInside = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        const Shot clipped = take("play-refill.png");
        pieces->setClippingEnabled(false);
        // Draws the same moment again without passing a time step; another frames(1) would move
        // the pieces and spoil the comparison.
        engine::Director::getInstance()->drawScene();
        const Shot unclipped = take("play-refill-unclipped.png");
        pieces->setClippingEnabled(true);
        // Keeps the largest difference over the 30 frames, as pieces may cross the strip in only a
        // few of them. The strip is one cell high, and the 2 points left out on either side of the
        // edge keep the clip line itself out of both measurements.
        hiddenAbove = std::max(
            hiddenAbove, clipped.difference(unclipped, 300, gridTop + 2, 468, gridTop + cellSide));
        changedInside =
            std::max(changedInside,
                     clipped.difference(unclipped, 300, gridTop - 3 * cellSide, 468, gridTop - 2));
    }
    EXPECT_GT(hiddenAbove, 0.01) << "no piece ever came in from above";
    EXPECT_LT(changedInside, 0.002) << "the clip cuts into the grid";
}

TEST_F(PlayScreens, BackShowsThePauseDialogOverTheDimmedPlay) {
    ASSERT_NE(start(pairLevel(20, 99)), nullptr);
    frames(2);
    const Shot playing = take("play-before-pause.png");
    pressBack();
    frames(30);
    const Shot paused = take("pause.png");
    // The strip beside the panel must lose more than half its light: a mean of 0.30 while playing
    // has to fall below 0.15.
    EXPECT_LT(paused.mean(kSideX0, kSideY0, kSideX1, kSideY1),
              0.5 * playing.mean(kSideX0, kSideY0, kSideX1, kSideY1));
    EXPECT_GT(paused.difference(playing, 200, 500, 568, 900), 0.05) << "no panel in the middle";
}

TEST_F(PlayScreens, OutOfMovesShowsTheOfferAndTheLossItsLoseDialog) {
    // With a single move and a goal of 99, the one tap uses up the moves without winning.
    PlayHarness* play = start(pairLevel(1, 99));
    ASSERT_NE(play, nullptr);
    play->setMovesOffer(PlayHarness::MovesOffer::Wait);
    frames(2);
    const Shot playing = take("play-before-offer.png");
    ASSERT_TRUE(play->tap(1, 3));
    // Waits at most 600 frames, ten seconds of game time, for the dialog to exist and its opening
    // actions to end. The null test comes first, and the assertion below catches a dialog that
    // never came.
    for (int i = 0; i < 600 && (GameMove5Dialog::_instance == nullptr ||
                                GameMove5Dialog::_instance->getNumberOfRunningActions() > 0);
         ++i) {
        frames(1);
    }
    ASSERT_NE(GameMove5Dialog::_instance, nullptr);
    frames(10);
    const Shot offer = take("offer.png");
    EXPECT_LT(offer.mean(kSideX0, kSideY0, kSideX1, kSideY1),
              0.5 * playing.mean(kSideX0, kSideY0, kSideX1, kSideY1));

    GameMove5Dialog::_instance->close();
    for (int i = 0; i < 600 && !play->isResultShown(); ++i) {
        frames(1);
    }
    ASSERT_EQ(play->getOutcome(), PlayHarness::Outcome::Lost);
    frames(60);
    const Shot lost = take("lose.png");
    EXPECT_LT(lost.mean(kSideX0, kSideY0, kSideX1, kSideY1),
              0.5 * playing.mean(kSideX0, kSideY0, kSideX1, kSideY1));
    // Both dialogs darken the side strip, so only the middle can show that one has replaced the
    // other.
    EXPECT_GT(lost.difference(offer, 200, 500, 568, 900), 0.03) << "the same dialog twice";
}

TEST_F(PlayScreens, AWinShowsTheWinDialogWithItsStars) {
    // The goal of 2 is exactly the pair, so one tap wins with moves to spare.
    PlayHarness* play = start(pairLevel(3, 2));
    ASSERT_NE(play, nullptr);
    frames(2);
    const Shot playing = take("play-before-win.png");
    ASSERT_TRUE(play->tap(1, 3));
    play->playUntilWaiting(6000);
    ASSERT_EQ(play->getOutcome(), PlayHarness::Outcome::Won);
    ASSERT_TRUE(play->isResultShown());
    frames(120);
    const Shot won = take("win.png");
    EXPECT_LT(won.mean(kSideX0, kSideY0, kSideX1, kSideY1),
              0.5 * playing.mean(kSideX0, kSideY0, kSideX1, kSideY1));
    EXPECT_GT(won.difference(playing, 200, 500, 568, 900), 0.05);
    EXPECT_GT(GameData::getInstance()->mGold, 50) << "the stars paid";
}

}  // namespace
