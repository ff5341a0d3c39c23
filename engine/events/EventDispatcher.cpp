#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/SortStably.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

using ListenerList = std::vector<RefPtr<EventListener>>;

struct EventDispatcher::Impl {
    // Registration order; each entry holds the dispatcher's reference.
    ListenerList listeners;

    bool touchDown = false;
    int touchId = 0;
    RefPtr<Touch> touch;
    ListenerList claimers;

    // Working space of orderedListeners, which calls no callback, so one is enough.
    std::vector<size_t> drawKey;
};

namespace {

// Whether the listener may hear an event right now. Checked again before every call,
// because an earlier callback of the same event may have removed, paused or hidden it.
bool isAvailable(const EventListener* listener) {
    if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) {
        return false;
    }
    const Node* node = listener->getAssociatedNode();
    return !node || (node->isRunning() && node->isVisibleInTree());
}

// Where `node` comes in the drawing of `scene`, as a key that compares like the drawing
// order: one entry per level from the scene down, the place among the parent's drawing
// steps (children behind the parent, the parent itself, children in front). False when the
// node is not drawn in that scene (hidden, or in another tree). Only the node's own line
// of ancestors is looked at, not the whole scene.
bool drawPosition(const Node* node, const Scene* scene, std::vector<size_t>* key) {
    key->clear();
    // The parent's own step comes after its children with a negative z-order.
    auto selfStep = [](const Node* n) {
        const auto& children = n->getChildren();
        size_t behind = 0;
        while (behind < children.size() && children[behind]->getLocalZOrder() < 0) {
            ++behind;
        }
        return behind;
    };
    if (!node->isVisible()) {
        return false;
    }
    key->push_back(selfStep(node));
    const Node* child = node;
    for (const Node* parent = node->getParent(); parent != nullptr;
         child = parent, parent = parent->getParent()) {
        if (!parent->isVisible()) {
            return false;
        }
        const auto& siblings = parent->getChildren();
        const size_t index = static_cast<size_t>(
            std::find(siblings.begin(), siblings.end(), child) - siblings.begin());
        key->push_back(child->getLocalZOrder() < 0 ? index : index + 1);
    }
    if (child != scene) {
        return false;
    }
    std::reverse(key->begin(), key->end());
    return true;
}

// Dispatch order for one event, taken as a snapshot: listeners added by a callback wait
// for the next event, and removed ones stay alive (but silent) until the snapshot goes.
ListenerList orderedListeners(const ListenerList& all, EventListener::Type type,
                              std::vector<size_t>* key) {
    ListenerList before;
    ListenerList sceneGraph;
    ListenerList after;
    for (const auto& l : all) {
        if (l->getType() != type || !isAvailable(l.get())) {
            continue;
        }
        if (l->getAssociatedNode()) {
            sceneGraph.push_back(l);
        } else if (l->getFixedPriority() < 0) {
            before.push_back(l);
        } else {
            after.push_back(l);
        }
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->getFixedPriority() < b->getFixedPriority();
    };
    sortStably(before, byPriority);
    sortStably(after, byPriority);

    // Only nodes drawn as part of the running scene can be hit; their drawing position
    // decides who is in front.
    const Scene* scene = sceneGraph.empty() ? nullptr : Director::getInstance()->getRunningScene();
    if (sceneGraph.size() == 1) {
        // One listener (most often a play's board) has nothing to be sorted against; it
        // still hears only where it is drawn.
        if (scene == nullptr || !drawPosition(sceneGraph[0]->getAssociatedNode(), scene, key)) {
            sceneGraph.clear();
        }
    } else if (!sceneGraph.empty()) {
        std::vector<std::pair<std::vector<size_t>, RefPtr<EventListener>>> drawn;
        for (auto& l : sceneGraph) {
            if (scene != nullptr && drawPosition(l->getAssociatedNode(), scene, key)) {
                drawn.emplace_back(*key, std::move(l));
            }
        }
        sortStably(drawn, [](const auto& a, const auto& b) { return a.first > b.first; });
        sceneGraph.clear();
        for (auto& entry : drawn) {
            sceneGraph.push_back(std::move(entry.second));
        }
    }

    if (before.empty() && after.empty()) {
        return sceneGraph;
    }
    if (sceneGraph.empty() && (before.empty() || after.empty())) {
        return before.empty() ? std::move(after) : std::move(before);
    }
    ListenerList result;
    result.reserve(before.size() + sceneGraph.size() + after.size());
    for (auto* part : {&before, &sceneGraph, &after}) {
        for (auto& l : *part) {
            result.push_back(std::move(l));
        }
    }
    return result;
}

}  // namespace

