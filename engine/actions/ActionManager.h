#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame. A node with running actions is retained by
// the manager, so a node removed from its parent while an action still runs on it lives
// until the action is done or stopped.
//
// Order: targets in the order they first got an action, each target's actions in the order
// they were added. Actions added during an update are first stepped in the next update,
// whichever target they run on, so their clocks start on the same frame either way.
//
// A paused target stays paused for actions added later, until it is resumed; its actions
// being stopped (cleanup, destruction) forgets the pause. An action already running is
// not started a second time (use clone to run the same motion on two nodes).
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target;
        std::vector<Action*> actions;  // each holds one reference
        bool paused = false;
        bool removed = false;
    };
    // The run index of an action that has no entry (stopped, or waiting for a rebuild).
    static constexpr unsigned kNotListed = ~0u;

    Element* find(const Node* target) const;
    bool isRunning(const Action* action) const;
    void stopAndRelease(Element& e, size_t index);
    void purge();

    void addToRunList(Action* action, Element* e, bool newElement);
    void dropFromRunList(Action* action);
    void setPausedInRunList(const Element& e);
    void rebuildRunList();
    void finishRunEntry(size_t index, const Action* action);
    void releaseStoppedDuringUpdate();

    std::vector<Element*> mElements;
    std::unordered_map<const Node*, Element*> mIndex;
    bool isPausedTarget(const Node* target) const;
    void forgetPausedTarget(const Node* target);

    // Sorted, for a binary search: every node that leaves the scene is paused, and a vector
    // takes that without a heap node per pause.
    std::vector<const Node*> mPausedTargets;

    // Every running action, in step order, when mRunStale is false; stopped ones leave a
    // null entry until the list is rebuilt, and a paused target's entries are null until it
    // is resumed (its actions keep their run index, which is how they are found again). An action
    // that cannot simply be appended (its target already has actions further up) makes the list
    // stale, and the next update rebuilds it from the elements before stepping. Actions added
    // during an update are never stepped by it: the loop stops at the size the list had when it
    // began.
    //
    // The loop reads only the actions (null once stopped, and while the target is paused);
    // each one's element is at the same index of mRunElements, needed when it ends.
    std::vector<Action*> mRun;
    std::vector<Element*> mRunElements;
    size_t mRunHoles = 0;
    bool mRunStale = false;
    // The element of the last entry appended, while appending keeps the order right.
    Element* mRunTail = nullptr;

    // Actions stopped while update runs, each with the reference the manager held: released
    // when the loop is over, so the loop need not hold one over every step.
    std::vector<Action*> mStoppedDuringUpdate;

    bool mUpdating = false;
    // Something was stopped since the last purge.
    bool mDirty = false;
};

}  // namespace engine
