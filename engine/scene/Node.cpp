#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}
}  // namespace

Node::Node() : mAnchorPoint(0, 0) {}

Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // Children go first: they must never see a dangling parent.
    for (Node* child : mChildren) {
        child->mParent = nullptr;
        child->release();
    }
    mChildren.clear();
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    if (mKnownToScheduler) {
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    if (EventDispatcher* events = director->getEventDispatcher()) {
        events->removeEventListenersForTarget(this);
    }
}

// ---- hierarchy ------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->mLocalZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child->mParent || child == this) {
        return;
    }
    child->retain();
    child->mParent = this;
    insertChild(child, localZOrder);
    child->updateDisplayedOpacity(mCascadeOpacity ? mDisplayedOpacity : 255);
    child->updateDisplayedColor(mCascadeColor ? mDisplayedColor : Color3B::WHITE);
    if (mRunning) {
        child->onEnter();
        if (mEnterTransitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) {
        child->setTag(tag);
    }
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) {
        child->setName(name);
    }
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->mLocalZOrder = localZOrder;
    child->mOrderOfArrival = nextOrderOfArrival();
    auto pos = std::upper_bound(mChildren.begin(), mChildren.end(), child,
                                [](const Node* a, const Node* b) {
                                    if (a->mLocalZOrder != b->mLocalZOrder) {
                                        return a->mLocalZOrder < b->mLocalZOrder;
                                    }
                                    return a->mOrderOfArrival < b->mOrderOfArrival;
                                });
    mChildren.insert(pos, child);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit callbacks may add or remove children, even this one: hold it, and find it
    // again afterwards instead of trusting an index.
    RefPtr<Node> keep(child);
    if (mRunning && child->mRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end() || child->mParent != this) {
        return;
    }
    mChildren.erase(it);
    child->mParent = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->mParent == this) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!mChildren.empty()) {
        detachChild(mChildren.back(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (mParent) {
        mParent->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : mChildren) {
        if (child->mTag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : mChildren) {
        if (child->mName == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : mChildren) {
        if (child->mName == name) {
            return child;
        }
    }
    for (Node* child : mChildren) {
        if (Node* found = child->findDescendantByName(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (mParent) {
        mParent->reorderChild(this, z);
    } else {
        mLocalZOrder = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) {
        return;
    }
    mChildren.erase(it);
    insertChild(child, localZOrder);
}

namespace {
// Shared by every reorder (one runs at a time, and nothing it calls reorders again).
std::vector<Node*>& reorderBuffer() {
    static std::vector<Node*> buffer;
    return buffer;
}
}  // namespace

void Node::reorderChildrenLast(const std::vector<Node*>& children, int localZOrder) {
    // Fresh arrivals in the order given: a child named twice keeps the later one, as a
    // second reorderChild would leave it.
    const unsigned firstArrival = nextOrderOfArrival();
    unsigned lastArrival = firstArrival;
    for (Node* child : children) {
        if (child != nullptr && child->mParent == this) {
            child->mLocalZOrder = localZOrder;
            child->mOrderOfArrival = lastArrival = nextOrderOfArrival();
        }
    }
    if (lastArrival == firstArrival) {
        return;
    }
    const auto moved = [firstArrival](const Node* n) { return n->mOrderOfArrival > firstArrival; };
    // The others keep their order; the moved ones, all of one z order now, come after the
    // others of that z order and before those above it. The children are kept sorted by z
    // order, so those above form the tail of the others: one walk over the list finds them.
    // The list is built in a buffer that trades places with the children's list, so neither
    // is allocated again next time; it holds the same children, so it is sized once and
    // written through a pointer.
    std::vector<Node*>& ordered = reorderBuffer();
    const size_t count = mChildren.size();
    ordered.resize(count);
    Node** out = ordered.data();
    size_t above = 0;
    for (; above < count; ++above) {
        Node* n = mChildren[above];
        if (!moved(n)) {
            if (n->mLocalZOrder > localZOrder) {
                break;
            }
            *out++ = n;
        }
    }
    unsigned arrival = firstArrival;
    for (Node* child : children) {
        if (child != nullptr && child->mParent == this && child->mOrderOfArrival == ++arrival) {
            *out++ = child;
        }
    }
    for (; above < count; ++above) {
        Node* n = mChildren[above];
        if (!moved(n)) {
            *out++ = n;
        }
    }
    ordered.resize(static_cast<size_t>(out - ordered.data()));
    mChildren.swap(ordered);
}

// ---- geometry -------------------------------------------------------------------------

void Node::setAnchorPoint(const Vec2& anchor) {
    mAnchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    mIgnoreAnchorPointForPosition = ignore;
}

void Node::setContentSize(const Size& size) {
    mContentSize = size;
}

void Node::setScale(float s) {
    mScaleX = mScaleY = s;
}
void Node::setScaleX(float sx) {
    mScaleX = sx;
}
void Node::setScaleY(float sy) {
    mScaleY = sy;
}
void Node::setRotation(float degrees) {
    mRotation = degrees;
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = mPosition;
    if (mIgnoreAnchorPointForPosition) {
        origin += anchor;
    }
    // Clockwise rotation, as the game measures angles. Unrotated nodes (nearly all) skip
    // the library calls: cos(0) is 1 and sin(0) is the zero itself, sign included.
    float cs = 1;
    float sn = -mRotation;
    if (mRotation != 0) {
        const double radians = -static_cast<double>(mRotation) * 3.14159265358979323846 / 180.0;
        cs = static_cast<float>(std::cos(radians));
        sn = static_cast<float>(std::sin(radians));
    }
    AffineTransform t;
    t.a = cs * mScaleX;
    t.b = sn * mScaleX;
    t.c = -sn * mScaleY;
    t.d = cs * mScaleY;
    // Translate so that the anchor lands on the position.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = mParent; p; p = p->mParent) {
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(
        Rect(0, 0, mContentSize.width, mContentSize.height));
}

// ---- appearance -----------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->mParent) {
        if (!n->mVisible) {
            return false;
        }
    }
    return true;
}

__attribute__((noinline)) void Node::passDisplayedOpacityToChildren() {
    const uint8_t passed = mCascadeOpacity ? mDisplayedOpacity : 255;
    for (Node* child : mChildren) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    mCascadeOpacity = enabled;
    updateDisplayedOpacity(mParent && mParent->mCascadeOpacity ? mParent->mDisplayedOpacity : 255);
    // What the children are given changes with the flag even when this node's opacity does not.
    passDisplayedOpacityToChildren();
}

void Node::setColor(const Color3B& color) {
    Color3B parentColor = Color3B::WHITE;
    if (mParent && mParent->mCascadeColor) {
        parentColor = mParent->mDisplayedColor;
    }
    mColor = color;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Under a white parent (the common case) the product is the node's own colour.
    Color3B displayed = mColor;
    if (parentColor != Color3B::WHITE) {
        displayed = Color3B(static_cast<uint8_t>(mColor.r * parentColor.r / 255),
                            static_cast<uint8_t>(mColor.g * parentColor.g / 255),
                            static_cast<uint8_t>(mColor.b * parentColor.b / 255));
    }
    // Every child's displayed colour follows from this node's as it is now: when that
    // stays, the subtree stays (a node added to a parent is most often white under white).
    if (displayed == mDisplayedColor) {
        return;
    }
    mDisplayedColor = displayed;
    passDisplayedColorToChildren();
}

void Node::passDisplayedColorToChildren() {
    const Color3B passed = mCascadeColor ? mDisplayedColor : Color3B::WHITE;
    for (Node* child : mChildren) {
        child->updateDisplayedColor(passed);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    mCascadeColor = enabled;
    updateDisplayedColor(mParent && mParent->mCascadeColor ? mParent->mDisplayedColor
                                                           : Color3B::WHITE);
    // What the children are given changes with the flag even when this node's colour
    // does not.
    passDisplayedColorToChildren();
}

// ---- life cycle -----------------------------------------------------------------------

// Children may be added or removed by the callbacks below; iterate over a retained copy.
namespace {
// The children of every node whose walk (enter, exit, cleanup) is under way, each walk's
// on top of its parent's: a callback may add or remove children, so a walk goes over the
// children it started with, held until it ends. One buffer for all the walks, so entering
// or leaving a tree allocates nothing once the buffer has grown.
std::vector<RefPtr<Node>>& walkStack() {
    static std::vector<RefPtr<Node>> stack;
    return stack;
}

template <typename Visit>
void forEachChildHeld(const std::vector<Node*>& children, Visit visit) {
    if (children.empty()) {
        return;
    }
    std::vector<RefPtr<Node>>& stack = walkStack();
    const size_t begin = stack.size();
    stack.insert(stack.end(), children.begin(), children.end());
    const size_t end = stack.size();
    // By index: a nested walk may grow (and move) the buffer.
    for (size_t i = begin; i < end; ++i) {
        visit(stack[i].get());
    }
    // One at a time, the reference dropped after it has left the buffer: a node freed here
    // may start a walk of its own, which finds the buffer whole and leaves it so.
    while (stack.size() > begin) {
        RefPtr<Node> held = std::move(stack.back());
        stack.pop_back();
    }
}
}  // namespace

void Node::onEnter() {
    mRunning = true;
    mEnterTransitionFinished = false;
    if (EventDispatcher* events = Director::getInstance()->getEventDispatcher()) {
        events->resumeEventListenersForTarget(this);
    }
    resume();
    forEachChildHeld(mChildren, [this](Node* child) {
        if (child->mParent == this && !child->mRunning) {
            child->onEnter();
        }
    });
}

void Node::onEnterTransitionDidFinish() {
    mEnterTransitionFinished = true;
    forEachChildHeld(mChildren, [this](Node* child) {
        if (child->mParent == this) {
            child->onEnterTransitionDidFinish();
        }
    });
}

void Node::onExitTransitionDidStart() {
    forEachChildHeld(mChildren, [this](Node* child) {
        if (child->mParent == this) {
            child->onExitTransitionDidStart();
        }
    });
}

void Node::onExit() {
    forEachChildHeld(mChildren, [this](Node* child) {
        if (child->mParent == this && child->mRunning) {
            child->onExit();
        }
    });
    pause();
    if (EventDispatcher* events = Director::getInstance()->getEventDispatcher()) {
        events->pauseEventListenersForTarget(this);
    }
    mRunning = false;
    mEnterTransitionFinished = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildHeld(mChildren, [](Node* child) { child->cleanup(); });
}

// ---- actions --------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        return nullptr;
    }
    actionManager()->addAction(action, this, !mRunning);
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    // A node without an action record (a piece at rest, most often) runs none: the manager
    // finds a node's actions through that record only.
    if (mActionElement == nullptr) {
        return 0;
    }
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- timers ---------------------------------------------------------------------------

Scheduler* Node::joinScheduler() {
    Scheduler* s = scheduler();
    if (!mKnownToScheduler) {
        mKnownToScheduler = true;
        if (mSchedulerPaused) {
            s->pauseTarget(this);
        }
    }
    return s;
}

void Node::scheduleUpdateWithPriority(int priority) {
    joinScheduler()->scheduleUpdate(this, priority, !mRunning, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    if (mKnownToScheduler) {
        scheduler()->unscheduleUpdate(this);
    }
}

void Node::schedule(const TimerCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    joinScheduler()->schedule(callback, this, interval, repeat, delay, !mRunning, key);
}

void Node::schedule(const TimerCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const TimerCallback& callback, const std::string& key) {
    schedule(callback, 0, REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key) {
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (mKnownToScheduler) {
        scheduler()->unschedule(key, this);
    }
}

bool Node::isScheduled(const std::string& key) const {
    return mKnownToScheduler && scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    // The scheduler forgets the target's pause with its callbacks.
    if (mKnownToScheduler) {
        scheduler()->unscheduleAllForTarget(this);
    }
    mKnownToScheduler = false;
    mSchedulerPaused = false;
}

void Node::pause() {
    mSchedulerPaused = true;
    if (mKnownToScheduler) {
        scheduler()->pauseTarget(this);
    }
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    mSchedulerPaused = false;
    if (mKnownToScheduler) {
        scheduler()->resumeTarget(this);
    }
    actionManager()->resumeTarget(this);
}

// ---- drawing --------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform,
                 uint8_t parentOpacity) {
    (void)parentOpacity;
    if (!mVisible) {
        return;
    }
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    size_t i = 0;
    for (; i < mChildren.size() && mChildren[i]->mLocalZOrder < 0; ++i) {
        mChildren[i]->visit(renderer, transform, mDisplayedOpacity);
    }
    draw(renderer, transform);
    for (; i < mChildren.size(); ++i) {
        mChildren[i]->visit(renderer, transform, mDisplayedOpacity);
    }
}

void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
    if (!mVisible) {
        return;
    }
    size_t i = 0;
    for (; i < mChildren.size() && mChildren[i]->mLocalZOrder < 0; ++i) {
        mChildren[i]->walkInDrawOrder(fn);
    }
    fn(this);
    for (; i < mChildren.size(); ++i) {
        mChildren[i]->walkInDrawOrder(fn);
    }
}

}  // namespace engine
