/*
 * Runs the game in an SDL window: start opens window and renderer and connects them to the
 * director, the application launches, and one of two loops takes over. The interactive loop turns
 * real time into steps of 1/60 second, while the screenshot loop runs a given number of frames and
 * writes the last as a PNG. Both take events through pumpEvents, and syncSizes passes size changes
 * on to director and renderer. stop takes everything down in order of dependence, with mStarted
 * telling it whether start got through.
 */
#include "apps/desktop/DesktopApp.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/common/FixedStepClock.h"
#include "apps/common/LifeCycle.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/gl/GLHeaders.h"
#include "engine/backends/gl/PngWriter.h"
#include "engine/backends/sdl/SdlMixerAudioBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLProgramState.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/bridge/AdsSimulator.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/StoredProgress.h"

namespace {
constexpr const char* kStoreFile = bridge::kSettingsFileName;
}

// run does not call stop on any of its ways out, so the cleanup after a normal end and after a
// failed start both happen here.
DesktopApp::~DesktopApp() {
    stop();
}

bool DesktopApp::start(const AppOptions& options, engine::Application* application) {
    engine::GLContextAttrs attrs;
    // Asked before the window is opened, because the GL context is created with these attributes.
    application->initGLContextAttrs(attrs);
    std::string error;
    if (!mWindow.init("Jellomere", kWindowWidth, kWindowHeight, attrs, false, &error)) {
        std::fprintf(stderr, "jellomere: %s\n", error.c_str());
        return false;
    }
    if (!mRenderer.init()) {
        std::fprintf(stderr, "jellomere: OpenGL ES 2 is not usable here (see the log above)\n");
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&mRenderer);
    syncSizes();

    const bool screenshot = !options.screenshotPath.empty();
    // A picture run makes no sound and leaves the player's progress alone.
    if (!screenshot) {
        auto audio = std::make_unique<engine::SdlMixerAudioBackend>();
        audio->open();
        engine::AudioEngine::getInstance().setBackend(std::move(audio));
        // start runs before the launch handler, so the path is in place by the time the game reads
        // its settings.
        engine::UserDefault::getInstance()->setStorePath(
            engine::FileUtils::getInstance().getWritablePath() + kStoreFile);
        GGBridge::setStoredProgressPath(engine::UserDefault::getInstance()->getStorePath());
    }
    installBridge(options);
    // Set last: after a failure above it is still false, and stop then shuts down the window
    // alone.
    mStarted = true;
    return true;
}

// The exit hook only raises mExitRequested, which runInteractive tests before its next pass, so
// the frame that asked to leave is finished first.
void DesktopApp::installBridge(const AppOptions& options) {
    if (!options.simulateAds) {
        GGBridge::setBackend(nullptr);
        return;
    }
    AdsSimulator::Hooks hooks;
    // Progress is written as it changes, so leaving needs no more than ending the loop.
    hooks.exitApp = [this] { mExitRequested = true; };
    GGBridge::setBackend(std::make_unique<AdsSimulator>(hooks));
}

// A window has two sizes: the director takes window units, the renderer's surface real pixels. On
// a high-density display a window 400 wide may have a surface 800 wide.
void DesktopApp::syncSizes() {
    int w = 0, h = 0, pw = 0, ph = 0;
    mWindow.getWindowSize(&w, &h);
    mWindow.getDrawableSize(&pw, &ph);
    engine::Director* director = engine::Director::getInstance();
    // An empty size is not passed on, so the director keeps its last usable frame size.
    if (w > 0 && h > 0) {
        director->setFrameSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
    }
    mRenderer.setSurfaceSize(pw, ph);
    mRenderer.setDesignSize(director->getDesignResolutionSize());
}

// Empties the whole queue even after a quit event and returns false once it has seen one.
bool DesktopApp::pumpEvents(LifeCycle& lifeCycle) {
    engine::Director* director = engine::Director::getInstance();
    int w = 0, h = 0;
    mWindow.getWindowSize(&w, &h);
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        const engine::SdlInput::Result r = mInput.handle(event, director, w, h);
        if (r.quit) {
            open = false;
        }
        if (r.background) {
            lifeCycle.enterBackground();
        }
        if (r.foreground) {
            lifeCycle.enterForeground();
        }
        if (r.resized) {
            syncSizes();
            // Events later in the same queue must be handled with the new size, or their positions
            // would be scaled by the old one.
            mWindow.getWindowSize(&w, &h);
        }
    }
    return open;
}

int DesktopApp::run(const AppOptions& options, engine::Application* application) {
    if (!start(options, application)) {
        return 1;
    }
    if (!application->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "jellomere: the game could not start (see the log above)\n");
        return 1;
    }
    // The launch handler chose the design resolution.
    syncSizes();
    return options.screenshotPath.empty() ? runInteractive(application) : runScreenshot(options);
}

