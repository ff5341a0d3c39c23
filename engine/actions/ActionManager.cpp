#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
    for (Element* e : mSpareElements) {
        delete e;
    }
}

ActionManager::Element* ActionManager::find(const Node* target) {
    return target != nullptr ? target->mActionElement : nullptr;
}

ActionManager::Element* ActionManager::newElement(Node* target, bool paused) {
    Element* e = nullptr;
    if (mSpareElements.empty()) {
        e = new Element();
    } else {
        e = mSpareElements.back();
        mSpareElements.pop_back();
    }
    e->target = target;
    e->paused = paused;
    e->removed = false;
    e->touched = false;
    target->mActionElement = e;
    mElements.push_back(e);
    return e;
}

bool ActionManager::isRunning(const Action* action) const {
    const Element* e = find(action->getOriginalTarget());
    return e && std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    if (isRunning(action)) {
        log("ActionManager: action is already running; run a clone to start it again");
        return;
    }
    Element* e = find(target);
    bool newElement = false;
    if (!e || e->removed) {
        if (e) {
            // The element of a target whose actions all ended this frame is still in the
            // list; revive it rather than keeping two elements for one node.
            e->removed = false;
        } else {
            e = this->newElement(target, paused || target->mActionsPaused);
            newElement = true;
        }
        target->retain();
    }
    action->retain();
    e->actions.push_back(action);
    addToRunList(action, e, newElement);
    action->startWithTarget(target);
}

void ActionManager::addToRunList(Action* action, Element* e, bool newElement) {
    // Appending keeps the step order only when nothing of a later target is in the list:
    // the target is new (its element is the last), or its actions are the last entries.
    if (mRunStale || !(newElement || mRunTail == e)) {
        action->mRunIndex = kNotListed;
        mRunStale = true;
        return;
    }
    action->mRunIndex = static_cast<unsigned>(mRun.size());
    mRun.push_back(e->paused ? nullptr : action);
    mRunElements.push_back(e);
    mRunTail = e;
}

void ActionManager::dropFromRunList(Action* action) {
    if (action->mRunIndex != kNotListed) {
        mRun[action->mRunIndex] = nullptr;
        action->mRunIndex = kNotListed;
        ++mRunHoles;
    }
}

void ActionManager::setPausedInRunList(const Element& e) {
    for (Action* action : e.actions) {
        if (action && action->mRunIndex != kNotListed) {
            mRun[action->mRunIndex] = e.paused ? nullptr : action;
        }
    }
}

void ActionManager::rebuildRunList() {
    mRun.clear();
    mRunElements.clear();
    mRunHoles = 0;
    mRunStale = false;
    mRunTail = nullptr;
    for (Element* e : mElements) {
        if (e->removed) {
            continue;
        }
        for (Action* action : e->actions) {
            if (action) {
                action->mRunIndex = static_cast<unsigned>(mRun.size());
                mRun.push_back(e->paused ? nullptr : action);
                mRunElements.push_back(e);
                mRunTail = e;
            }
        }
    }
}

void ActionManager::stopAndRelease(Element& e, size_t index) {
    Action* action = e.actions[index];
    e.actions[index] = nullptr;
    dropFromRunList(action);
    mDirty = true;
    if (!e.touched) {
        e.touched = true;
        mTouched.push_back(&e);
    }
    action->stop();
    if (mUpdating) {
        // The loop may still be inside this action's step (its callback stopped it); it is
        // released once the loop is over, so the loop holds no reference of its own.
        mStoppedDuringUpdate.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Element* e = find(action->getOriginalTarget());
    if (!e) {
        return;
    }
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] == action) {
            stopAndRelease(*e, i);
            break;
        }
    }
    purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (target == nullptr) {
        return;
    }
    // Stopping a target's actions forgets its pause.
    target->mActionsPaused = false;
    Element* e = find(target);
    if (!e) {
        return;
    }
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i]) {
            stopAndRelease(*e, i);
        }
    }
    purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) {
        return;
    }
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            stopAndRelease(*e, i);
            break;
        }
    }
    purge();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) {
        return;
    }
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            stopAndRelease(*e, i);
        }
    }
    purge();
}

