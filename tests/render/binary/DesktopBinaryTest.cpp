// Runs the built jellomere binary the way a player or a designer would, and looks at what
// it shows: the demo scene is the known scene, its layout is in DemoLayout.h.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/common/demo/DemoLayout.h"
#include "engine/base/Color.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/Image.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMechanics.h"

namespace {

using ::testing::HasSubstr;

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

RunResult run(const std::string& arguments, const std::string& environment = "") {
    const std::string command =
        environment + " '" + std::string(JM_DESKTOP_BINARY) + "' " + arguments + " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return r;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        r.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string outputPath(const std::string& name) {
    return std::string(JM_TEST_OUTPUT_DIR) + "/" + name;
}

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// The screenshot, looked up in design points.
class Picture {
public:
    bool load(const std::string& path, std::string* error) {
        const std::vector<uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(path);
        return !bytes.empty() && mImage.initWithData(bytes.data(), bytes.size(), error);
    }
    int width() const { return mImage.getWidth(); }
    int height() const { return mImage.getHeight(); }
    engine::Color3B at(float designX, float designY) const {
        const int x = static_cast<int>(designX * width() / 768.0f);
        const int y = static_cast<int>((1356.0f - designY) * height() / 1356.0f);
        const uint8_t* p = &mImage.getPixels()[(static_cast<size_t>(y) * width() + x) * 4];
        return engine::Color3B(p[0], p[1], p[2]);
    }
    // Pixels in a design rectangle that are nearly white.
    int brightPixels(const engine::Rect& r) const {
        int count = 0;
        for (float y = r.getMinY(); y < r.getMaxY(); y += 1.5f) {
            for (float x = r.getMinX(); x < r.getMaxX(); x += 1.5f) {
                const engine::Color3B c = at(x, y);
                count += c.r > 200 && c.g > 200 && c.b > 200;
            }
        }
        return count;
    }

private:
    engine::Image mImage;
};

::testing::AssertionResult looksLike(engine::Color3B actual, engine::Color3B expected,
                                     const char* what) {
    auto off = [](int a, int b) { return std::abs(a - b) > 3; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << what << ": got (" << int(actual.r) << ", " << int(actual.g) << ", "
               << int(actual.b) << "), expected (" << int(expected.r) << ", " << int(expected.g)
               << ", " << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

class DesktopBinary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(haveDisplay()) << "these tests open a window; run them under xvfb-run";
    }
};

TEST_F(DesktopBinary, ScreenshotOfTheKnownSceneShowsEveryKindOfDrawing) {
    const std::string path = outputPath("demo.png");
    std::remove(path.c_str());
    const RunResult r = run("--demo --screenshot '" + path + "' --frames 3 --seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, HasSubstr("wrote " + path + " (480 x 854, frame 3)"));
    Picture pic;
    std::string error;
    ASSERT_TRUE(pic.load(path, &error)) << error;
    ASSERT_EQ(pic.width(), 480);
    ASSERT_EQ(pic.height(), 854);

    using namespace demo;
    EXPECT_TRUE(looksLike(pic.at(20, 700), kBackground, "background"));
    const engine::Vec2 layerCentre(kColorLayer.getMidX(), kColorLayer.getMidY());
    EXPECT_TRUE(looksLike(pic.at(layerCentre.x, layerCentre.y), kColorLayerColor, "colour layer"));
    EXPECT_TRUE(looksLike(pic.at(kColorLayer.getMaxX() + 4, layerCentre.y), kBackground,
                          "right of the colour layer"));
    EXPECT_TRUE(looksLike(pic.at(kBigPieceCentre.x, kBigPieceCentre.y), kGreen, "sheet sprite"));
    // Its darker rim: the frame was cut from the sheet, not filled.
    const float rim = kBigPieceCentre.x - (kPieceSize / 2.0f - 1) * kBigPieceScale;
    EXPECT_TRUE(looksLike(pic.at(rim, kBigPieceCentre.y), engine::Color3B(20, 100, 40),
                          "sheet sprite rim"));
    EXPECT_TRUE(looksLike(pic.at(kShaderPieceCentre.x, kShaderPieceCentre.y), kShaderPieceColor,
                          "custom shader"));
    EXPECT_TRUE(looksLike(pic.at(kBrokenShaderPieceCentre.x, kBrokenShaderPieceCentre.y), kBlue,
                          "broken shader falls back"));
    EXPECT_THAT(r.output, HasSubstr("demo-broken"));

    // TrueType text: white glyph pixels on the title line, none just below it.
    EXPECT_GT(pic.brightPixels(engine::Rect(kTitleCentre.x - 300, kTitleCentre.y - 25, 600, 50)),
              400);
    EXPECT_EQ(pic.brightPixels(engine::Rect(kTitleCentre.x - 300, kTitleCentre.y - 60, 600, 20)),
              0);
    // Bitmap-font counter "0": the dots of its sides are lit, its middle is not.
    for (int row = 0; row < 7; ++row) {
        const engine::Color3B left = pic.at(counterDot(0, row).x, counterDot(0, row).y);
        const engine::Color3B right = pic.at(counterDot(4, row).x, counterDot(4, row).y);
        // Filtering softens the glyph edges a little, so "lit" is "nearly white".
        EXPECT_TRUE(left.r > 200 && left.g > 200 && left.b > 200) << "left side, row " << row;
        EXPECT_TRUE(right.r > 200 && right.g > 200 && right.b > 200) << "right side, row " << row;
    }
    EXPECT_TRUE(
        looksLike(pic.at(counterDot(2, 3).x, counterDot(2, 3).y), kBackground, "counter middle"));

    // Every board cell shows a green or a blue piece.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const engine::Vec2 c = cellCentre(column, row);
            const engine::Color3B px = pic.at(c.x, c.y);
            EXPECT_TRUE(looksLike(px, kGreen, "cell") || looksLike(px, kBlue, "cell"))
                << "cell " << column << "," << row;
        }
    }