EventDispatcher::EventDispatcher() : mImpl(new Impl()) {}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    delete mImpl;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: scene-graph listener without %s ignored",
            listener ? "a node" : "a listener");
        return;
    }
    if (listener->mRegistered) {
        log("EventDispatcher: listener registered twice; the second registration is ignored");
        return;
    }
    listener->mRegistered = true;
    listener->mNode = node;
    listener->mFixedPriority = 0;
    // A node that is not on stage yet starts hearing events from its onEnter.
    listener->mPaused = !node->isRunning();
    mImpl->listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) {
        log("EventDispatcher: null fixed-priority listener ignored");
        return;
    }
    if (listener->mRegistered) {
        log("EventDispatcher: listener registered twice; the second registration is ignored");
        return;
    }
    listener->mRegistered = true;
    listener->mNode = nullptr;
    listener->mFixedPriority = priority;
    listener->mPaused = false;
    mImpl->listeners.emplace_back(listener);
}

namespace {
// Takes the matching listeners out of `list` and returns them, so that the references are
// dropped only after the list is consistent again: releasing a listener may destroy
// captured nodes, whose destructors call back into the dispatcher.
template <typename Pred>
ListenerList extract(ListenerList& list, Pred pred) {
    ListenerList removed;
    ListenerList kept;
    for (auto& l : list) {
        (pred(l.get()) ? removed : kept).push_back(std::move(l));
    }
    list.swap(kept);
    return removed;
}
}  // namespace

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) {
        return;
    }
    forget(extract(mImpl->listeners, [listener](EventListener* l) { return l == listener; }));
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Every node that leaves the scene asks; most have no listener, and the list is not
    // rebuilt for them.
    if (!node || std::none_of(mImpl->listeners.begin(), mImpl->listeners.end(),
                              [node](const RefPtr<EventListener>& l) {
                                  return l->getAssociatedNode() == node;
                              })) {
        return;
    }
    forget(extract(mImpl->listeners,
                   [node](EventListener* l) { return l->getAssociatedNode() == node; }));
}

void EventDispatcher::removeAllEventListeners() {
    ListenerList claimers;
    claimers.swap(mImpl->claimers);
    mImpl->touchDown = false;
    mImpl->touch.reset();
    forget(extract(mImpl->listeners, [](EventListener*) { return true; }));
}