void ActionManager::removeAllActions() {
    // Copy: releasing a target may destroy it, and its destructor calls back in here.
    std::vector<Node*> targets;
    for (Element* e : mElements) {
        targets.push_back(e->target);
    }
    for (Node* t : targets) {
        removeAllActionsFromTarget(t);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) {
        return nullptr;
    }
    for (Action* a : e->actions) {
        if (a && a->getTag() == tag) {
            return a;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                             [](Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (Element* e : mElements) {
        n += getNumberOfRunningActionsInTarget(e->target);
    }
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (target == nullptr) {
        return;
    }
    target->mActionsPaused = true;
    if (Element* e = find(target)) {
        e->paused = true;
        setPausedInRunList(*e);
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (target == nullptr) {
        return;
    }
    target->mActionsPaused = false;
    if (Element* e = find(target)) {
        e->paused = false;
        setPausedInRunList(*e);
    }
}

void ActionManager::update(float dt) {
    if (mRunStale || mRunHoles > mRun.size() / 2) {
        rebuildRunList();
    }
    mUpdating = true;
    // Entries appended by the steps below wait for the next update.
    const size_t count = mRun.size();
    const double dtSeconds = dt;
    for (size_t i = 0; i < count; ++i) {
        // Looked up again after every step: a step may append to the list and move it.
        Action* action = mRun[i];
        if (!action) {
            continue;  // stopped, or its target is paused
        }
        // Alive through its own step even when its callback stops it: what is stopped
        // during the loop is released after it.
        if (action->mRepeatsForever) {
            // The most common action of all (every looping animation), and never done: its
            // frame, without the virtual call and the checks below.
            static_cast<RepeatForever*>(action)->frame(dtSeconds);
            continue;
        }
        action->step(dt);
        // Still this entry's (neither stopped nor stopped and run again by its callback),
        // even when the callback paused its target.
        if (action->isDone() && action->mRunIndex == i) {
            finishRunEntry(i, action);
        }
    }
    mUpdating = false;
    releaseStoppedDuringUpdate();
    purge();
}

void ActionManager::releaseStoppedDuringUpdate() {
    // In the order they were stopped. A release may destroy a node (a callback held the
    // last reference) whose actions are stopped then; those are released at once, since
    // the loop is over.
    for (size_t i = 0; i < mStoppedDuringUpdate.size(); ++i) {
        mStoppedDuringUpdate[i]->release();
    }
    mStoppedDuringUpdate.clear();
}

void ActionManager::finishRunEntry(size_t index, const Action* action) {
    Element& e = *mRunElements[index];
    for (size_t i = 0; i < e.actions.size(); ++i) {
        if (e.actions[i] == action) {
            stopAndRelease(e, i);
            return;
        }
    }
}

void ActionManager::purge() {
    if (mUpdating || !mDirty) {
        return;
    }
    mDirty = false;
    bool anyEmpty = false;
    for (Element* e : mTouched) {
        e->touched = false;
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr),
                         e->actions.end());
        if (e->actions.empty() && !e->removed) {
            e->removed = true;
            anyEmpty = true;
        }
    }
    mTouched.clear();
    if (!anyEmpty) {
        return;
    }
    // The live elements close up in their order; the targets of the others are released in
    // that order too.
    mToRelease.clear();
    size_t kept = 0;
    for (Element* e : mElements) {
        if (!e->removed) {
            mElements[kept++] = e;
            continue;
        }
        mToRelease.push_back(e->target);
        e->target->mActionElement = nullptr;
        e->target = nullptr;
        if (mRunTail == e) {
            mRunTail = nullptr;
        }
        mSpareElements.push_back(e);
    }
    mElements.resize(kept);
    if (mElements.empty()) {
        // Nothing runs: the list holds only the gaps the stopped actions left.
        mRun.clear();
        mRunElements.clear();
        mRunHoles = 0;
        mRunStale = false;
    }
    // Released last: a target's destructor may run and call back into this manager (and
    // purge again, which reuses the list).
    std::vector<Node*> toRelease;
    toRelease.swap(mToRelease);
    for (Node* t : toRelease) {
        t->release();
    }
    toRelease.clear();
    if (mToRelease.capacity() < toRelease.capacity()) {
        mToRelease.swap(toRelease);
    }
}

}  // namespace engine