    // Loading bar at 50 % from the left.
    const float barLeft = kBarCentre.x - kBarWidth / 2;
    EXPECT_TRUE(looksLike(pic.at(barLeft + kBarWidth * 0.25f, kBarCentre.y), kYellow, "bar fill"));
    EXPECT_TRUE(
        looksLike(pic.at(barLeft + kBarWidth * 0.75f, kBarCentre.y), kBackground, "bar empty"));

    // Scroll views: content clipped to the outer view, and the inner view clipped by both.
    const engine::Rect inner(kOuterView.origin.x + kInnerViewOrigin.x,
                             kOuterView.origin.y + kInnerViewOrigin.y, kInnerViewSize.width,
                             kInnerViewSize.height);
    EXPECT_TRUE(looksLike(pic.at(kOuterView.origin.x + 40, kOuterView.getMidY()), kMagenta,
                          "outer content"));
    EXPECT_TRUE(looksLike(pic.at(kOuterView.getMidX(), kOuterView.getMaxY() + 6), kBackground,
                          "outer content above the view is clipped"));
    EXPECT_TRUE(looksLike(pic.at(kOuterView.getMidX(), kOuterView.getMinY() - 6), kBackground,
                          "outer content below the view is clipped"));
    EXPECT_TRUE(looksLike(pic.at(inner.getMinX() + 30, inner.getMidY()), kCyan, "inner content"));
    EXPECT_TRUE(looksLike(pic.at(kOuterView.getMaxX() + 6, inner.getMidY()), kBackground,
                          "inner view outside the outer view is clipped"));
}