void EventDispatcher::forget(std::vector<RefPtr<EventListener>> removed) {
    // A listener kept alive by a dispatch in progress (or by its owner) must know that it
    // is out, and must not point at a node that may be about to die.
    for (auto& l : removed) {
        l->mRegistered = false;
        l->mNode = nullptr;
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    for (auto& l : mImpl->listeners) {
        if (l->mNode == node) {
            l->mPaused = true;
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    for (auto& l : mImpl->listeners) {
        if (l->mNode == node) {
            l->mPaused = false;
        }
    }
}

size_t EventDispatcher::listenerCount() const {
    return mImpl->listeners.size();
}

bool EventDispatcher::isTouchInProgress() const {
    return mImpl->touchDown;
}

void EventDispatcher::setEnabled(bool enabled) {
    if (!enabled && mEnabled && mImpl->touchDown) {
        dispatchTouchCancelled(mImpl->touchId, mImpl->touch->getLocation());
    }
    mEnabled = enabled;
}

// ---- touches --------------------------------------------------------------------------

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (!mEnabled) {
        return;
    }
    if (mImpl->touchDown) {
        if (id != mImpl->touchId) {
            return;
        }
        dispatchTouchCancelled(id, mImpl->touch->getLocation());
    }
    RefPtr<Touch> touch(new Touch());
    touch->release();  // the RefPtr holds the only reference
    touch->setTouchInfo(id, location, true);
    mImpl->touchDown = true;
    mImpl->touchId = id;
    mImpl->touch = touch;
    mImpl->claimers.clear();

    Event event(Event::Type::TOUCH);
    for (auto& l : orderedListeners(mImpl->listeners, EventListener::Type::TOUCH_ONE_BY_ONE,
                                    &mImpl->drawKey)) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!isAvailable(listener) || !listener->onTouchBegan) {
            continue;
        }
        event.setCurrentTarget(listener->getAssociatedNode());
        const bool claimed = listener->onTouchBegan(touch.get(), &event);
        // A callback may have ended this touch (by disabling input) or removed the listener.
        if (!mImpl->touchDown || mImpl->touch.get() != touch.get()) {
            return;
        }
        if (claimed && listener->isRegistered()) {
            mImpl->claimers.push_back(l);
            if (listener->isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
}

namespace {
enum class TouchPhase { MOVED, ENDED, CANCELLED };

void sendToClaimers(const ListenerList& claimers, Touch* touch, TouchPhase phase) {
    Event event(Event::Type::TOUCH);
    for (const auto& l : claimers) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!isAvailable(listener)) {
            continue;
        }
        const auto& fn = phase == TouchPhase::MOVED   ? listener->onTouchMoved
                         : phase == TouchPhase::ENDED ? listener->onTouchEnded
                                                      : listener->onTouchCancelled;
        if (!fn) {
            continue;
        }
        event.setCurrentTarget(listener->getAssociatedNode());
        fn(touch, &event);
        if (event.isStopped()) {
            break;
        }
    }
}
}  // namespace

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    if (!mEnabled || !mImpl->touchDown || id != mImpl->touchId) {
        return;
    }
    RefPtr<Touch> touch = mImpl->touch;
    touch->setTouchInfo(id, location, false);
    ListenerList claimers = mImpl->claimers;
    sendToClaimers(claimers, touch.get(), TouchPhase::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    if (!mEnabled || !mImpl->touchDown || id != mImpl->touchId) {
        return;
    }
    // The touch is over before anyone hears of its end, so that a callback can never see
    // it as still down.
    RefPtr<Touch> touch = std::move(mImpl->touch);
    ListenerList claimers;
    claimers.swap(mImpl->claimers);
    mImpl->touchDown = false;
    touch->setTouchInfo(id, location, false);
    sendToClaimers(claimers, touch.get(), TouchPhase::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    if (!mImpl->touchDown || id != mImpl->touchId) {
        return;
    }
    RefPtr<Touch> touch = std::move(mImpl->touch);
    ListenerList claimers;
    claimers.swap(mImpl->claimers);
    mImpl->touchDown = false;
    touch->setTouchInfo(id, location, false);
    sendToClaimers(claimers, touch.get(), TouchPhase::CANCELLED);
}

// ---- keys -----------------------------------------------------------------------------

namespace {
bool dispatchKey(const ListenerList& all, std::vector<size_t>* drawKey, KeyCode key, bool pressed) {
    Event event(Event::Type::KEYBOARD);
    for (auto& l : orderedListeners(all, EventListener::Type::KEYBOARD, drawKey)) {
        auto* listener = static_cast<EventListenerKeyboard*>(l.get());
        if (!isAvailable(listener)) {
            continue;
        }
        const auto& fn = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!fn) {
            continue;
        }
        event.setCurrentTarget(listener->getAssociatedNode());
        fn(key, &event);
        if (event.isStopped()) {
            return true;
        }
    }
    return false;
}
}  // namespace

bool EventDispatcher::dispatchKeyPressed(KeyCode key) {
    return mEnabled && dispatchKey(mImpl->listeners, &mImpl->drawKey, key, true);
}

bool EventDispatcher::dispatchKeyReleased(KeyCode key) {
    return mEnabled && dispatchKey(mImpl->listeners, &mImpl->drawKey, key, false);
}

}  // namespace engine
