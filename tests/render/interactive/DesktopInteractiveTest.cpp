// Plays the demo (--demo) the way a person would: a real window under Xvfb, real X mouse and key
// events from xdotool, and the window's pixels read back with xwd.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "apps/common/demo/DemoLayout.h"
#include "engine/base/Color.h"
#include "tests/render/interactive/XWindow.h"

extern char** environ;

using xwindow::capture;
using xwindow::eventually;
using xwindow::onPath;
using xwindow::WindowPicture;

namespace {

std::string pieceColour(engine::Color3B c) {
    auto near = [](engine::Color3B a, engine::Color3B b) {
        return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
    };
    if (near(c, demo::kGreen)) {
        return "green";
    }
    if (near(c, demo::kBlue)) {
        return "blue";
    }
    return "other";
}

bool isPiece(const std::string& colour) {
    return colour == "green" || colour == "blue";
}

class DesktopInteractive : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "run under xvfb-run";
        ASSERT_TRUE(onPath("xdotool") && onPath("xwd"))
            << "needs xdotool and xwd (scripts/install-deps desktop)";
        // Quiet and harmless: no sound card needed, and a store of this test's own, empty.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mDataHome = ::testing::TempDir() + "jm-interactive-" + std::to_string(getpid());
        capture("rm -rf '" + mDataHome + "'");
        setenv("XDG_DATA_HOME", mDataHome.c_str(), 1);
        launch();
    }
    void launch() {
        mExitCode = -1;
        mWindow.clear();
        char binary[] = JM_DESKTOP_BINARY;
        char demo[] = "--demo";
        char seed[] = "--seed";
        char five[] = "5";
        char* argv[] = {binary, demo, seed, five, nullptr};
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
    bool quitWithBack() {
        capture("xdotool key --window " + mWindow + " Escape");
        return eventually([&] { return exited(); }, 10) && mExitCode == 0;
    }
    bool lit(engine::Vec2 design) {
        const WindowPicture p = WindowPicture::grab(mWindow);
        const engine::Color3B c = p.ok ? p.at(design) : engine::Color3B::BLACK;
        return c.r > 200 && c.g > 200 && c.b > 200;
    }
    void TearDown() override {
        if (mPid > 0 && !exited()) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }
    bool exited() { return xwindow::reaped(mPid, &mExitCode); }
    std::string cell(int column, int row) {
        const WindowPicture p = WindowPicture::grab(mWindow);
        return p.ok ? pieceColour(p.at(demo::cellCentre(column, row))) : "unreadable";
    }
    void click(engine::Vec2 design, int windowWidth = 480, int windowHeight = 854) {
        const int x = static_cast<int>(design.x * windowWidth / 768);
        const int y = static_cast<int>((1356 - design.y) * windowHeight / 1356);
        xwindow::clickAt(mWindow, x, y);
    }

    pid_t mPid = -1;
    int mExitCode = -1;
    std::string mWindow;
    std::string mDataHome;
};

TEST_F(DesktopInteractive, WindowIsTheDefaultSize) {
    const std::string geometry = capture("xdotool getwindowgeometry " + mWindow);
    EXPECT_NE(geometry.find("Geometry: 480x854"), std::string::npos) << geometry;
}

TEST_F(DesktopInteractive, AClickOnACellChangesTheBoardAndEscapeQuits) {
    std::string before;
    ASSERT_TRUE(eventually(
        [&] {
            before = cell(4, 5);
            return before == "green" || before == "blue";
        },
        20))
        << "the board never showed: " << before;
    const std::string neighbour = cell(3, 5);
    click(demo::cellCentre(4, 5));
    const std::string wanted = before == "green" ? "blue" : "green";
    std::string now;
    EXPECT_TRUE(eventually(
        [&] {
            now = cell(4, 5);
            return now == wanted;
        },
        10))
        << "cell shows " << now;
    EXPECT_EQ(cell(3, 5), neighbour);

    ASSERT_TRUE(quitWithBack()) << "Back did not end the demo cleanly";
}