TEST_F(DesktopBinary, SameSeedSamePicture) {
    const std::string a = outputPath("seed-a.png");
    const std::string b = outputPath("seed-b.png");
    ASSERT_EQ(run("--demo --screenshot '" + a + "' --seed 9").exitCode, 0);
    ASSERT_EQ(run("--demo --screenshot '" + b + "' --seed 9").exitCode, 0);
    const auto& files = engine::FileUtils::getInstance();
    EXPECT_EQ(files.getDataFromFile(a), files.getDataFromFile(b));
}

TEST_F(DesktopBinary, BadArgumentsAreReportedAndTheRunGoesOn) {
    const std::string path = outputPath("bad-args.png");
    std::remove(path.c_str());
    const RunResult r =
        run("--colour red --frames many --assets /no/such/folder --screenshot '" + path + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, HasSubstr("argument 1 '--colour': unknown option"));
    EXPECT_THAT(r.output, HasSubstr("argument 3 '--frames': 'many' is not a frame count"));
    EXPECT_THAT(r.output, HasSubstr("--assets: '/no/such/folder' is not a folder"));
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(path));
}

TEST_F(DesktopBinary, UnwritableScreenshotIsAFailureNamingTheFile) {
    const RunResult r = run("--screenshot /proc/jm-shot.png");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.output, HasSubstr("--screenshot: /proc/jm-shot.png: cannot write"));
}

