#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// The manager's record of one target's running actions. Owned by the action manager, which
// keeps the records of targets whose actions have all ended for the next targets (with
// their lists' storage); a node holds a pointer to its record while it has one, set and
// cleared by the manager only.
struct ActionElement {
    Node* target = nullptr;
    std::vector<Action*> actions;  // each holds one reference
    bool paused = false;
    bool removed = false;
    // An action of it was stopped since the last purge.
    bool touched = false;
};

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
    using Element = ActionElement;
    // The run index of an action that has no entry (stopped, or waiting for a rebuild).
    static constexpr unsigned kNotListed = ~0u;

    static Element* find(const Node* target);
    bool isRunning(const Action* action) const;
    void stopAndRelease(Element& e, size_t index);
    void purge();

    void addToRunList(Action* action, Element* e, bool newElement);
    void dropFromRunList(Action* action);
    void setPausedInRunList(const Element& e);
    void rebuildRunList();
    void finishRunEntry(size_t index, const Action* action);
    void releaseStoppedDuringUpdate();

    Element* newElement(Node* target, bool paused);

    // In the order the targets first got an action. A node finds its own element through
    // its pointer to it; a pause asked for a node without actions is kept on the node (every
    // node that leaves the scene is paused), so that the actions it gets later start paused.
    std::vector<Element*> mElements;
    // Elements whose actions have all ended, ready for the next targets.
    std::vector<Element*> mSpareElements;
    // Elements an action of which was stopped since the last purge: the only ones it visits
    // (besides closing up mElements when one of them has no actions left).
    std::vector<Element*> mTouched;
    // The purge's list of targets to release, kept for its storage.
    std::vector<Node*> mToRelease;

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
