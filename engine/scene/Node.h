#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class ActionManager;
struct ActionElement;
class Renderer;
class Scheduler;

// A scene-graph node. Children are kept ordered by local z-order, then by the order in which
// they were added or re-ordered; that is the order they are drawn in and the reverse of the
// order in which they see touches.
//
// A parent holds one reference to each child. Cleanup (on removal with cleanup = true)
// stops the node's actions and timers so that nothing keeps running on a detached node.
class Node : public Ref {
    JM_REF_KIND(Node, Ref);

public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // ---- hierarchy ------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    Node* getParent() const { return mParent; }
    const std::vector<Node*>& getChildren() const { return mChildren; }
    size_t getChildrenCount() const { return mChildren.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByName(const std::string& name) const {
        return refCast<std::remove_pointer_t<T>>(getChildByName(name));
    }
    // Depth-first search of the whole subtree (this node excluded), for layout files.
    Node* findDescendantByName(const std::string& name) const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return mLocalZOrder; }
    void reorderChild(Node* child, int localZOrder);
    // The same as reorderChild(child, localZOrder) for each of `children` in turn (each goes
    // behind every other child of that z order), in one pass over the list of children.
    // Entries that are not children of this node are passed over.
    void reorderChildrenLast(const std::vector<Node*>& children, int localZOrder);

    // ---- geometry -------------------------------------------------------------------
    // Inline: motions set it on every frame.
    void setPosition(const Vec2& p) { mPosition = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return mPosition; }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }
    void setPositionX(float x) { setPosition(Vec2(x, mPosition.y)); }
    void setPositionY(float y) { setPosition(Vec2(mPosition.x, y)); }

    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return mAnchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position names the bottom-left corner rather than the anchor; scale and
    // rotation still turn around the anchor. Scenes and layers work this way.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return mIgnoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return mContentSize; }

    void setScale(float s);
    void setScale(float sx, float sy) {
        mScaleX = sx;
        mScaleY = sy;
    }
    void setScaleX(float sx);
    void setScaleY(float sy);
    // The x scale; meaningful when both scales agree.
    float getScale() const { return mScaleX; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }

    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return mRotation; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;

    // ---- appearance -----------------------------------------------------------------
    virtual void setVisible(bool visible) { mVisible = visible; }
    bool isVisible() const { return mVisible; }
    // Visible itself and through all its ancestors.
    bool isVisibleInTree() const;

    // Not virtual, and inline: fades set it on every frame.
    void setOpacity(uint8_t opacity) {
        mOpacity = opacity;
        updateDisplayedOpacity(mParent && mParent->mCascadeOpacity ? mParent->mDisplayedOpacity
                                                                   : 255);
    }
    uint8_t getOpacity() const { return mOpacity; }
    // Own opacity times the displayed opacity of the parent when the parent cascades.
    uint8_t getDisplayedOpacity() const { return mDisplayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return mCascadeOpacity; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return mColor; }
    const Color3B& getDisplayedColor() const { return mDisplayedColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return mCascadeColor; }

    // ---- identity -------------------------------------------------------------------
    void setName(const std::string& name) { mName = name; }
    const std::string& getName() const { return mName; }
    void setTag(int tag) { mTag = tag; }
    int getTag() const { return mTag; }
    void setUserData(void* data) { mUserData = data; }
    void* getUserData() const { return mUserData; }

    // ---- life cycle -----------------------------------------------------------------
    // Called when the node joins a running scene (parents before children).
    virtual void onEnter();
    // Called when the scene's entering transition has finished (or at once without one).
    // A node added to a running parent whose transition is still going gets it when the
    // transition ends, not at once. Overrides must call the base.
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Called when the node leaves a running scene (children before parents).
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return mRunning; }

    // ---- actions --------------------------------------------------------------------
    // The node runs the action and holds a reference to it until it is done or stopped.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- timers ---------------------------------------------------------------------
    // Calls update(dt) every frame; lower priority values run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    using TimerCallback = std::function<void(float)>;
    // Calls `callback` every `interval` seconds (0 = every frame), `repeat` more times after
    // the first (REPEAT_FOREVER for no end), the first call `delay` seconds from now.
    // A key names the timer for unschedule; scheduling an existing key replaces it.
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffe;
    void schedule(const TimerCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const TimerCallback& callback, float interval, const std::string& key);
    void schedule(const TimerCallback& callback, const std::string& key);
    void scheduleOnce(const TimerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses or resumes this node's actions, timers and update.
    void pause();
    void resume();

    // ---- drawing --------------------------------------------------------------------
    // Draws children with negative z, then the node, then the rest, in child order.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform,
                       uint8_t parentOpacity);
    virtual void draw(Renderer* renderer, const AffineTransform& transform) {
        (void)renderer;
        (void)transform;
    }

    // Calls fn for this node and its visible subtree in drawing order. Used by input
    // dispatch to find which node is in front.
    void walkInDrawOrder(const std::function<void(Node*)>& fn);

protected:
    Node();
    void updateDisplayedOpacity(uint8_t parentOpacity) {
        // Under an opaque parent (the common case) the product is the node's own opacity.
        const uint8_t displayed =
            parentOpacity == 255 ? mOpacity : static_cast<uint8_t>(mOpacity * parentOpacity / 255);
        // The children's displayed opacities follow from this node's: when it stays, they do.
        if (displayed != mDisplayedOpacity) {
            mDisplayedOpacity = displayed;
            if (!mChildren.empty()) {
                passDisplayedOpacityToChildren();
            }
        }
    }
    // The children's part of updateDisplayedOpacity; most faded nodes have none.
    void passDisplayedOpacityToChildren();
    void updateDisplayedColor(const Color3B& parentColor);
    void passDisplayedColorToChildren();
    void insertChild(Node* child, int localZOrder);
    // The scheduler, told of this node's pause first if it did not know the node yet.
    Scheduler* joinScheduler();
    void detachChild(Node* child, bool cleanup);

    Node* mParent = nullptr;
    std::vector<Node*> mChildren;
    int mLocalZOrder = 0;
    unsigned mOrderOfArrival = 0;

    Vec2 mPosition;
    Vec2 mAnchorPoint;
    Size mContentSize;
    float mScaleX = 1;
    float mScaleY = 1;
    float mRotation = 0;
    bool mIgnoreAnchorPointForPosition = false;

    bool mVisible = true;
    uint8_t mOpacity = 255;
    uint8_t mDisplayedOpacity = 255;
    bool mCascadeOpacity = true;
    Color3B mColor;
    Color3B mDisplayedColor;
    bool mCascadeColor = false;

    std::string mName;
    int mTag = INVALID_TAG;
    void* mUserData = nullptr;

    bool mRunning = false;
    bool mEnterTransitionFinished = false;
    // Most nodes never schedule anything: until one does, the scheduler holds nothing of
    // it, so pausing, resuming and unscheduling it are kept here (mSchedulerPaused) and it
    // is paused there when it first schedules.
    bool mKnownToScheduler = false;
    bool mSchedulerPaused = false;

private:
    friend class ActionManager;
    // The action manager's record of this node's running actions, null without any; and
    // whether the manager was asked to pause the node (kept here while it has no record).
    // Both are the manager's to set.
    ActionElement* mActionElement = nullptr;
    bool mActionsPaused = false;
};

}  // namespace engine