TEST(DesktopBinaryWithoutWindow, HelpListsTheOptions) {
    const RunResult r = run("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(r.output, HasSubstr("Usage: jellomere"));
    EXPECT_THAT(r.output, HasSubstr("--screenshot FILE"));
}

// Where the game says level `number`'s cells are, from its start-up line.
struct BoardGeometry {
    int columns = 0, rows = 0;
    engine::Vec2 first, step;
    engine::Vec2 centre(int column, int row) const {
        return {first.x + column * step.x, first.y + row * step.y};
    }
};

bool findBoard(const std::string& output, int number, BoardGeometry* board) {
    const std::string key = "level " + std::to_string(number) + ": ";
    const size_t at = output.find(key);
    if (at == std::string::npos) {
        return false;
    }
    int moves = 0;
    return std::sscanf(output.c_str() + at + key.size(),
                       "%d x %d cells, %d moves; cell (0, 0) at (%f, %f), steps of (%f, %f)",
                       &board->columns, &board->rows, &moves, &board->first.x, &board->first.y,
                       &board->step.x, &board->step.y) == 7;
}

bool near(engine::Color3B a, engine::Color3B b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(DesktopBinary, LevelScreenshotShowsARealBoard) {
    const std::string path = outputPath("level1.png");
    std::remove(path.c_str());
    // Through the 3.5 s of the loading screen into the play.
    const RunResult r = run("--level 1 --screenshot '" + path + "' --frames 240 --seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, HasSubstr("wrote " + path + " (480 x 854, frame 240)"));
    BoardGeometry board;
    ASSERT_TRUE(findBoard(r.output, 1, &board)) << r.output;
    // The level file's first level: a 6 x 6 board.
    EXPECT_EQ(board.columns, 6);
    EXPECT_EQ(board.rows, 6);
    Picture pic;
    std::string error;
    ASSERT_TRUE(pic.load(path, &error)) << error;

    // Between the board and the booster bar there is only the background; every cell shows
    // something else, and the pieces are not all one colour.
    const engine::Color3B background = pic.at(384, 250);
    std::vector<engine::Color3B> kinds;
    for (int row = 0; row < board.rows; ++row) {
        for (int column = 0; column < board.columns; ++column) {
            const engine::Vec2 c = board.centre(column, row);
            const engine::Color3B px = pic.at(c.x, c.y);
            EXPECT_FALSE(near(px, background, 3)) << "cell " << column << "," << row;
            if (std::none_of(kinds.begin(), kinds.end(),
                             [&](engine::Color3B k) { return near(k, px); })) {
                kinds.push_back(px);
            }
        }
    }
    EXPECT_GE(kinds.size(), 3u) << "the cells should show pieces of several kinds";

    // Nothing of the demo's known scene: compare the two pictures over a coarse grid.
    const std::string demoPath = outputPath("level1-demo.png");
    ASSERT_EQ(run("--demo --screenshot '" + demoPath + "' --seed 5").exitCode, 0);
    Picture demoPic;
    ASSERT_TRUE(demoPic.load(demoPath, &error)) << error;
    int differing = 0, samples = 0;
    for (float y = 20; y < 1356; y += 40) {
        for (float x = 20; x < 768; x += 40) {
            ++samples;
            differing += !near(pic.at(x, y), demoPic.at(x, y), 3);
        }
    }
    EXPECT_GT(differing, samples / 2) << differing << " of " << samples << " samples differ";
    // The figures of the play view, for the record.
    const size_t stats = r.output.find("draw calls");
    std::cout << "level 1 play view: "
              << r.output.substr(r.output.rfind(':', stats) + 2,
                                 r.output.find('\n', stats) - r.output.rfind(':', stats) - 2)
              << "\n";
}

// Samples of a square of `side` design points around `centre` that differ between two
// pictures.
int differingSamples(const Picture& a, const Picture& b, engine::Vec2 centre, float side) {
    int count = 0;
    for (float y = centre.y - side / 2; y < centre.y + side / 2; y += 4) {
        for (float x = centre.x - side / 2; x < centre.x + side / 2; x += 4) {
            count += !near(a.at(x, y), b.at(x, y), 6);
        }
    }
    return count;
}

TEST_F(DesktopBinary, LevelScreenshotShowsTheBoosterBarWithTheChosenBoosterLit) {
    const std::string plainPath = outputPath("boosters-none.png");
    const std::string chosenPath = outputPath("boosters-2.png");
    std::remove(plainPath.c_str());
    std::remove(chosenPath.c_str());
    // Through the 3.5 s of the loading screen into the play.
    const RunResult plain = run("--level 1 --screenshot '" + plainPath + "' --frames 240 --seed 5");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    const RunResult chosen =
        run("--level 1 --booster 2 --screenshot '" + chosenPath + "' --frames 240 --seed 5");
    ASSERT_EQ(chosen.exitCode, 0) << chosen.output;
    Picture none;
    Picture two;
    std::string error;
    ASSERT_TRUE(none.load(plainPath, &error)) << error;
    ASSERT_TRUE(two.load(chosenPath, &error)) << error;

    // Five buttons 136 points apart along the bottom, centred at y 84; the background shows
    // above the bar.
    const engine::Color3B background = none.at(384, 250);
    for (int t = 1; t <= 5; ++t) {
        SCOPED_TRACE(t);
        const engine::Vec2 centre(384.0f + (t - 3) * 136.0f, 84);
        int drawn = 0;
        for (float dx : {-30.0f, 0.0f, 30.0f}) {
            drawn += !near(none.at(centre.x + dx, centre.y), background, 6);
        }
        EXPECT_EQ(drawn, 3) << "the button is not drawn";
        const int changed = differingSamples(none, two, centre, 100);
        if (t == 2) {
            // The chosen button lights up (and breathes), so most of it looks different.
            EXPECT_GT(changed, 200) << changed << " of 625 samples changed";
        } else {
            EXPECT_EQ(changed, 0) << "only the chosen booster changes";
        }
    }
    // The board itself is the same play.
    EXPECT_EQ(differingSamples(none, two, engine::Vec2(384, 728), 300), 0);
}

// A figure the picture run prints, as in "...: 11 draw calls, ...".
long long printedFigure(const std::string& output, const std::string& before,
                        const std::string& after) {
    const size_t at = output.find(after);
    if (at == std::string::npos) {
        return -1;
    }
    const size_t start = output.rfind(before, at);
    if (start == std::string::npos) {
        return -1;
    }
    return std::atoll(output.c_str() + start + before.size());
}

// Every shipped level's play view, HUD and booster bar included, in at most 12 draw calls;
// the count of each level is printed for the record.
TEST_F(DesktopBinary, EveryShippedLevelIsDrawnInAtMostTwelveCalls) {
    // The game names the number of levels it ships when asked for one beyond them.
    const RunResult beyond =
        run("--level 99999 --screenshot '" + outputPath("calls-beyond.png") + "'");
    const std::string has = "level/levels.json has ";
    const size_t at = beyond.output.find(has);
    ASSERT_NE(at, std::string::npos) << beyond.output;
    const int count = std::atoi(beyond.output.c_str() + at + has.size());
    ASSERT_GT(count, 0);
    for (int level = 1; level <= count; ++level) {
        const std::string path = outputPath("calls-" + std::to_string(level) + ".png");
        const RunResult r = run("--level " + std::to_string(level) + " --screenshot '" + path +
                                "' --frames 30 --seed 5");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const long long calls = printedFigure(r.output, "): ", " draw calls");
        std::cout << "level " << level << ": " << calls << " draw calls\n";
        EXPECT_GT(calls, 0) << r.output;
        EXPECT_LE(calls, 12) << "level " << level;
    }
}

// The heap of the running game on level 19 (the game's objects, the pictures it keeps and
// the GL driver's allocations), printed and held to 40 MB.
TEST_F(DesktopBinary, HeapOnLevelNineteenStaysWithinFortyMegabytes) {
    const RunResult r =
        run("--level 19 --screenshot '" + outputPath("heap-19.png") + "' --frames 30 --seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string before = ", heap ";
    const size_t at = r.output.find(before);
    ASSERT_NE(at, std::string::npos) << r.output;
    const double megabytes = std::atof(r.output.c_str() + at + before.size());
    std::cout << "level 19 heap: " << megabytes << " MB\n";
    ASSERT_GT(megabytes, 0.0) << r.output;
    EXPECT_LE(megabytes, 40.0);
}

// The first level of each mechanic of the shipped file, drawn for review into the asset
// review folder: level-NN-<mechanic>.png. Each picture shows that level's board, with a
// piece or a layer on every cell.
TEST_F(DesktopBinary, FirstLevelOfEachMechanicIsDrawnForReview) {
    std::ifstream in(JM_SOURCE_DIR "/assets/level/levels.json", std::ios::binary);
    LevelManager levels;
    ASSERT_TRUE(levels.loadFromString(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
    const std::vector<LevelMechanics::FirstLevel> firsts = LevelMechanics::firstLevels(levels);
    ASSERT_GE(firsts.size(), 20u);
    ASSERT_EQ(std::system("mkdir -p '" JM_LEVEL_REVIEW_DIR "'"), 0);
    for (const LevelMechanics::FirstLevel& first : firsts) {
        SCOPED_TRACE(first.mechanic + ", level " + std::to_string(first.level));
        std::string name = first.mechanic;
        std::replace(name.begin(), name.end(), ' ', '-');
        char file[160];
        std::snprintf(file, sizeof file, "%s/level-%02d-%s.png", JM_LEVEL_REVIEW_DIR, first.level,
                      name.c_str());
        std::remove(file);
        const RunResult r = run("--level " + std::to_string(first.level) + " --screenshot '" +
                                file + "' --frames 240 --seed 5");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        BoardGeometry board;
        ASSERT_TRUE(findBoard(r.output, first.level, &board)) << r.output;
        std::unique_ptr<Level> level = levels.getLevel(first.level - 1);
        EXPECT_EQ(board.rows, level->mHeight);
        EXPECT_EQ(board.columns, level->mWidth);
        Picture pic;
        std::string error;
        ASSERT_TRUE(pic.load(file, &error)) << error;
        const engine::Color3B background = pic.at(384, 250);
        for (int row = 0; row < board.rows; ++row) {
            for (int column = 0; column < board.columns; ++column) {
                if (level->mCells[row][column].mIsVoid) {
                    continue;
                }
                const engine::Vec2 c = board.centre(column, row);
                EXPECT_FALSE(near(pic.at(c.x, c.y), background, 3))
                    << "cell " << row << "," << column;
            }
        }
    }
}

TEST_F(DesktopBinary, WithoutALevelTheGameOpensAtTheTitle) {
    const std::string path = outputPath("start.png");
    const RunResult r = run("--screenshot '" + path + "' --frames 10 --seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // No play has started: no board was reported.
    BoardGeometry board;
    EXPECT_FALSE(findBoard(r.output, 1, &board)) << r.output;
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(path));
}

TEST_F(DesktopBinary, ALevelBeyondTheFileIsReportedAndTheLastOneShows) {
    const std::string path = outputPath("beyond.png");
    std::remove(path.c_str());
    const RunResult r = run("--level 99999 --screenshot '" + path + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, HasSubstr("--level 99999: level/levels.json has "));
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(path));
}

// The figures the performance work watches, for every shipped level: the draw calls of the
// play view (HUD and booster bar included) and the heap after the frames. The heap under
// Xvfb includes the software GL's own copies of the textures.
TEST_F(DesktopBinary, EveryShippedLevelPrintsItsDrawCallsAndHeap) {
    int levels = 0;
    for (int level = 1; level <= 200; ++level) {
        const std::string path = outputPath("stats-level.png");
        const RunResult r = run("--level " + std::to_string(level) + " --seed 5 --frames 30 " +
                                "--screenshot '" + path + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        if (r.output.find("--level " + std::to_string(level) + ": level/levels.json has ") !=
            std::string::npos) {
            break;  // past the last level
        }
        const size_t calls = r.output.find(" draw calls");
        ASSERT_NE(calls, std::string::npos) << r.output;
        const size_t from = r.output.rfind(": ", calls) + 2;
        const std::string figures = r.output.substr(from, r.output.find('\n', from) - from);
        EXPECT_GT(std::stoi(figures), 0) << figures;
        EXPECT_THAT(figures, HasSubstr(" MB"));
        std::cout << "level " << level << ": " << figures << "\n";
        ++levels;
    }
    EXPECT_GE(levels, 19);
}

TEST_F(DesktopBinary, ABrokenLevelFileIsNamed) {
    const std::string dir = outputPath("broken-assets");
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "/level' && printf '{\"levels\": [' > '" + dir +
                           "/level/levels.json'")
                              .c_str()),
              0);
    const RunResult r =
        run("--assets '" + dir + "' --level 1 --screenshot '" + outputPath("broken.png") + "'");
    // The title and the (empty) map still work, so the run goes on.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, HasSubstr("level/levels.json: no levels could be read"));
    EXPECT_THAT(r.output, HasSubstr("--level 1: there is no level to play; starting at the title"));
}

TEST_F(DesktopBinary, AdsSimulateSwitchesTheSimulatorOnAndTheDefaultLeavesItOff) {
    const RunResult on =
        run("--ads simulate --level 1 --screenshot '" + outputPath("ads-simulate.png") + "'");
    ASSERT_EQ(on.exitCode, 0) << on.output;
    EXPECT_THAT(on.output, HasSubstr("ads simulator: on"));
    const RunResult off = run("--level 1 --screenshot '" + outputPath("ads-off.png") + "'");
    ASSERT_EQ(off.exitCode, 0) << off.output;
    EXPECT_EQ(off.output.find("ads simulator"), std::string::npos) << off.output;
}

TEST(DesktopBinaryWithoutWindow, NoDisplayIsOneLineSuggestingTheWebBuild) {
    const RunResult r = run("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.output, HasSubstr("no display"));
    EXPECT_THAT(r.output, HasSubstr("web"));
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

}  // namespace
