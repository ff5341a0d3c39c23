/*
 * Sorts one SDL event at a time into two routes: input goes straight to the director's
 * EventDispatcher, while application and window changes go back to the caller as flags, at most
 * one per event. Mouse and finger positions are both brought to window points first and then to
 * design points by the director. The only state kept between events is whether the left button is
 * down, which ties a mouse press, its moves and its release into one touch.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <SDL2/SDL.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Several keys can share one code, so listeners cannot tell Escape from Backspace. Keys without a
// code of their own are still reported, as OTHER.
KeyCode keyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::BACK;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::ENTER;
        case SDLK_SPACE:
            return KeyCode::SPACE;
        case SDLK_LEFT:
            return KeyCode::LEFT;
        case SDLK_RIGHT:
            return KeyCode::RIGHT;
        case SDLK_UP:
            return KeyCode::UP;
        case SDLK_DOWN:
            return KeyCode::DOWN;
        case SDLK_F5:
            return KeyCode::RELOAD;
        default:
            return KeyCode::OTHER;
    }
}
}  // namespace

int SdlInput::touchIdForFinger(int64_t fingerId) {
    // Keeping the low 30 bits makes the id fit an int and never negative; adding 1 keeps it off
    // the mouse's 0. Finger 0 becomes touch 1, finger 5 touch 6.
    return 1 + static_cast<int>(fingerId & 0x3fffffff);
}

SdlInput::Result SdlInput::handle(const SDL_Event& event, Director* director, int windowWidth,
                                  int windowHeight) {
    Result result;
    // Fetched before the event type is known, so `director` must be valid even for a quit event.
    EventDispatcher* input = director->getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            result.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            result.background = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            result.foreground = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    result.background = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    result.foreground = true;
                    break;
                // SDL sends this for size changes made by the program as well as by the user.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    result.resized = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Fingers arrive on their own; SDL's mouse copies of them would count twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mMouseDown = true;
                input->dispatchTouchBegan(
                    0, director->convertFrameToDesign(Vec2(static_cast<float>(event.button.x),
                                                           static_cast<float>(event.button.y))));
            }
            break;
        case SDL_MOUSEMOTION:
            // Without a held button this is mere hovering, which has no counterpart in touches.
            if (event.motion.which != SDL_TOUCH_MOUSEID && mMouseDown) {
                input->dispatchTouchMoved(
                    0, director->convertFrameToDesign(Vec2(static_cast<float>(event.motion.x),
                                                           static_cast<float>(event.motion.y))));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only if its press was seen here, so listeners get no end without a
            // beginning.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                mMouseDown) {
                mMouseDown = false;
                input->dispatchTouchEnded(
                    0, director->convertFrameToDesign(Vec2(static_cast<float>(event.button.x),
                                                           static_cast<float>(event.button.y))));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: x = 0.5 in a window 800 wide
            // is 400. Mouse positions need no such scaling.
            const Vec2 frame(event.tfinger.x * static_cast<float>(windowWidth),
                             event.tfinger.y * static_cast<float>(windowHeight));
            const Vec2 design = director->convertFrameToDesign(frame);
            const int id = touchIdForFinger(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                input->dispatchTouchBegan(id, design);
            } else if (event.type == SDL_FINGERMOTION) {
                input->dispatchTouchMoved(id, design);
            } else {
                input->dispatchTouchEnded(id, design);
            }
            break;
        }
        case SDL_KEYDOWN:
            // A held key makes SDL repeat the down event; listeners get one press until the
            // release.
            if (!event.key.repeat) {
                input->dispatchKeyPressed(keyFor(event.key.keysym.sym));
            }
            break;
        case SDL_KEYUP:
            input->dispatchKeyReleased(keyFor(event.key.keysym.sym));
            break;
        default:
            break;
    }
    return result;
}

}  // namespace engine