int DesktopApp::runInteractive(engine::Application* application) {
    engine::Director* director = engine::Director::getInstance();
    LifeCycle lifeCycle(application);
    FixedStepClock clock(1.0 / 60);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool sceneSeen = false;

    while (!mExitRequested && pumpEvents(lifeCycle)) {
        const Uint32 flags = SDL_GetWindowFlags(mWindow.handle());
        if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
            // Nothing to show: sleep until the window system has something to say.
            SDL_WaitEventTimeout(nullptr, 100);
            // The time asleep is dropped. Without a new starting point and a reset clock, the game
            // would try to catch up on it when the window comes back.
            last = SDL_GetPerformanceCounter();
            clock.reset();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const int steps = clock.advance(static_cast<double>(now - last) / frequency);
        last = now;
        if (steps == 0) {
            // The frame wait of the main loop: a timer sleep until the next step is due,
            // never a spin.
            const double wait = clock.timeUntilNextStep();
            // At least 1 ms, since a shorter wait would be cut to 0 and not sleep at all. A wait
            // of 12.7 ms sleeps for 12, and a further pass covers the rest.
            SDL_Delay(static_cast<Uint32>(std::max(1.0, wait * 1000.0)));
            continue;
        }
        mRenderer.setDesignSize(director->getDesignResolutionSize());
        // Catch-up steps advance the game without drawing; only the last one is shown.
        for (int i = 0; i < steps; ++i) {
            // With 3 steps due, i = 0 and 1 run without a renderer and i = 2 draws.
            director->setRenderer(i + 1 == steps ? &mRenderer : nullptr);
            director->mainLoop(static_cast<float>(clock.step()));
        }
        director->setRenderer(&mRenderer);
        mWindow.swapBuffers();
        // Having no scene is normal until the first one runs, so only its absence after one was
        // seen ends the loop.
        if (director->getRunningScene()) {
            sceneSeen = true;
        } else if (sceneSeen) {
            break;  // the game ended its last scene
        }
    }
    // The exit flag, a closed window and the end of the last scene all lead here, so stored values
    // are flushed in each case.
    engine::UserDefault::getInstance()->flush();
    return 0;
}

// Each frame advances the game by exactly 1/60 second however long it took, so frame 120 shows the
// game at 2 seconds on a slow machine too.
int DesktopApp::runScreenshot(const AppOptions& options) {
    engine::Director* director = engine::Director::getInstance();
    LifeCycle lifeCycle(nullptr);  // a picture run has no background
    const float step = 1.0f / 60;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double busy = 0;
    for (int frame = 1; frame <= options.frames; ++frame) {
        if (!pumpEvents(lifeCycle)) {
            std::fprintf(stderr, "jellomere: window closed before the screenshot was taken\n");
            return 1;
        }
        const Uint64 begin = SDL_GetPerformanceCounter();
        mRenderer.setDesignSize(director->getDesignResolutionSize());
        director->mainLoop(step);
        // Waits until the drawing is really done, so that busy covers it and not just the issuing
        // of GL calls. Events and buffer swaps stay outside the measured span.
        glFinish();
        busy += static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency;
        // The last frame is not swapped, because the back buffer's content is not guaranteed after
        // a swap and readPixels still needs it.
        if (frame < options.frames) {
            mWindow.swapBuffers();
        }
    }
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    std::string error;
    if (!mRenderer.readPixels(&pixels, &w, &h) ||
        !engine::PngWriter::write(options.screenshotPath, pixels, w, h, &error)) {
        std::fprintf(stderr, "jellomere: --screenshot: %s\n",
                     error.empty() ? "the frame could not be read back" : error.c_str());
        return 1;
    }
    const engine::RenderStats& stats = mRenderer.getLastFrameStats();
    // uordblks leaves out large blocks that malloc maps directly; adding hblkhd counts them in.
    const struct mallinfo2 heap = mallinfo2();
    std::printf(
        "jellomere: wrote %s (%d x %d, frame %d): %zu draw calls, %zu quads, "
        "%.2f ms per frame on average, heap %.1f MB\n",
        options.screenshotPath.c_str(), w, h, options.frames, stats.drawCalls, stats.quads,
        busy * 1000.0 / options.frames,
        static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0));
    return 0;
}

// Can run more than once: the first full pass clears mStarted, and later calls only reach the
// window.
void DesktopApp::stop() {
    if (!mStarted) {
        mWindow.shutdown();
        return;
    }
    // The simulator's placeholders are nodes: they go with the director.
    GGBridge::setBackend(nullptr);
    // Scenes hold textures and sounds; they go before the GL context and the mixer.
    engine::Director::reset();
    // The process-wide caches go too, so that the leak checker sees a clean exit.
    engine::BMFontConfiguration::purgeCache();
    engine::GLProgramState::purgeCache();
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::TextureCache::getInstance().removeAll();
    engine::AudioEngine::getInstance().setBackend(nullptr);
    // The renderer goes before the window, as its GL objects need the context that goes with the
    // window.
    mRenderer.shutdown();
    mWindow.shutdown();
    mStarted = false;
}
