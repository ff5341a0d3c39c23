#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

// Where a widget's picture comes from: an image file, or a sprite frame of a loaded sheet.
enum class TextureResType { LOCAL, PLIST };

// Base of the touchable UI nodes. A widget that is touch-enabled listens for touches on
// itself with scene-graph priority (the widget drawn in front hears first). It claims a
// touch that begins inside its box while it, its widget ancestors and its whole branch
// are enabled and visible; a claimed touch is swallowed unless told otherwise, so nodes
// behind never see it. A disabled widget claims nothing, so touches reach what is behind.
//
// A click is a claimed touch that also ends inside the box. Moving out of the box and back
// in is fine; a touch taken over by an enclosing scroll view (the player dragged it) never
// clicks.
class Widget : public Node {
    JM_REF_KIND(Widget, Node);

public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return mSwallowTouches; }
    // Whether touches also go to the enclosing scroll view, which needs them to tell a tap
    // from a drag. On by default.
    void setPropagateTouchEvents(bool propagate) { mPropagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return mPropagateTouchEvents; }

    // Pressed look: set while a claimed touch is inside the box.
    bool isHighlighted() const { return mHighlighted; }
    void setHighlighted(bool highlighted);

    void addTouchEventListener(TouchCallback callback) { mTouchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { mClickCallback = std::move(callback); }

    // Whether a point in world coordinates lies in the content box (edges included).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when an enclosing clipping widget (a scroll view) hides the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Whether this widget and every widget above it are enabled.
    bool isEnabledInTree() const;

    // A touch on a widget inside this one; scroll views use it to take over drags.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Ends the current touch without a click; what a parent calls when it takes over.
    void cancelTouchByParent();

    // Clipping widgets hide the parts of their children outside their box.
    virtual bool isClippingWidget() const { return false; }

protected:
    Widget() = default;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The look follows enabled and pressed states.
    virtual void onPressStateChanged() {}

    void propagateToParent(TouchEventType type, Touch* touch);
    Widget* getWidgetParent() const;
    void fireTouchEvent(TouchEventType type);

    bool mEnabled = true;
    bool mTouchEnabled = false;
    bool mSwallowTouches = true;
    bool mPropagateTouchEvents = true;
    bool mHighlighted = false;
    bool mTouchActive = false;
    bool mTakenByParent = false;

private:
    void registerListener();
    void unregisterListener();

    EventListenerTouchOneByOne* mListener = nullptr;
    TouchCallback mTouchCallback;
    ClickCallback mClickCallback;
};

}  // namespace engine::ui
