#pragma once

namespace engine {

// Browser input for the canvas: mouse and touches become one-touch-at-a-time touches in
// design points, Escape and Backspace the Back key; the page becoming hidden or visible
// is reported to `onVisibility`.
class WebInput {
public:
    using VisibilityHandler = void (*)(bool visible, void* user);

    // `canvas` is a CSS selector such as "#canvas".
    void install(const char* canvas, VisibilityHandler onVisibility, void* user);

    VisibilityHandler visibilityHandler() const { return mOnVisibility; }
    void* user() const { return mUser; }
    bool mouseDown = false;

private:
    VisibilityHandler mOnVisibility = nullptr;
    void* mUser = nullptr;
};

}  // namespace engine
