#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return mType; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

    // Set by the dispatcher.
    Node* getAssociatedNode() const { return mNode; }
    int getFixedPriority() const { return mFixedPriority; }
    bool isPaused() const { return mPaused; }
    bool isRegistered() const { return mRegistered; }

protected:
    explicit EventListener(Type type) : mType(type) {}

private:
    friend class EventDispatcher;
    Type mType;
    bool mEnabled = true;
    bool mPaused = false;
    bool mRegistered = false;
    Node* mNode = nullptr;
    int mFixedPriority = 0;
};

// Touches arrive one at a time. onTouchBegan decides whether the listener claims the
// touch; only a claimer gets moved/ended/cancelled for it. A swallowing claimer hides the
// touch from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { mSwallow = swallow; }
    bool isSwallowTouches() const { return mSwallow; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool mSwallow = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
