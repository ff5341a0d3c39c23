/*
 * Scrolls content vertically by finger, glide, bounce or timed animation. Children added to the
 * view go into the container mInner, whose position is the scroll offset. Touches arrive from the
 * view itself or, through interceptTouchEvent, from a widget inside; both ways share the same
 * press, move and release steps. A release leaves a velocity and the settling flag, and update
 * then works them off frame by frame: the glide until its speed is zero, then the bounce. All
 * these movements go through applyOffset, which tells the delegate.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine::ui {

namespace {

// How the glide slows down: the speed left after one second, as a fraction.
constexpr float kGlideFriction = 0.05f;
// Past an end the glide dies much faster, so that the overshoot stays short.
constexpr float kOvershootDamping = 30;
// Speeds below this (points per second) end the glide.
constexpr float kStopSpeed = 10;
// Limits the speed a release hands to the glide, in points per second.
constexpr float kMaxSpeed = 6000;
// The spring back closes this share of the distance per second, exponentially.
constexpr float kBounceRate = 18;
// Within this distance the bounce jumps to its target, which the exponential approach alone would
// only creep towards.
constexpr float kSnapDistance = 0.5f;
// The finger's speed is measured over this last stretch of the drag.
constexpr double kVelocityWindow = 0.1;

}  // namespace

ScrollView* ScrollView::create() {
    auto* v = new ScrollView();
    if (!v->init()) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

ScrollView* ScrollView::create(const Size& viewSize) {
    ScrollView* v = create();
    if (v) {
        v->setViewSize(viewSize);
        // With the container as large as the view, both ends lie at 0 and there is nothing to
        // scroll until a larger size is set.
        v->setInnerContainerSize(viewSize);
    }
    return v;
}

bool ScrollView::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    mInner = Node::create();
    if (!mInner) {
        return false;
    }
    mInner->retain();
    // The two-argument form: the one-argument one would come back to our override.
    Node::addChild(mInner, 0);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

ScrollView::~ScrollView() {
    if (mInner) {
        mInner->release();
    }
}

// ---- content --------------------------------------------------------------------------

void ScrollView::addChild(Node* child) {
    mInner->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    mInner->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    mInner->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    mInner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Children added through this view have mInner as their parent. The other branch serves the
    // view's direct children, such as mInner itself.
    if (child && child->getParent() == mInner) {
        mInner->removeChild(child, cleanup);
    } else {
        Node::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Empties the container only; Node's own version on this view would take out mInner too.
    mInner->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    mInner->setContentSize(Size(std::max(0.0f, size.width), std::max(0.0f, size.height)));
}

const Size& ScrollView::getInnerContainerSize() const {
    return mInner->getContentSize();
}

// ---- offset ---------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const {
    return mInner->getPosition();
}

Vec2 ScrollView::minContainerOffset() const {
    const Size& view = getViewSize();
    const Size& inner = getInnerContainerSize();
    // A view 300 high with content 1000 high gives y = -700, where the tops meet; at 0 the bottoms
    // meet. Content 200 high gives 100, and maxContainerOffset then gives 100 as well, so short
    // content stays at the top.
    return Vec2(std::min(0.0f, view.width - inner.width), view.height - inner.height);
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, std::max(0.0f, minContainerOffset().y));
}

float ScrollView::clampY(float y) const {
    // std::clamp needs its lower bound not to exceed the upper one, which holds because the
    // maximum is derived from the minimum.
    return std::clamp(y, minContainerOffset().y, maxContainerOffset().y);
}

void ScrollView::applyOffset(const Vec2& offset) {
    // An unchanged offset is not reported, so a delegate that sets the same offset from its
    // callback does not recurse without end.
    if (offset == mInner->getPosition()) {
        return;
    }
    mInner->setPosition(offset);
    if (mDelegate) {
        // The delegate may move the content again (or drop this view); keep it alive.
        RefPtr<ScrollView> keepAlive(this);
        mDelegate->scrollViewDidScroll(this);
    }
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedDuration);
        return;
    }
    stopScrolling();
    // With bouncing on, an offset past an end is taken as it is. No spring back starts from here,
    // as stopScrolling has just cleared mSettling.
    applyOffset(mBounceable ? offset : Vec2(offset.x, clampY(offset.y)));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    // Written this way round so that NaN also takes the direct path. update divides by the
    // duration, so it must be above zero.
    if (!(seconds > 0)) {
        setContentOffset(offset, false);
        return;
    }
    // Must come before the fields below are set, since it clears mAnimating.
    stopScrolling();
    mAnimating = true;
    mAnimationFrom = getContentOffset();
    mAnimationTo = mBounceable ? offset : Vec2(offset.x, clampY(offset.y));
    mAnimationDuration = seconds;
    mAnimationElapsed = 0;
}

bool ScrollView::isScrolling() const {
    return mAnimating || mVelocity != 0 || mSettling;
}

void ScrollView::stopScrolling() {
    mAnimating = false;
    mVelocity = 0;
    mSettling = false;
}

// ---- stepping -------------------------------------------------------------------------

void ScrollView::update(float dt) {
    if (mAnimating) {
        mAnimationElapsed += dt;
        // Capped at 1 so that a late frame does not run past the target. At t = 0.5 the eased
        // value is 0.75: three quarters of the way in half the time.
        const float t = std::min(1.0f, mAnimationElapsed / mAnimationDuration);
        // Eases out, like a flick coming to rest.
        const float e = 1 - (1 - t) * (1 - t);
        const Vec2 to = mAnimationTo;
        // Cleared before applyOffset, because the delegate called from there may start a new
        // animation, which clearing afterwards would cancel.
        if (t >= 1) {
            mAnimating = false;
        }
        applyOffset(mAnimationFrom + (to - mAnimationFrom) * e);
        return;
    }
    // Tested after the animation, so one started while a finger is down still runs.
    if (mTouchDown) {
        return;
    }
    // mSettling stays set during the glide, so the bounce takes over as soon as the speed is zero.
    if (mVelocity != 0) {
        stepGlide(dt);
    } else if (mSettling) {
        stepBounce(dt);
    }
}

void ScrollView::stepGlide(float dt) {
    const Vec2 offset = getContentOffset();
    float y = offset.y + mVelocity * dt;
    // A power of dt makes the slowing independent of the frame rate: 1000 points per second fall
    // to 50 after one second, in 30 steps or in 60.
    mVelocity *= std::pow(kGlideFriction, dt);
    if (!mBounceable) {
        const float clamped = clampY(y);
        // Without bouncing, the end acts as a wall and the glide is over.
        if (clamped != y) {
            mVelocity = 0;
        }
        y = clamped;
    } else if (y != clampY(y)) {
        // At 60 frames per second this factor is exp(-0.5), about 0.61 a frame, on top of the
        // friction.
        mVelocity *= std::exp(-kOvershootDamping * dt);
    }
    // The decay never reaches zero by itself, and update goes on to the bounce only at exactly
    // zero.
    if (std::fabs(mVelocity) < kStopSpeed) {
        mVelocity = 0;
    }
    // Comes last, so that a delegate that stops or restarts the scrolling is not overruled by this
    // step.
    applyOffset(Vec2(offset.x, y));
}

void ScrollView::stepBounce(float dt) {
    const Vec2 offset = getContentOffset();
    const float target = clampY(offset.y);
    // At 60 frames per second about 26 % of the distance goes each frame: 100 points past the end
    // become 74.
    float y = offset.y + (target - offset.y) * (1 - std::exp(-kBounceRate * dt));
    if (std::fabs(target - y) < kSnapDistance) {
        y = target;
    }
    // Content within the ends is its own target, so settling finishes on the first step without
    // moving it. Without bouncing, the target is reached in one step.
    if (y == target || !mBounceable) {
        mSettling = false;
    }
    applyOffset(Vec2(offset.x, mBounceable ? y : target));
}

// ---- touches --------------------------------------------------------------------------

void ScrollView::handlePress(Touch* touch) {
    // A press catches moving content where it is.
    stopScrolling();
    mTouchDown = true;
    mTouch = touch;
    mDragging = false;
    mPressPoint = touch->getLocation();
    mLastTouchY = mPressPoint.y;
    mSamples.clear();
    // The press counts as the first sample, so a single move is enough to measure a speed on
    // release.
    mSamples.push_back({Director::getInstance()->getTotalTime(), getContentOffset().y});
}

void ScrollView::handleMove(Touch* touch) {
    const float touchY = touch->getLocation().y;
    float dy = touchY - mLastTouchY;
    mLastTouchY = touchY;
    const Vec2 offset = getContentOffset();
    float y = offset.y;
    if (mBounceable) {
        // Past an end the content follows the finger at half speed: it feels held back.
        const bool past = (y + dy) != clampY(y + dy);
        // The step that crosses an end is halved as a whole: with the upper end at 0, an offset of
        // -4 and a dy of 10 lead to 1.
        y += past ? dy / 2 : dy;
    } else {
        y = clampY(y + dy);
    }
    const double now = Director::getInstance()->getTotalTime();
    mSamples.push_back({now, y});
    size_t old = 0;
    // Drops samples older than the window but keeps two, since a speed needs a pair.
    while (mSamples.size() - old > 2 && now - mSamples[old].time > kVelocityWindow) {
        ++old;
    }
    mSamples.erase(mSamples.begin(), mSamples.begin() + static_cast<std::ptrdiff_t>(old));
    applyOffset(Vec2(offset.x, y));
}

void ScrollView::handleRelease() {
    // A repeated release ends here and leaves the velocity from the first one alone.
    if (!mTouchDown) {
        return;
    }
    mTouchDown = false;
    mTouch.reset();
    const bool wasDragging = mDragging;
    mDragging = false;
    mVelocity = 0;
    // Whatever the finger did, the content comes to rest within the ends.
    mSettling = true;
    // A mere tap gives no speed, but mSettling is already set, so content caught past an end still
    // springs back.
    if (!wasDragging || mSamples.size() < 2) {
        return;
    }
    const double now = Director::getInstance()->getTotalTime();
    if (now - mSamples.back().time > kVelocityWindow) {
        // The finger rested before letting go.
        return;
    }
    const Sample& first = mSamples.front();
    const Sample& last = mSamples.back();
    // Moves reported within one frame still took a frame to make.
    const double span =
        std::max(last.time - first.time,
                 static_cast<double>(Director::getInstance()->getAnimationInterval()));
    // 40 points in 0.08 seconds give 500 points per second.
    mVelocity = std::clamp(static_cast<float>((last.y - first.y) / span), -kMaxSpeed, kMaxSpeed);
    if (std::fabs(mVelocity) < kStopSpeed) {
        mVelocity = 0;
    }
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // BEGAN passes for any touch because it chooses the one to follow; later events must belong to
    // that touch.
    if (!mEnabled || (type != TouchEventType::BEGAN && touch != mTouch.get())) {
        return;
    }
    switch (type) {
        case TouchEventType::BEGAN:
            handlePress(touch);
            break;
        case TouchEventType::MOVED:
            if (!mTouchDown) {
                break;
            }
            // Measured from the press point, so slow drift adds up, and in any direction.
            // mLastTouchY still holds the press position, so the first move makes up the whole
            // distance. The sender is told once, as mDragging then stays set.
            if (!mDragging && touch->getLocation().distance(mPressPoint) > kDragThreshold) {
                mDragging = true;
                sender->cancelTouchByParent();
            }
            if (mDragging) {
                handleMove(touch);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleRelease();
            break;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A widget inside that lets the touch through has already handed it to us.
    if (mTouchDown && touch == mTouch.get()) {
        return false;
    }
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    handlePress(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    if (mTouchDown && touch == mTouch.get()) {
        // No threshold here: the touch began on the view itself, so there is no inner widget to
        // take it from.
        mDragging = true;
        handleMove(touch);
    }
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    handleRelease();
}

// ---- drawing --------------------------------------------------------------------------

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform,
                       uint8_t parentOpacity) {
    if (!mVisible || !renderer || !mClipping) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    // This transform serves the clip rectangle only; Node::visit is given the parent's transform.
    renderer->pushScissor(transform.applyRect(Rect(0, 0, mContentSize.width, mContentSize.height)));
    Node::visit(renderer, parentTransform, parentOpacity);
    // Has to match the push above, or whatever is drawn later would be clipped to this view.
    renderer->popScissor();
}

}  // namespace engine::ui
