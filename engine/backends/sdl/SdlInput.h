#pragma once

#include <cstdint>

union SDL_Event;

namespace engine {

class Director;

// Turns SDL's events into the engine's: the mouse and fingers become one-touch-at-a-time
// touches in design points, Escape, Backspace and Android's Back become the Back key.
// Window events come back as flags for the main loop to act on.
class SdlInput {
public:
    struct Result {
        bool quit = false;
        // Minimised, hidden or lost focus; or the opposite.
        bool background = false;
        bool foreground = false;
        bool resized = false;
        // F11 or Alt+Enter: the window asks to go to or leave the whole screen.
        bool toggleFullScreen = false;
    };

    // F11, or Enter (either one) with an Alt key held.
    static bool isFullScreenKey(int sym, int modifiers);

    // `windowWidth`/`windowHeight`: the window in points, which finger positions (0..1)
    // are scaled by.
    Result handle(const SDL_Event& event, Director* director, int windowWidth, int windowHeight);

    bool isMouseDown() const { return mMouseDown; }

private:
    // Mouse presses are touch 0; fingers keep their own ids above it.
    static int touchIdForFinger(int64_t fingerId);

    bool mMouseDown = false;
};

}  // namespace engine
