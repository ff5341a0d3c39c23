#include "engine/backends/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace engine {

namespace {
bool nonEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

SdlWindow::~SdlWindow() {
    shutdown();
}

bool SdlWindow::isDisplayAvailable(std::string* why) {
    // SDL would quietly fall back to an invisible off-screen driver; a player would see
    // nothing and not know why.
    if (nonEmpty("DISPLAY") || nonEmpty("WAYLAND_DISPLAY") || nonEmpty("SDL_VIDEODRIVER")) {
        return true;
    }
    if (why) {
        *why = "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
    }
    return false;
}

bool SdlWindow::init(const std::string& title, int width, int height, const GLContextAttrs& attrs,
                     bool hidden, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!mWindow) {
        *error = std::string("cannot open the window: ") + SDL_GetError();
        shutdown();
        return false;
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        *error = std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
        shutdown();
        return false;
    }
    SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext));
    mVsync = SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

void SdlWindow::shutdown() {
    if (mContext) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
        mContext = nullptr;
    }
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    // SDL's video stays up until the process ends: shutting it down unloads the window
    // system's libraries, whose last allocations a leak checker then reports with no
    // name to them. Nothing is lost by letting the process exit do it.
}

void SdlWindow::swapBuffers() {
    if (mWindow) {
        SDL_GL_SwapWindow(mWindow);
    }
}

void SdlWindow::getWindowSize(int* width, int* height) const {
    *width = *height = 0;
    if (mWindow) {
        SDL_GetWindowSize(mWindow, width, height);
    }
}

void SdlWindow::getDrawableSize(int* width, int* height) const {
    *width = *height = 0;
    if (mWindow) {
        SDL_GL_GetDrawableSize(mWindow, width, height);
    }
}

void SdlWindow::toggleFullScreen() {
    if (mWindow) {
        SDL_SetWindowFullscreen(mWindow, isFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

bool SdlWindow::isFullScreen() const {
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::getPlacement(int* x, int* y, int* width, int* height) const {
    *x = *y = *width = *height = 0;
    if (mWindow) {
        SDL_GetWindowPosition(mWindow, x, y);
        SDL_GetWindowSize(mWindow, width, height);
    }
}

bool SdlWindow::setPlacement(int x, int y, int width, int height) {
    if (!mWindow || width <= 0 || height <= 0) {
        return false;
    }
    // A display unplugged since the last run must not leave the window out of reach: some
    // part of its top edge, where it is dragged by, has to be on a display.
    const SDL_Rect top{x, y, width, 32};
    bool visible = false;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays && !visible; ++i) {
        SDL_Rect bounds;
        SDL_Rect overlap;
        visible = SDL_GetDisplayBounds(i, &bounds) == 0 &&
                  SDL_IntersectRect(&top, &bounds, &overlap) == SDL_TRUE && overlap.w >= 32;
    }
    if (!visible) {
        return false;
    }
    SDL_SetWindowSize(mWindow, width, height);
    SDL_SetWindowPosition(mWindow, x, y);
    return true;
}

}  // namespace engine
