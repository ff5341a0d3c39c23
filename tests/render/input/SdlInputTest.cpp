/*
 * Hands SDL events built in memory straight to SdlInput and checks its two outputs: the touches
 * and keys that reach a running scene, and the flags in the Result it returns. The fixture's
 * listeners turn what the scene receives into lines of text in a log, so a test sends events and
 * then compares lines. The scene has to be running before the first event is sent. Tests that send
 * several cases through one fixture clear the log between them when they read it.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Vec2;

// A running scene that writes down what reaches it.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director outlives a single test, so it is reset here and again in TearDown; the
        // listeners below capture this fixture and must not be called after it is gone.
        engine::Director::reset();
        director = engine::Director::getInstance();
        // The default window: 480 x 854 points showing the 768 x 1356 design area.
        director->setFrameSize(engine::Size(480, 854));
        // EXACT_FIT scales each axis on its own: x by 768 / 480 = 1.6 and y by 1356 / 854, about
        // 1.588. The window's centre (240, 427) therefore becomes (384, 678).
        director->setDesignResolutionSize(768, 1356, engine::ResolutionPolicy::EXACT_FIT);
        engine::Scene* scene = engine::Scene::create();
        auto* touch = engine::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            record("began", t->getId(), t->getLocation());
            // True claims the touch, so that its moves and its end come to this listener as well.
            return true;
        };
        touch->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            record("moved", t->getId(), t->getLocation());
        };
        touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            record("ended", t->getId(), t->getLocation());
        };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode k, engine::Event*) {
            log.push_back("press " + std::to_string(static_cast<int>(k)));
        };
        keys->onKeyReleased = [this](engine::KeyCode k, engine::Event*) {
            log.push_back("release " + std::to_string(static_cast<int>(k)));
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        director->runWithScene(scene);
        // One pass with no time elapsed lets the director take up the scene before a test sends
        // input.
        director->mainLoop(0);
    }
    void TearDown() override { engine::Director::reset(); }

    void record(const char* what, int id, Vec2 p) {
        char line[96];
        // One fixed decimal lets the tests compare float positions as exact text.
        std::snprintf(line, sizeof line, "%s %d %.1f %.1f", what, id, p.x, p.y);
        log.push_back(line);
    }
    engine::SdlInput::Result send(const SDL_Event& e) {
        // The size must match the frame size given in SetUp, or positions would scale differently
        // from what the tests expect.
        return input.handle(e, director, 480, 854);
    }

    // SDL gives mouse events it makes from touches the id SDL_TOUCH_MOUSEID in `which`; the
    // default 0 stands for an ordinary mouse.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode code) {
        // Zeroing leaves `repeat` at 0 and the modifiers at KMOD_NONE: a first, plain press until
        // a test changes it.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    engine::Director* director = nullptr;
    engine::SdlInput input;
    std::vector<std::string> log;
};

// SDL counts y down from the top and the design area counts it up from the bottom, so window y 854
// becomes 0 and window y 0 becomes 1356.
TEST_F(SdlInputTest, MousePressDragReleaseIsOneTouchInDesignPoints) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 854));  // bottom-left corner
    send(mouseMotion(240, 427));                     // centre
    send(mouseButton(SDL_MOUSEBUTTONUP, 480, 0));    // top-right corner
    send(mouseMotion(100, 100));                     // hovering: no touch
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "began 0 0.0 0.0");
    EXPECT_EQ(log[1], "moved 0 384.0 678.0");
    EXPECT_EQ(log[2], "ended 0 768.0 1356.0");
}

// Finger positions are fractions of the window: x 0.5 gives 384, and y 0.25 from the top gives
// 0.75 * 1356 = 1017. Finger 7 arrives as touch 8, while the mouse's touch has id 0.
TEST_F(SdlInputTest, FingersCountOnceNotAlsoAsTheirMouseCopies) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.5f;
    send(down);
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 240, 427, SDL_TOUCH_MOUSEID));
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    up.tfinger.y = 0.25f;
    send(up);
    send(mouseButton(SDL_MOUSEBUTTONUP, 240, 427, SDL_TOUCH_MOUSEID));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "began 8 384.0 678.0");
    EXPECT_EQ(log[1], "ended 8 384.0 1017.0");
}

TEST_F(SdlInputTest, EscapeBackspaceAndAndroidBackAreTheBackKey) {
    const std::string back = std::to_string(static_cast<int>(engine::KeyCode::BACK));
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        log.clear();
        send(key(SDL_KEYDOWN, code));
        send(key(SDL_KEYUP, code));
        ASSERT_EQ(log.size(), 2u) << code;
        EXPECT_EQ(log[0], "press " + back);
        EXPECT_EQ(log[1], "release " + back);
    }
    log.clear();
    send(key(SDL_KEYUP, SDLK_a));
    // A key without a mapping of its own still arrives, as OTHER; at() throws if nothing was
    // logged, where [] would read past the end.
    EXPECT_EQ(log.at(0), "release " + std::to_string(static_cast<int>(engine::KeyCode::OTHER)));
}

TEST_F(SdlInputTest, F11AndAltEnterToggleFullScreenAndReachNoScene) {
    struct Case {
        SDL_Keycode code;
        Uint16 mod;
        bool toggles;
    };
    const Case cases[] = {{SDLK_F11, KMOD_NONE, true},      {SDLK_RETURN, KMOD_LALT, true},
                          {SDLK_KP_ENTER, KMOD_RALT, true}, {SDLK_RETURN, KMOD_NONE, false},
                          {SDLK_F10, KMOD_NONE, false},     {SDLK_RETURN, KMOD_LCTRL, false}};
    for (const Case& c : cases) {
        log.clear();
        SDL_Event down = key(SDL_KEYDOWN, c.code);
        down.key.keysym.mod = c.mod;
        SDL_Event up = key(SDL_KEYUP, c.code);
        up.key.keysym.mod = c.mod;
        EXPECT_EQ(send(down).toggleFullScreen, c.toggles) << c.code << " " << c.mod;
        EXPECT_FALSE(send(up).toggleFullScreen);
        // A toggling key must leave no trace of its press or its release, while the other
        // combinations must still log something.
        EXPECT_EQ(log.empty(), c.toggles) << c.code << " " << c.mod;
    }
    // Held down, the key toggles once.
    SDL_Event held = key(SDL_KEYDOWN, SDLK_F11);
    held.key.repeat = 1;
    EXPECT_FALSE(send(held).toggleFullScreen);
}

TEST_F(SdlInputTest, KeyRepeatIsNotANewPress) {
    // Escape logs a press when `repeat` is 0, so an empty log here can only come from the repeat
    // flag.
    SDL_Event held = key(SDL_KEYDOWN, SDLK_ESCAPE);
    held.key.repeat = 1;
    send(held);
    EXPECT_TRUE(log.empty());
}

TEST_F(SdlInputTest, WindowEventsBecomeLifeCycleFlags) {
    struct Case {
        Uint8 event;
        bool background, foreground, resized;
    };
    for (const Case& c : {Case{SDL_WINDOWEVENT_MINIMIZED, true, false, false},
                          Case{SDL_WINDOWEVENT_FOCUS_LOST, true, false, false},
                          Case{SDL_WINDOWEVENT_RESTORED, false, true, false},
                          Case{SDL_WINDOWEVENT_FOCUS_GAINED, false, true, false},
                          Case{SDL_WINDOWEVENT_SIZE_CHANGED, false, false, true},
                          Case{SDL_WINDOWEVENT_MOVED, false, false, false}}) {
        const engine::SdlInput::Result r = send(window(c.event));
        // The cast prints the event as a number; a Uint8 would be streamed as a character.
        EXPECT_EQ(r.background, c.background) << int(c.event);
        EXPECT_EQ(r.foreground, c.foreground) << int(c.event);
        EXPECT_EQ(r.resized, c.resized) << int(c.event);
        EXPECT_FALSE(r.quit);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(send(quit).quit);
}

}  // namespace
