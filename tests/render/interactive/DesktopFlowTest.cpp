// The whole game in the desktop window under Xvfb, as a player goes through it, with a
// screenshot of every screen: the title's play button, the map (the daily reward first),
// level 1's preview, the loading screen, a won play, the win dialog's next button, the map
// with the marker on level 2, and a second run that keeps level 2 open and the coins.
// The game runs with --probe-file, which keeps the screen, its buttons and the board in a
// file; clicks come from xdotool and the pictures from xwd.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/gl/PngWriter.h"
#include "tests/render/interactive/XWindow.h"

extern char** environ;

namespace {

using xwindow::capture;
using xwindow::eventually;

struct Cell {
    int row = 0, col = 0, kind = -1;
    engine::Vec2 at;
};

// One reading of the probe file (apps/common/ProbeReport.h).
struct Probe {
    std::string scene;
    int top = 0, coins = 0, moves = 0;
    std::map<std::string, engine::Vec2> ui;
    std::vector<Cell> cells;

    bool has(const std::string& name) const { return ui.count(name) != 0; }

    static Probe read(const std::string& path) {
        Probe p;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string what;
            words >> what;
            if (what == "scene") {
                words >> p.scene;
            } else if (what == "top") {
                words >> p.top;
            } else if (what == "coins") {
                words >> p.coins;
            } else if (what == "moves") {
                words >> p.moves;
            } else if (what == "ui") {
                std::string name;
                engine::Vec2 at;
                words >> name >> at.x >> at.y;
                p.ui[name] = at;
            } else if (what == "cell") {
                Cell c;
                words >> c.row >> c.col >> c.kind >> c.at.x >> c.at.y;
                p.cells.push_back(c);
            }
        }
        return p;
    }
};

// The colour of a piece that groups by colour (kinds 1 to 46: plain pieces and those the
// board marks with the special their group would make); 0 for any other piece.
int colourOf(int kind) {
    return kind >= 1 && kind <= 46 ? kind % 10 : 0;
}

// The largest group of the goal's colour (1) when one has two or more, otherwise the
// largest group of any colour; null when no group can be tapped.
const Cell* bestTap(const std::vector<Cell>& cells) {
    std::map<std::pair<int, int>, const Cell*> at;
    for (const Cell& c : cells) {
        at[{c.row, c.col}] = &c;
    }
    std::map<std::pair<int, int>, bool> seen;
    const Cell* best = nullptr;
    int bestScore = 0;
    for (const Cell& start : cells) {
        const int colour = colourOf(start.kind);
        if (seen[{start.row, start.col}] || colour < 1 || colour > 6) {
            continue;
        }
        std::vector<const Cell*> stack{&start};
        seen[{start.row, start.col}] = true;
        int size = 0;
        while (!stack.empty()) {
            const Cell* c = stack.back();
            stack.pop_back();
            ++size;
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : steps) {
                auto it = at.find({c->row + s[0], c->col + s[1]});
                if (it != at.end() && !seen[it->first] && colourOf(it->second->kind) == colour) {
                    seen[it->first] = true;
                    stack.push_back(it->second);
                }
            }
        }
        const int score = size < 2 ? 0 : (colour == 1 ? 1000 : 0) + size;
        if (score > bestScore) {
            bestScore = score;
            best = &start;
        }
    }
    return best;
}

class DesktopFlow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "run under xvfb-run";
        ASSERT_TRUE(xwindow::onPath("xdotool") && xwindow::onPath("xwd"))
            << "needs xdotool and xwd (scripts/install-deps desktop)";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mDataHome = ::testing::TempDir() + "jm-flow-" + std::to_string(getpid());
        capture("rm -rf '" + mDataHome + "'");
        setenv("XDG_DATA_HOME", mDataHome.c_str(), 1);
        mProbePath = mDataHome + "/probe.txt";
        capture("mkdir -p '" + std::string(JM_TEST_OUTPUT_DIR) + "/flow'");
    }
    void TearDown() override { stop(); }

    void launch() {
        capture("rm -f '" + mProbePath + "'");
        mExitCode = -1;
        char binary[] = JM_DESKTOP_BINARY;
        char seed[] = "--seed";
        char five[] = "5";
        char probe[] = "--probe-file";
        std::string path = mProbePath;
        char* argv[] = {binary, seed, five, probe, &path[0], nullptr};
        ASSERT_EQ(posix_spawn(&mPid, binary, nullptr, nullptr, argv, environ), 0);
        // xdotool gives up when a window vanishes under its search, so it is asked again.
        eventually(
            [&] {
                mWindow = xwindow::gameWindowOf(mPid);
                return !mWindow.empty() || exited();
            },
            20);
        ASSERT_FALSE(mWindow.empty()) << "no window titled Jellomere appeared";
    }
    void stop() {
        if (mPid > 0 && !exited()) {
            kill(mPid, SIGTERM);
            eventually([&] { return exited(); }, 10);
        }
        if (mPid > 0 && !exited()) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }
    bool exited() { return xwindow::reaped(mPid, &mExitCode); }
    Probe probe() const { return Probe::read(mProbePath); }
    bool waitFor(const std::string& what, bool (*check)(const Probe&), int seconds = 20) {
        const bool ok = eventually([&] { return check(probe()); }, seconds);
        EXPECT_TRUE(ok) << "waiting for " << what << "; screen '" << probe().scene << "'";
        return ok;
    }
    void click(engine::Vec2 design) {
        const int x = static_cast<int>(design.x * 480 / 768);
        const int y = static_cast<int>((1356 - design.y) * 854 / 1356);
        xwindow::clickAt(mWindow, x, y);
    }
    // Clicks `name` until `done`: a click while a dialog still slides away goes to the dialog.
    bool clickUntil(const std::string& name, bool (*done)(const Probe&), int seconds = 20) {
        const bool ok = eventually(
            [&] {
                const Probe p = probe();
                if (done(p)) {
                    return true;
                }
                if (p.has(name)) {
                    click(p.ui.at(name));
                }
                return eventually([&] { return done(probe()); }, 1);
            },
            seconds);
        EXPECT_TRUE(ok) << "clicking " << name << "; screen '" << probe().scene << "'";
        return ok;
    }
    void shot(const std::string& name) {
        const xwindow::WindowPicture p = xwindow::WindowPicture::grab(mWindow);
        ASSERT_TRUE(p.ok) << "the window could not be read for " << name;
        std::string error;
        const std::string path = std::string(JM_TEST_OUTPUT_DIR) + "/flow/" + name + ".png";
        EXPECT_TRUE(engine::PngWriter::write(path, xwindow::toRgba(p), p.width, p.height, &error))
            << error;
    }
    // Lets the window finish a slide or a fade before its picture is taken.
    static void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    pid_t mPid = -1;
    int mExitCode = -1;
    std::string mWindow;
    std::string mDataHome;
    std::string mProbePath;
};

