/*
 * Turns the touches that a scene-graph listener delivers into a pressed look, touch events and
 * clicks. onTouchBegan decides whether the widget claims a touch, and the later handlers do
 * nothing unless mTouchActive says it did. A claimed touch is first passed up through the widget
 * ancestors, where one of them may call cancelTouchByParent; mTakenByParent then keeps later moves
 * and the end from the callbacks, while the ancestors go on receiving them. The handlers hold a
 * reference on the widget while they run, as a callback may drop the last one.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace engine::ui {

Widget* Widget::create() {
    auto* w = new Widget();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// ---- states ---------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    if (mEnabled == enabled) {
        return;
    }
    mEnabled = enabled;
    if (!enabled) {
        // A touch in progress can no longer click.
        mHighlighted = false;
    }
    // One call covers both changes, since mHighlighted was written directly and not through
    // setHighlighted.
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (mHighlighted == highlighted) {
        return;
    }
    mHighlighted = highlighted;
    onPressStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    if (mTouchEnabled == enabled) {
        return;
    }
    mTouchEnabled = enabled;
    if (enabled) {
        registerListener();
    } else {
        unregisterListener();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    mSwallowTouches = swallow;
    if (mListener) {
        mListener->setSwallowTouches(swallow);
    }
}

void Widget::registerListener() {
    if (mListener) {
        return;
    }
    // Widgets do not outlive their listener: the node's destructor removes it.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(mSwallowTouches);
    // The lambdas hold a bare this and call the virtual handlers, so a subclass's overrides
    // receive the touches.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    mListener = listener;
}

void Widget::unregisterListener() {
    if (!mListener) {
        return;
    }
    Director::getInstance()->getEventDispatcher()->removeEventListener(mListener);
    mListener = nullptr;
    // With no active touch, a move, end or cancel that still arrives for the old one returns at
    // once.
    mTouchActive = false;
    mHighlighted = false;
}

// ---- geometry -------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    // A node scaled to nothing covers no area (and has no inverse).
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) {
        return false;
    }
    // The box test is done in the node's own space, so scale and rotation need no special case:
    // with scale 2 and the box's corner at world (100, 50), the point (120, 70) becomes (10, 10).
    const Vec2 local = toWorld.inverse().apply(worldPoint);
    return Rect(0, 0, mContentSize.width, mContentSize.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Starts above this widget and passes over plain nodes. Every clipping ancestor must contain
    // the point, so with nested scroll views the inner and the outer box both count.
    for (const Node* n = mParent; n; n = n->getParent()) {
        const auto* w = refCast<const Widget>(n);
        if (w && w->isClippingWidget() && !w->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

bool Widget::isEnabledInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        const auto* w = refCast<const Widget>(n);
        if (w && !w->mEnabled) {
            return false;
        }
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = mParent; n; n = n->getParent()) {
        if (auto* w = refCast<Widget>(n)) {
            return w;
        }
    }
    return nullptr;
}

// ---- touches --------------------------------------------------------------------------

void Widget::fireTouchEvent(TouchEventType type) {
    if (mTouchCallback) {
        // Called through a copy, because the callback may set another one and so destroy the
        // function object that is running.
        TouchCallback callback = mTouchCallback;
        callback(this, type);
    }
}

void Widget::propagateToParent(TouchEventType type, Touch* touch) {
    if (!mPropagateTouchEvents) {
        return;
    }
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, this, touch);
    }
}

// The base only relays, with sender still the widget that was touched; a widget with propagation
// off ends the chain here.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!mPropagateTouchEvents) {
        return;
    }
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::cancelTouchByParent() {
    if (!mTouchActive || mTakenByParent) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    // mTouchActive stays true so that the following moves and the end still reach the parent that
    // took over. Set before the callback, this flag also makes a repeated call return early, so
    // CANCELED fires once for the touch.
    mTakenByParent = true;
    setHighlighted(false);
    fireTouchEvent(TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    mTouchActive = false;
    mTakenByParent = false;
    if (!mTouchEnabled || !isEnabledInTree() || !isVisibleInTree()) {
        return false;
    }
    const Vec2 p = touch->getLocation();
    if (!hitTest(p) || !isClippingParentContainsPoint(p)) {
        return false;
    }
    // A callback may remove the widget from its parent, dropping the last reference.
    RefPtr<Widget> keepAlive(this);
    // Set before propagating, as cancelTouchByParent ignores a widget without an active touch.
    mTouchActive = true;
    setHighlighted(true);
    propagateToParent(TouchEventType::BEGAN, touch);
    fireTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    if (!mTouchActive) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    propagateToParent(TouchEventType::MOVED, touch);
    if (mTakenByParent) {
        return;
    }
    const Vec2 p = touch->getLocation();
    setHighlighted(mEnabled && hitTest(p) && isClippingParentContainsPoint(p));
    fireTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* event) {
    (void)event;
    if (!mTouchActive) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    propagateToParent(TouchEventType::ENDED, touch);
    // Cleared only after the ancestors have heard ENDED, so that one of them can still take the
    // touch over at that point.
    mTouchActive = false;
    setHighlighted(false);
    if (mTakenByParent) {
        return;
    }
    const Vec2 p = touch->getLocation();
    const bool inside = hitTest(p) && isClippingParentContainsPoint(p);
    // Checked again because the widget or an ancestor may have been disabled or hidden since the
    // touch began.
    if (inside && isEnabledInTree() && isVisibleInTree()) {
        fireTouchEvent(TouchEventType::ENDED);
        if (mClickCallback) {
            ClickCallback callback = mClickCallback;
            callback(this);
        }
    } else {
        fireTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
    (void)event;
    if (!mTouchActive) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    propagateToParent(TouchEventType::CANCELED, touch);
    mTouchActive = false;
    setHighlighted(false);
    // A touch taken over has already fired CANCELED in cancelTouchByParent.
    if (!mTakenByParent) {
        fireTouchEvent(TouchEventType::CANCELED);
    }
}

}  // namespace engine::ui