// Exact fit: a window of another shape shows the whole design area stretched, and taps
// land on the cell under the pointer.
TEST_F(DesktopInteractive, AResizedWindowStretchesThePictureAndTheTaps) {
    ASSERT_TRUE(eventually([&] { return isPiece(cell(0, 0)); }, 20));
    capture("xdotool windowsize " + mWindow + " 600 600");
    ASSERT_TRUE(eventually(
        [&] {
            const WindowPicture p = WindowPicture::grab(mWindow);
            return p.ok && p.width == 600 && p.height == 600;
        },
        10));
    // Every cell is still a piece where the stretched layout puts it.
    ASSERT_TRUE(eventually([&] { return isPiece(cell(8, 9)) && isPiece(cell(0, 0)); }, 10));
    const std::string before = cell(8, 9);
    click(demo::cellCentre(8, 9), 600, 600);
    const std::string wanted = before == "green" ? "blue" : "green";
    EXPECT_TRUE(eventually([&] { return cell(8, 9) == wanted; }, 10));
    ASSERT_TRUE(quitWithBack());
}

// The tap count goes to the store file in $XDG_DATA_HOME/jellomere/ and comes back on the
// next start: "1" has a lit middle dot where "0" is hollow.
TEST_F(DesktopInteractive, TheStoreKeepsProgressAcrossRuns) {
    ASSERT_TRUE(eventually([&] { return isPiece(cell(0, 0)); }, 20));
    EXPECT_FALSE(lit(demo::counterDot(2, 3))) << "a fresh store counts 0";
    click(demo::cellCentre(0, 0));
    ASSERT_TRUE(eventually([&] { return lit(demo::counterDot(2, 3)); }, 10));
    ASSERT_TRUE(quitWithBack());
    const std::string store = mDataHome + "/jellomere/settings.store";
    EXPECT_FALSE(capture("ls '" + store + "'").empty()) << store;

    launch();
    ASSERT_TRUE(eventually([&] { return isPiece(cell(0, 0)); }, 20));
    EXPECT_TRUE(lit(demo::counterDot(2, 3)));
    EXPECT_FALSE(lit(demo::counterDot(0, 3))) << "shows 1, not 0";
    ASSERT_TRUE(quitWithBack());
}

// The window's size and place go to window.txt beside the store when it closes, and the
// next run opens the window there.
TEST_F(DesktopInteractive, TheWindowKeepsItsSizeAndPlaceBetweenRuns) {
    ASSERT_TRUE(eventually([&] { return isPiece(cell(0, 0)); }, 20));
    capture("xdotool windowsize " + mWindow + " 400 700");
    capture("xdotool windowmove " + mWindow + " 120 60");
    ASSERT_TRUE(eventually(
        [&] {
            const std::string g = capture("xdotool getwindowgeometry " + mWindow);
            return g.find("Geometry: 400x700") != std::string::npos &&
                   g.find("Position: 120,60") != std::string::npos;
        },
        10))
        << capture("xdotool getwindowgeometry " + mWindow);
    ASSERT_TRUE(quitWithBack());
    const std::string saved = capture("cat '" + mDataHome + "/jellomere/window.txt'");
    EXPECT_EQ(saved, "120 60 400 700\n");

    launch();
    std::string geometry;
    EXPECT_TRUE(eventually(
        [&] {
            geometry = capture("xdotool getwindowgeometry " + mWindow);
            return geometry.find("Geometry: 400x700") != std::string::npos &&
                   geometry.find("Position: 120,60") != std::string::npos;
        },
        10))
        << geometry;
    ASSERT_TRUE(quitWithBack());

    // A damaged file is reported and the window opens at its default size.
    capture("printf 'garbage' > '" + mDataHome + "/jellomere/window.txt'");
    launch();
    EXPECT_TRUE(eventually(
        [&] {
            return capture("xdotool getwindowgeometry " + mWindow).find("Geometry: 480x854") !=
                   std::string::npos;
        },
        10));
    ASSERT_TRUE(quitWithBack());
}

// SDL turns a termination request into the same quit event as closing the window.
TEST_F(DesktopInteractive, AQuitRequestEndsTheGameCleanly) {
    ASSERT_TRUE(eventually([&] { return isPiece(cell(0, 0)); }, 20));
    kill(mPid, SIGTERM);
    ASSERT_TRUE(eventually([&] { return exited(); }, 10));
    EXPECT_EQ(mExitCode, 0);
}

}  // namespace
