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
        // Actions from this index on were added during update number `addedInUpdate`.
        size_t firstAddedInUpdate = 0;
        unsigned addedInUpdate = 0;
    };
    Element* find(const Node* target) const;
    bool isRunning(const Action* action) const;
    void stopAndRelease(Element& e, size_t index);
    void purge();

    std::vector<Element*> mElements;
    std::unordered_map<const Node*, Element*> mIndex;
    bool isPausedTarget(const Node* target) const;
    void forgetPausedTarget(const Node* target);

    // Sorted, for a binary search: every node that leaves the scene is paused, and a vector
    // takes that without a heap node per pause.
    std::vector<const Node*> mPausedTargets;
    bool mUpdating = false;
    // Something was stopped since the last purge.
    bool mDirty = false;
    // Numbers the updates, so that an element knows which of its actions came during this one.
    unsigned mUpdateNumber = 0;
};

}  // namespace engine
