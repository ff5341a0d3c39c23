#pragma once

#include <functional>

#include "engine/base/Color.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Scene.h"

namespace engine {
class Action;
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class Touch;
}  // namespace engine

// The base of every dialog. It dims what lies behind, slides in from the top and out again,
// takes every touch that reaches it (dialogs are modal: only the buttons inside still work,
// since they hear touches before the dialog does), closes on the Back key and tells its
// owner when it has been shown and when it has gone.
//
// Ownership: the parent it is shown on holds it; an owner that wants to show it again keeps
// a reference of its own (the play scene's pause dialog).
class Popup : public engine::Layer {
public:
    // Black at alpha 180: the dimming of every dialog of the game.
    static const engine::Color4B kMaskColor;
    static constexpr int kMaskZOrder = -10000;
    static constexpr float kMaskScale = 4;
    static constexpr float kSlideDuration = 0.15f;

    // With an invisible standard mask. Autoreleased, or null.
    static Popup* create();
    static Popup* createWithMask(bool visible, const engine::Color4B& color);

    Popup();
    ~Popup() override;

    bool initWithMask(bool visible, const engine::Color4B& color);

    // Puts the dialog on `parent` and plays its way in: after `delay` seconds when `delayed`,
    // `action` (the default slide when null), then onShow.
    void show(engine::Node* parent, int zOrder, engine::FiniteTimeAction* action = nullptr,
              bool delayed = false, float delay = 0);
    // Plays the way out (the default slide when null), removes the dialog from its parent
    // and runs onClose. A dialog already on its way out ignores further calls, so a button
    // and the Back key pressed together close it once.
    void close(engine::FiniteTimeAction* action = nullptr);
    bool isClosing() const { return mClosing; }

    virtual void onShow();
    virtual void onClose();
    // Places the dialog one window height above its place, where the default slide starts.
    virtual void onBeforeShow();
    virtual engine::FiniteTimeAction* getDefaultShowAction();
    virtual engine::FiniteTimeAction* getDefaultCloseAction();

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Back (Escape or Backspace on a keyboard) closes the dialog. Every key event is
    // consumed, so the scene behind never sees it.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    engine::LayerColor* mMask = nullptr;
    bool mClosedByBackKey = false;
    std::function<void()> mOnShow;
    std::function<void()> mOnClose;
    std::function<void()> mOnBackKeyClose;

private:
    void registerListeners();
    void unregisterListeners();

    // Held by the dispatcher while registered.
    engine::EventListenerKeyboard* mKeyListener = nullptr;
    engine::EventListenerTouchOneByOne* mTouchListener = nullptr;
    bool mClosing = false;
};
