// The designer's options of the desktop app in a real window under Xvfb, driven by xdotool:
// --levels plays a temporary level file and F5 reads it again after a change; --record
// writes a play that `jellomere-cli replay --recording` plays to the same moves and score;
// --show-paths draws the fall paths and the portal numbers over the board.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/JsonText.h"
#include "engine/resources/Image.h"
#include "tests/render/interactive/XWindow.h"

extern char** environ;

namespace {

using xwindow::capture;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DesignerOptions : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "run under xvfb-run";
        ASSERT_FALSE(capture("command -v xdotool").empty()) << "needs xdotool";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mDir = ::testing::TempDir() + "jm-designer-" + std::to_string(getpid());
        capture("rm -rf '" + mDir + "' && mkdir -p '" + mDir + "'");
        setenv("XDG_DATA_HOME", mDir.c_str(), 1);
        mLog = mDir + "/app.log";
        mLevels = mDir + "/levels.json";
        // The 19-level file the expectations below were written against.
        mShipped = readFile(JM_SOURCE_DIR "/tools/bench/data/levels-19.json");
        std::ofstream(mLevels) << mShipped;
    }
    void TearDown() override {
        if (mPid > 0 && !exited()) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        capture("rm -rf '" + mDir + "'");
    }
    void launch(std::vector<std::string> args) {
        args.insert(args.begin(), JM_DESKTOP_BINARY);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(&arg[0]);
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, mLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        ASSERT_EQ(posix_spawn(&mPid, argv[0], &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        // xdotool gives up when a window vanishes under its search, so it is asked again.
        eventually(
            [&] {
                mWindow = xwindow::gameWindowOf(mPid);
                return !mWindow.empty() || exited();
            },
            20);
        ASSERT_FALSE(mWindow.empty()) << readFile(mLog);
    }
    bool exited() { return xwindow::reaped(mPid, &mExitCode); }
    // Waits for another program; not a timing of ours.
    template <typename F>
    bool eventually(F condition, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool logHas(const std::string& text) { return readFile(mLog).find(text) != std::string::npos; }
    // Cell (row, col) in window pixels of the 480 x 854 window, from the app's log line
    // "cell (0, 0) at (X, Y), steps of (DX, DY) per column and row" in design points.
    bool cellPixel(int row, int col, int* x, int* y) {
        return cellPixelIn(readFile(mLog), row, col, x, y);
    }
    static bool cellPixelIn(const std::string& log, double row, double col, int* x, int* y) {
        const std::regex line(
            R"(cell \(0, 0\) at \(([-0-9.]+), ([-0-9.]+)\), steps of \(([-0-9.]+), ([-0-9.]+)\))");
        std::smatch m;
        if (!std::regex_search(log, m, line)) {
            return false;
        }
        const double dx = std::stod(m[1]) + col * std::stod(m[3]);
        const double dy = std::stod(m[2]) + row * std::stod(m[4]);
        *x = static_cast<int>(dx * 480 / 768);
        *y = static_cast<int>((1356 - dy) * 854 / 1356);
        return true;
    }
    void tapCell(int row, int col) {
        int x = 0;
        int y = 0;
        ASSERT_TRUE(cellPixel(row, col, &x, &y)) << readFile(mLog);
        xwindow::clickAt(mWindow, x, y);
    }
    void quit() {
        kill(mPid, SIGTERM);
        ASSERT_TRUE(eventually([&] { return exited(); }, 10));
        EXPECT_EQ(mExitCode, 0);
    }

    pid_t mPid = -1;
    int mExitCode = -1;
    std::string mWindow;
    std::string mDir;
    std::string mLog;
    std::string mLevels;
    std::string mShipped;
};

TEST_F(DesignerOptions, LevelsFromAnyFileAndF5ReadsTheChange) {
    launch({"--levels", mLevels, "--level", "1", "--seed", "5"});
    ASSERT_TRUE(eventually([&] { return logHas("level 1: 5 x 5 cells, 12 moves"); }, 20))
        << readFile(mLog);
    EXPECT_TRUE(logHas("levels: 19 read from " + mLevels)) << readFile(mLog);

    // Level 1 gets seven moves instead of twelve.
    std::string changed = mShipped;
    const size_t at = changed.find("\"movecount\"");
    ASSERT_NE(at, std::string::npos);
    const size_t value = changed.find_first_of("0123456789", at);
    const size_t end = changed.find_first_not_of("0123456789", value);
    ASSERT_EQ(changed.substr(value, end - value), "12");
    changed.replace(value, end - value, "7");
    std::ofstream(mLevels, std::ios::trunc) << changed;
    capture("xdotool key --window " + mWindow + " F5");
    EXPECT_TRUE(eventually([&] { return logHas("level 1: 5 x 5 cells, 7 moves"); }, 10))
        << readFile(mLog);
    EXPECT_TRUE(logHas("levels: 19 read again from " + mLevels));

    // A broken file keeps the levels being played.
    std::ofstream(mLevels, std::ios::trunc) << "{\"levels\": [";
    capture("xdotool key --window " + mWindow + " F5");
    EXPECT_TRUE(eventually([&] { return logHas("the levels stay as they were"); }, 10))
        << readFile(mLog);
    quit();
}

TEST_F(DesignerOptions, AMissingLevelFileIsNotReplacedByTheShippedOne) {
    // The log goes to stderr; the shell hands it to the pipe.
    const std::string out = capture("sh -c '" + std::string(JM_DESKTOP_BINARY) + " --levels " +
                                    mDir + "/none.json --screenshot " + mDir + "/shot.png 2>&1'");
    EXPECT_NE(out.find(mDir + "/none.json: cannot read the level file (--levels)"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("levels: 19 read from"), std::string::npos) << out;
}

TEST_F(DesignerOptions, ARecordedPlayReplaysToTheSameMovesAndScore) {
    const std::string recording = mDir + "/play.json";
    launch({"--levels", mLevels, "--level", "1", "--seed", "5", "--record", recording});
    ASSERT_TRUE(eventually([&] { return logHas("recording level 1 (seed 5)"); }, 20))
        << readFile(mLog);
    // Taps on a few cells, each once the board has had time to settle, and a last one to
    // log where the play stood after the others.
    const int cells[][2] = {{4, 2}, {3, 1}, {2, 3}, {4, 0}, {0, 0}};
    int taps = 0;
    for (const auto& cell : cells) {
        const int before = taps;
        tapCell(cell[0], cell[1]);
        eventually(
            [&] { return logHas("recorded tap " + std::to_string(before + 1) + " at frame"); }, 5);
        taps = logHas("recorded tap " + std::to_string(before + 1) + " at frame") ? before + 1
                                                                                  : before;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    quit();
    ASSERT_GE(taps, 3) << readFile(mLog);

    const std::string replay =
        capture(std::string(JM_CLI_BINARY) + " replay --recording " + recording);
    rapidjson::Document doc;
    std::string error;
    ASSERT_TRUE(engine::JsonText::parse(replay, &doc, &error)) << error << replay;
    ASSERT_EQ(static_cast<int>(doc["taps"].Size()), taps) << replay;
    // After tap i the app stood where the log says it was when tap i + 1 came.
    const std::string log = readFile(mLog);
    for (int i = 1; i < taps; ++i) {
        const std::regex line("recorded tap " + std::to_string(i + 1) +
                              R"( at frame \d+: moves left (\d+), score (\d+) before it)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(log, m, line)) << i;
        EXPECT_EQ(doc["taps"][i - 1]["moves_left"].GetInt(), std::stoi(m[1])) << "tap " << i;
        EXPECT_EQ(doc["taps"][i - 1]["score"].GetInt(), std::stoi(m[2])) << "tap " << i;
    }
}

// The complete example of docs/layout-format.md, as written, with the files the build ships:
// its panel comes in and its title is drawn.
TEST_F(DesignerOptions, TheDocumentedLayoutExampleRendersItsTitle) {
    const std::string doc = readFile(JM_SOURCE_DIR "/docs/layout-format.md");
    const size_t section = doc.find("## A complete example");
    ASSERT_NE(section, std::string::npos);
    const size_t begin = doc.find("```json\n", section);
    const size_t end = doc.find("```", begin + 8);
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos);
    const std::string layout = mDir + "/example.json";
    std::ofstream(layout) << doc.substr(begin + 8, end - begin - 8);
    const std::string shot = mDir + "/example.png";
    const std::string out =
        capture("sh -c '" + std::string(JM_DESKTOP_BINARY) + " --layout " + layout +
                " --clip show --screenshot " + shot + " --frames 30 2>&1'");
    EXPECT_NE(out.find("layout " + layout + ": frames 0 to 80, playing show"), std::string::npos)
        << out;
    // Nothing it names is missing.
    for (const char* missing : {"cannot", "missing", "not found", "no such"}) {
        EXPECT_EQ(out.find(missing), std::string::npos) << out;
    }
    const std::string png = readFile(shot);
    engine::Image image;
    std::string error;
    ASSERT_TRUE(
        image.initWithData(reinterpret_cast<const uint8_t*>(png.data()), png.size(), &error))
        << error << out;
    ASSERT_EQ(image.getWidth(), 480);
    // "Level 1" stands at (300, 520) of the panel at (384, 700): dark outlined letters on
    // the light panel, around pixel (240, 315) of the 480 x 854 picture.
    int dark = 0;
    int light = 0;
    const std::vector<uint8_t>& pixels = image.getPixels();
    for (int y = 295; y < 335; ++y) {
        for (int x = 165; x < 315; ++x) {
            const uint8_t* p = &pixels[(size_t(y) * 480 + x) * 4];
            const int sum = p[0] + p[1] + p[2];
            dark += sum < 300 ? 1 : 0;
            light += sum > 600 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 100) << "no title letters";
    EXPECT_GT(light, 1000) << "no panel behind the title";
}

namespace {

// One level of 6 x 5 cells whose column 0 falls through portal 1: the exit at row 2, column
// 0 leads to the entrance at row 1, column 4. Columns 1 to 3 are plain.
std::string portalLevel() {
    std::string cells = "[";
    std::string candies = "[";
    for (int r = 0; r < 10; ++r) {
        cells += r ? ",[" : "[";
        candies += r ? ",[" : "[";
        for (int c = 0; c < 9; ++c) {
            const int value = r == 2 && c == 0 ? 10 : r == 1 && c == 4 ? 1000 : 0;
            cells += (c ? "," : "") + std::to_string(value);
            candies += c ? ",0" : "0";
        }
        cells += "]";
        candies += "]";
    }
    return "{\"levels\":[{\"Height\":6,\"Width\":5,\"movecount\":10,\"color\":63,\"cells\":" +
           cells + "],\"candies\":" + candies +
           "],\"scores\":[100,200,300],\"targets\":[{\"target\":1,\"count\":10},{\"target\":0,"
           "\"count\":0},{\"target\":0,\"count\":0},{\"target\":0,\"count\":0}]}]}";
}

struct Shot {
    std::string log;
    engine::Image image;
    bool ok = false;
    // RGB at window pixel (x, y).
    const uint8_t* at(int x, int y) const {
        return &image.getPixels()[(size_t(y) * 480 + size_t(x)) * 4];
    }
};

bool isOverlayColour(const uint8_t* p) {
    return p[0] > 230 && p[1] < 40 && p[2] > 230;
}

}  // namespace

TEST_F(DesignerOptions, ShowPathsDrawsTheFallPathsAndNumbersThePortals) {
    std::ofstream(mLevels) << portalLevel();
    auto take = [&](bool paths) {
        Shot shot;
        const std::string file = mDir + (paths ? "/paths.png" : "/plain.png");
        shot.log = capture("sh -c '" + std::string(JM_DESKTOP_BINARY) + " --levels " + mLevels +
                           " --level 1 --seed 5" + (paths ? " --show-paths" : "") +
                           " --screenshot " + file + " --frames 300 2>&1'");
        const std::string png = readFile(file);
        std::string error;
        shot.ok = shot.image.initWithData(reinterpret_cast<const uint8_t*>(png.data()), png.size(),
                                          &error) &&
                  shot.image.getWidth() == 480 && shot.image.getHeight() == 854;
        return shot;
    };
    const Shot plain = take(false);
    const Shot paths = take(true);
    ASSERT_TRUE(plain.ok) << plain.log;
    ASSERT_TRUE(paths.ok) << paths.log;
    ASSERT_NE(paths.log.find("level 1: 5 x 6 cells"), std::string::npos) << paths.log;

    // Column 1 is one straight path: halfway between rows 3 and 4 its line passes. Nothing of
    // the overlay's colour is there without the option.
    auto overlayNear = [](const Shot& shot, int x, int y) {
        int found = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                found += isOverlayColour(shot.at(x + dx, y + dy)) ? 1 : 0;
            }
        }
        return found;
    };
    for (double row : {0.5, 2.5, 3.5, 4.5}) {
        int x = 0;
        int y = 0;
        ASSERT_TRUE(cellPixelIn(paths.log, row, 1, &x, &y)) << paths.log;
        EXPECT_GT(overlayNear(paths, x, y), 0) << "row " << row;
        EXPECT_EQ(overlayNear(plain, x, y), 0) << "row " << row;
    }
    // No line jumps from the exit to the entrance: halfway between them is no overlay.
    int midX = 0;
    int midY = 0;
    ASSERT_TRUE(cellPixelIn(paths.log, 1.375, 2.5, &midX, &midY));
    EXPECT_EQ(overlayNear(paths, midX, midY), 0);

    // The exit's number stands on a dark square at the top of its cell, the entrance's at
    // the bottom of its own.
    auto darkNear = [](const Shot& shot, int x, int y) {
        int dark = 0;
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -6; dx <= 6; ++dx) {
                const uint8_t* p = shot.at(x + dx, y + dy);
                dark += p[0] + p[1] + p[2] < 150 ? 1 : 0;
            }
        }
        return dark;
    };
    for (auto [row, col] : {std::make_pair(2.0 - 0.3, 0.0), std::make_pair(1.0 + 0.3, 4.0)}) {
        int x = 0;
        int y = 0;
        ASSERT_TRUE(cellPixelIn(paths.log, row, col, &x, &y));
        EXPECT_GT(darkNear(paths, x, y), darkNear(plain, x, y) + 40) << row << ", " << col;
    }

    // Over the whole board the pictures differ, and nowhere else: the arrows where new pieces
    // come in start half a cell above the top row.
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    ASSERT_TRUE(cellPixelIn(paths.log, -1, -0.5, &x0, &y0));
    ASSERT_TRUE(cellPixelIn(paths.log, 5.5, 4.5, &x1, &y1));
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 854; ++y) {
        for (int x = 0; x < 480; ++x) {
            const bool differs = std::memcmp(plain.at(x, y), paths.at(x, y), 3) != 0;
            const bool inBoard = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            (inBoard ? inside : outside) += differs ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 2000);
    EXPECT_EQ(outside, 0);
}

}  // namespace
