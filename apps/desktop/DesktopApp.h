#pragma once

#include <memory>
#include <string>

#include "apps/common/AppOptions.h"
#include "engine/backends/gl/GLRenderer.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlWindow.h"

namespace engine {
class Application;
}
class LifeCycle;
class PlayProbe;

// The desktop platform: one SDL window, the GLES2 renderer, SDL2_mixer sound and a store
// file, driving the application object through its life cycle. Game time advances in
// fixed 1/60 s steps whatever the display does.
class DesktopApp {
public:
    DesktopApp() = default;
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs until the window closes (or the screenshot is written); returns the exit code.
    // `probe` (may be null) is reported to options.probePath while the window runs.
    int run(const AppOptions& options, engine::Application* application,
            const PlayProbe* probe = nullptr);

    static constexpr int kWindowWidth = 480;
    static constexpr int kWindowHeight = 854;

private:
    bool start(const AppOptions& options, engine::Application* application);
    void syncSizes();
    // Handles pending window and input events; false when the player closed the window.
    bool pumpEvents(LifeCycle& lifeCycle);
    int runInteractive(engine::Application* application);
    // The window's size and place from the last run (window.txt beside the store), and
    // back into it when the player closes the window.
    void restorePlacement();
    void savePlacement();
    // Rewrites the probe file when what it says has changed.
    void reportProbe();
    int runScreenshot(const AppOptions& options);
    void stop();
    // The bridge's back end: the substitute, or the ads simulator with --ads simulate.
    void installBridge(const AppOptions& options);

    engine::SdlWindow mWindow;
    engine::GLRenderer mRenderer;
    engine::SdlInput mInput;
    bool mStarted = false;
    const PlayProbe* mProbe = nullptr;
    std::string mProbePath;
    std::string mLastReport;
    // Set by the ads simulator's exit (the Java part's "exitAlert"); ends the main loop.
    bool mExitRequested = false;
};
