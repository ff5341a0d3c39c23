#pragma once

#include <string>

#include "engine/platform/Application.h"

struct SDL_Window;

namespace engine {

// The desktop window with its OpenGL ES 2 context. Resizable; the context asks for vsync
// and reports whether it got it, so the main loop knows whether it must pace itself.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when no window system is reachable: no X11 or Wayland display is named and no
    // SDL video driver was chosen by hand. `why` says so in one line.
    static bool isDisplayAvailable(std::string* why);

    // Starts SDL's video, opens the window and makes its context current. On failure
    // returns false with SDL's reason in `error`.
    bool init(const std::string& title, int width, int height, const GLContextAttrs& attrs,
              bool hidden, std::string* error);
    void shutdown();

    void swapBuffers();
    bool hasVsync() const { return mVsync; }
    // The window in screen points (what mouse positions are in) and the drawing surface
    // in pixels (larger on high-density screens).
    void getWindowSize(int* width, int* height) const;
    void getDrawableSize(int* width, int* height) const;
    SDL_Window* handle() const { return mWindow; }

    // Switches between the window and the whole screen (the desktop's own resolution).
    void toggleFullScreen();
    bool isFullScreen() const;
    // Where the window stands on the desktop and its size, in screen points.
    void getPlacement(int* x, int* y, int* width, int* height) const;
    // Moves and sizes the window; a place that would leave no part of it on any display is
    // refused (false) and the window stays where it is.
    bool setPlacement(int x, int y, int width, int height);

private:
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mVsync = false;
};

}  // namespace engine
