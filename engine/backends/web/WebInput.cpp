/*
 * Turns the browser's mouse, touch, key and visibility events into calls on the director's
 * EventDispatcher and on the owner's visibility handler. install() registers the static callbacks
 * with the WebInput as their user data; from then on the browser calls them, and positions go
 * through toDesign before they are dispatched. Mouse and fingers share one stream of touches, told
 * apart by id. A callback's return value decides whether the browser's own reaction to the event
 * is suppressed.
 */
#include "engine/backends/web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

Vec2 toDesign(long x, long y) {
    // Canvas positions are CSS pixels from the top-left, which is the director's frame.
    return Director::getInstance()->convertFrameToDesign(
        Vec2(static_cast<float>(x), static_cast<float>(y)));
}

// The left button acts as a finger with id 0. The mouseDown flag lets moves through only during a
// drag, and an end only after a beginning, so listeners do not see a touch that never began.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* input = static_cast<WebInput*>(data);
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    const Vec2 p = toDesign(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
        input->mouseDown = true;
        d->dispatchTouchBegan(0, p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && input->mouseDown) {
        d->dispatchTouchMoved(0, p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && input->mouseDown) {
        input->mouseDown = false;
        d->dispatchTouchEnded(0, p);
    }
    return EM_TRUE;
}

// The event lists every finger on the screen, so those that did not change are skipped: when one
// of two fingers moves, only that one is dispatched. The mask keeps ids positive whatever the
// browser's identifier is: 0 becomes 1, and -1 becomes 1073741824.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) {
            continue;
        }
        // Touch ids start above the mouse's 0.
        const int id = 1 + static_cast<int>(t.identifier & 0x3fffffff);
        const Vec2 p = toDesign(t.targetX, t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                d->dispatchTouchBegan(id, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                d->dispatchTouchMoved(id, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                d->dispatchTouchEnded(id, p);
                break;
            // Touchcancel is the one other type install() registers here.
            default:
                d->dispatchTouchCancelled(id, p);
                break;
        }
    }
    // Handled here: no page scrolling and no imitation mouse events afterwards.
    return EM_TRUE;
}

// Compares the event's `key` text, which names the key's meaning and not its place on the
// keyboard.
KeyCode keyFor(const char* key) {
    if (!std::strcmp(key, "Escape") || !std::strcmp(key, "Backspace") ||
        !std::strcmp(key, "GoBack") || !std::strcmp(key, "BrowserBack")) {
        return KeyCode::BACK;
    }
    if (!std::strcmp(key, "Enter")) {
        return KeyCode::ENTER;
    }
    if (!std::strcmp(key, " ")) {
        return KeyCode::SPACE;
    }
    if (!std::strcmp(key, "ArrowLeft")) {
        return KeyCode::LEFT;
    }
    if (!std::strcmp(key, "ArrowRight")) {
        return KeyCode::RIGHT;
    }
    if (!std::strcmp(key, "ArrowUp")) {
        return KeyCode::UP;
    }
    if (!std::strcmp(key, "ArrowDown")) {
        return KeyCode::DOWN;
    }
    // Keys without a code of their own are still dispatched, as OTHER.
    return KeyCode::OTHER;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const KeyCode key = keyFor(e->key);
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        // A held key sends keydown again and again; only the first one counts as a press. The
        // repeats still reach the return below, so a held Backspace stays suppressed too.
        if (!e->repeat) {
            d->dispatchKeyPressed(key);
        }
    } else {
        d->dispatchKeyReleased(key);
    }
    // Backspace must not take the player back a page; other keys keep their browser use.
    return key == KeyCode::BACK ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto* input = static_cast<WebInput*>(data);
    // The handler may be null. It is told whether the page is visible, the reverse of the event's
    // `hidden`.
    if (input->visibilityHandler()) {
        input->visibilityHandler()(!e->hidden, input->user());
    }
    return EM_FALSE;
}

}  // namespace

// The browser keeps `this` as a bare pointer, so the WebInput must stay alive and in place as long
// as the callbacks are registered. Handler and user are stored first, so they are there for the
// first event.
void WebInput::install(const char* canvas, VisibilityHandler onVisibility, void* user) {
    mOnVisibility = onVisibility;
    mUser = user;
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    // Keys are taken from the window because a canvas gets key events only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibilityChange);
}

}  // namespace engine