// The local calendar day, as the game counts days for its daily reward.
int localDay() {
    const time_t now = std::time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 1000 + local.tm_yday;
}

TEST_F(DesktopFlow, TitleMapLevel1WonNextMapOnLevel2AndTheNextRunKeepsIt) {
    launch();
    ASSERT_TRUE(waitFor("the title", [](const Probe& p) { return p.scene == "title"; }));
    shot("1-title");
    const int coinsAtStart = probe().coins;
    EXPECT_EQ(probe().top, 1);
    ASSERT_TRUE(waitFor("the play button", [](const Probe& p) { return p.has("title.play"); }));
    ASSERT_TRUE(clickUntil("title.play", [](const Probe& p) { return p.scene == "map"; }));

    ASSERT_TRUE(waitFor("the daily reward", [](const Probe& p) { return p.has("reward.close"); }));
    pause(500);
    shot("2-map-daily-reward");
    click(probe().ui.at("reward.close"));
    const int rewardDay = localDay();
    EXPECT_FALSE(probe().has("map.level.2")) << "level 2 is locked";
    ASSERT_TRUE(clickUntil("map.level.1", [](const Probe& p) { return p.has("preview.play"); }));
    pause(500);
    shot("3-preview");
    ASSERT_TRUE(clickUntil("preview.play", [](const Probe& p) { return p.scene == "loading"; }));
    pause(500);
    shot("4-loading");
    ASSERT_TRUE(
        waitFor("the play", [](const Probe& p) { return p.scene == "play" && !p.cells.empty(); }));
    pause(1000);
    shot("5-play");

    int clicks = 0;
    while (!probe().has("win.next")) {
        ASSERT_LT(clicks, 60) << "level 1 was not won";
        const Probe p = probe();
        if (const Cell* c = bestTap(p.cells)) {
            click(c->at);
            ++clicks;
            eventually(
                [&] {
                    const Probe now = probe();
                    return now.moves != p.moves || now.has("win.next");
                },
                5);
        }
        pause(300);
    }
    pause(1000);
    shot("6-win");
    ASSERT_TRUE(clickUntil("win.next", [](const Probe& p) { return p.scene == "map"; }));
    EXPECT_EQ(probe().top, 2);
    const int coinsAfterWin = probe().coins;
    EXPECT_GT(coinsAfterWin, coinsAtStart);
    // The marker walks on to level 2 and level 2's preview opens.
    ASSERT_TRUE(waitFor("level 2's preview", [](const Probe& p) { return p.has("preview.play"); }));
    pause(500);
    const Probe onMap = probe();
    ASSERT_TRUE(onMap.has("map.marker") && onMap.has("map.level.1") && onMap.has("map.level.2"));
    auto dist = [](engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    EXPECT_LT(dist(onMap.ui.at("map.marker"), onMap.ui.at("map.level.2")),
              dist(onMap.ui.at("map.marker"), onMap.ui.at("map.level.1")));
    shot("7-map-level-2");

    // Closing the window keeps the progress; the next run shows it.
    kill(mPid, SIGTERM);
    ASSERT_TRUE(eventually([&] { return exited(); }, 10));
    EXPECT_EQ(mExitCode, 0);
    launch();
    ASSERT_TRUE(waitFor("the title again", [](const Probe& p) { return p.scene == "title"; }));
    EXPECT_EQ(probe().top, 2);
    EXPECT_EQ(probe().coins, coinsAfterWin);
    ASSERT_TRUE(waitFor("the play button", [](const Probe& p) { return p.has("title.play"); }));
    const int mapDay = localDay();
    ASSERT_TRUE(clickUntil("title.play", [](const Probe& p) { return p.scene == "map"; }));
    ASSERT_TRUE(waitFor("level 2 open", [](const Probe& p) { return p.has("map.level.2"); }));
    pause(1000);
    const bool rewardShown = probe().has("reward.close");
    // A run that crosses midnight meets the next day's reward; one that crosses it while
    // the map opens cannot say which day the game saw.
    if (localDay() == mapDay) {
        EXPECT_EQ(rewardShown, mapDay != rewardDay) << "one daily reward a day";
    }
    shot("8-map-next-run");
}

}  // namespace
