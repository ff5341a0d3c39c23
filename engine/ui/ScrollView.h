#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Touch.h"

#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollViewDelegate;

// A vertical scroll view. Its content lives in the inner container, a plain node whose
// position is the content offset: (0, 0) shows the bottom of the content at the bottom
// of the view, and scrolling up to see higher content makes the offset's y negative, down
// to viewHeight - innerHeight at the top. Content shorter than the view stays at the top.
//
// Dragging moves the content with the finger; past an end it follows at half the speed.
// On release it glides on with the finger's speed, slowing down, and springs back inside
// the ends. All of it is stepped by the scheduler, one frame at a time.
//
// Widgets inside keep working: a touch that starts on a button belongs to the button
// until the finger has moved kDragThreshold points, at which point the scroll view takes
// it over and the button never clicks.
//
// Children added to the scroll view go into the inner container. The view clips its
// content to its box when drawn, and touches outside the box reach no widget inside.
class ScrollView : public Widget {
public:
    enum class Direction { VERTICAL };

    static ScrollView* create();
    static ScrollView* create(const Size& viewSize);
    bool init() override;
    ~ScrollView() override;

    // The view size is the content size of the scroll view itself.
    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }
    void setDirection(Direction direction) { mDirection = direction; }
    Direction getDirection() const { return mDirection; }

    Node* getInnerContainer() const { return mInner; }
    // Leaves the offset as it is; set it afterwards if the change should move the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;

    // Stops any glide or animation. A direct set may place the content past an end;
    // only a non-bounceable view keeps it within the ends.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // The range the content settles in: y from minContainerOffset().y (top of the content
    // in view) to maxContainerOffset().y (bottom in view).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Not owned; clear it before the delegate goes away.
    void setDelegate(ScrollViewDelegate* delegate) { mDelegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return mDelegate; }
    // Without bounce the content never goes past an end, neither dragged nor gliding.
    void setBounceable(bool bounceable) { mBounceable = bounceable; }
    bool isBounceable() const { return mBounceable; }
    void setClippingToBounds(bool clipping) { mClipping = clipping; }
    bool isClippingToBounds() const { return mClipping; }

    bool isDragging() const { return mDragging; }
    // Gliding, springing back or animating.
    bool isScrolling() const;
    void stopScrolling();

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool isClippingWidget() const override { return mClipping; }
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               uint8_t parentOpacity) override;

    // Points a finger moves on a widget inside before the touch becomes a drag.
    static constexpr float kDragThreshold = 10;
    // Seconds of setContentOffset(offset, true).
    static constexpr float kAnimatedDuration = 0.15f;

protected:
    ScrollView() = default;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    struct Sample {
        double time;
        float y;
    };

    void handlePress(Touch* touch);
    void handleMove(Touch* touch);
    void handleRelease();
    // Moves the content and tells the delegate when the offset changed.
    void applyOffset(const Vec2& offset);
    float clampY(float y) const;
    void stepGlide(float dt);
    void stepBounce(float dt);

    Node* mInner = nullptr;
    ScrollViewDelegate* mDelegate = nullptr;
    Direction mDirection = Direction::VERTICAL;
    bool mBounceable = true;
    bool mClipping = true;

    bool mTouchDown = false;
    // The touch being followed; held so that a new touch can never look like it.
    RefPtr<Touch> mTouch;
    bool mDragging = false;
    Vec2 mPressPoint;
    float mLastTouchY = 0;
    // The last moves of a drag, oldest first: a handful, for the release velocity.
    std::vector<Sample> mSamples;
    float mVelocity = 0;
    // After a touch: spring back inside the ends once the glide is over.
    bool mSettling = false;

    bool mAnimating = false;
    Vec2 mAnimationFrom;
    Vec2 mAnimationTo;
    float mAnimationDuration = 0;
    float mAnimationElapsed = 0;
};

}  // namespace engine::ui
