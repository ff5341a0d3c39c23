#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

namespace engine {

class Node;
class Scene;

// Routes input to listeners.
//
// Order: fixed-priority listeners with a negative priority first (lowest value first), then
// scene-graph listeners with the node drawn in front first, then fixed priorities >= 0.
// Listeners of equal rank hear events in the order they were registered.
// A scene-graph listener only hears events while its node is running (in the running scene
// and not removed) and dies with its node.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher holds a reference to each registered listener.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);
    // Switching input off in the middle of a touch cancels it for its claimers, so that
    // nothing is left pressed when input comes back.
    void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }

    // Input from a backend or a test, in design points. One touch at a time: a touch that
    // begins while another is down is ignored, and so are moves and ends of other ids. A
    // second "began" for the id that is down means its end was lost: the old touch is
    // cancelled and the new one starts.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    // Returns true when a listener stopped the event's propagation (it was consumed).
    bool dispatchKeyPressed(KeyCode key);
    bool dispatchKeyReleased(KeyCode key);

    size_t listenerCount() const;
    bool isTouchInProgress() const;

private:
    struct Impl;
    static void forget(std::vector<RefPtr<EventListener>> removed);
    Impl* mImpl;
    bool mEnabled = true;
};

}  // namespace engine
