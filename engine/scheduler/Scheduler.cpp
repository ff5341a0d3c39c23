/*
 * Runs per-frame callbacks in priority order and then interval timers, for targets known only by
 * their address. Both kinds live in vectors that update() walks by raw pointer, so calls made from
 * inside a callback put new entries in pending lists and merely flag old ones. purge() drops the
 * flagged entries and merges the pending ones once the walk is over. Work posted from other
 * threads takes a separate path: a mutex-guarded queue that runMainThreadTasks() empties.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Slack for accumulated frame times: a timer of 0.1 s fires at 0.099995 instead of waiting one
// more frame for a rounding error.
constexpr double kEpsilon = 1e-5;
}

Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    // Dropping the old entry first keeps one live update per target, in the active and pending
    // lists together.
    unscheduleUpdate(target);
    if (paused) {
        pauseTarget(target);
    }
    UpdateEntry entry{target, priority, mNextOrder++, std::move(callback)};
    if (mUpdating) {
        mPendingUpdates.push_back(std::move(entry));
        mPurgeDue = true;
        return;
    }
    // mUpdates stays sorted by priority, then order. The new entry has the latest order, so it
    // lands behind its equals: added to priorities 0, 0, 5, another 0 goes to index 2.
    auto pos = std::upper_bound(
        mUpdates.begin(), mUpdates.end(), entry, [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    mUpdates.insert(pos, std::move(entry));
}

bool Scheduler::markUpdateRemoved(const void* target) {
    bool found = false;
    // An entry scheduled during the running update is still in the pending list, so both are
    // searched.
    for (auto* list : {&mUpdates, &mPendingUpdates}) {
        for (auto& e : *list) {
            if (e.target == target && !e.removed) {
                e.removed = true;
                found = true;
                mPurgeDue = true;
            }
        }
    }
    return found;
}

void Scheduler::unscheduleUpdate(const void* target) {
    // Outside an update nothing is marked removed but what is marked here, and nothing is
    // pending: with nothing marked there is nothing to purge.
    if (markUpdateRemoved(target) && !mUpdating) {
        purge();
    }
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
    for (auto* list : {&mTimers, &mPendingTimers}) {
        for (auto& t : *list) {
            // Skipping removed timers lets a key that was replaced during an update resolve to its
            // replacement. The returned pointer holds only until the list grows or is purged.
            if (!t.removed && t.target == target && t.key == key) {
                return &t;
            }
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (Timer* existing = findTimer(key, target)) {
        if (!mUpdating) {
            // Same timer, new settings: keep its clock, as a re-schedule should not restart
            // a countdown that is already running.
            existing->callback = std::move(callback);
            // Negative times become 0, and an interval of 0 means once per frame. The count of
            // past fires is kept too: a timer that fired twice and now gets repeat 3 has two fires
            // left.
            existing->interval = std::max(0.0f, interval);
            existing->repeat = repeat;
            existing->delay = std::max(0.0f, delay);
            return;
        }
        // The callback may be running right now; never destroy it under its own feet.
        existing->removed = true;
        mPurgeDue = true;
    }
    if (paused) {
        pauseTarget(target);
    }
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = std::move(callback);
    timer.interval = std::max(0.0f, interval);
    timer.delay = std::max(0.0f, delay);
    timer.repeat = repeat;
    timer.order = mNextOrder++;
    (mUpdating ? mPendingTimers : mTimers).push_back(std::move(timer));
    mPurgeDue = mPurgeDue || mUpdating;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = findTimer(key, target)) {
        t->removed = true;
        mPurgeDue = true;
    }
    // During an update the flag alone stops the timer; update() purges at its end.
    if (!mUpdating) {
        purge();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    bool found = false;
    for (auto* list : {&mTimers, &mPendingTimers}) {
        for (auto& t : *list) {
            if (t.target == target && !t.removed) {
                t.removed = true;
                found = true;
                mPurgeDue = true;
            }
        }
    }
    // The call stands on the left so that it runs even when a timer was already found; the other
    // way round, the update entry would survive.
    found = markUpdateRemoved(target) || found;
    if (found && !mUpdating) {
        purge();
    }
    // The pause goes as well, or a later object at the same address would start out paused.
    forgetPaused(target);
}

void Scheduler::pauseTarget(const void* target) {
    // Keeps mPaused sorted and free of duplicates: the binary searches need the order, and
    // forgetPaused() erases a single element.
    auto it = std::lower_bound(mPaused.begin(), mPaused.end(), target);
    if (it == mPaused.end() || *it != target) {
        mPaused.insert(it, target);
    }
}

void Scheduler::resumeTarget(const void* target) {
    forgetPaused(target);
}

void Scheduler::forgetPaused(const void* target) {
    auto it = std::lower_bound(mPaused.begin(), mPaused.end(), target);
    if (it != mPaused.end() && *it == target) {
        mPaused.erase(it);
    }
}

bool Scheduler::isListedPaused(const void* target) const {
    return std::binary_search(mPaused.begin(), mPaused.end(), target);
}

void Scheduler::runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mTaskMutex);
    mTasks.push_back(std::move(fn));
    // Set under the lock, so it cannot fall between the swap and the reset in runMainThreadTasks()
    // and be lost with a task still queued.
    mHasTasks.store(true, std::memory_order_release);
}

void Scheduler::runMainThreadTasks() {
    // A task posted after this look is run next frame, as one posted after the swap is.
    if (!mHasTasks.load(std::memory_order_acquire)) {
        return;
    }
    // Tasks run from a local list with the lock released, so a task may itself call
    // runOnMainThread() without deadlock.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(mTaskMutex);
        tasks.swap(mTasks);
        mHasTasks.store(false, std::memory_order_relaxed);
    }
    for (auto& task : tasks) {
        task();
    }
}

// Advances one timer by a frame. With delay 1 and interval 0.5, frames of 0.6 after the starting
// one give 0.6 (nothing), then 1.2 (fires, 0.2 carried over), then 0.8 (fires, 0.3 carried over).
void Scheduler::fireTimer(Timer& t, float dt) {
    if (!t.started) {
        t.started = true;
        t.elapsed = 0;
        return;
    }
    t.elapsed += dt;
    auto fire = [&](double since) {
        ++t.timesFired;
        t.callback(static_cast<float>(since));
        // repeat counts the fires after the first, so 0 removes the timer after one fire and 2
        // after three.
        if (t.repeat != REPEAT_FOREVER && t.timesFired > t.repeat) {
            t.removed = true;
            mPurgeDue = true;
        }
    };
    if (!t.delayDone && t.delay > 0) {
        if (t.elapsed + kEpsilon < t.delay) {
            return;
        }
        t.delayDone = true;
        double since = t.elapsed;
        t.elapsed -= t.delay;
        fire(since);
        return;
    }
    t.delayDone = true;
    // Without an interval the loop below would never end, so this fires once and passes all the
    // time gathered since the last fire.
    if (t.interval <= 0) {
        double since = t.elapsed;
        t.elapsed = 0;
        fire(since);
        return;
    }
    // A long frame may cover several intervals; fire once for each of them.
    while (!t.removed && t.elapsed + kEpsilon >= t.interval) {
        t.elapsed -= t.interval;
        fire(t.interval);
    }
}

void Scheduler::update(float dt) {
    mUpdating = true;
    // While mUpdating is set neither list changes its size or moves: what is scheduled goes
    // to the pending lists, what is unscheduled is only marked, and the purge waits.
    for (UpdateEntry *e = mUpdates.data(), *end = e + mUpdates.size(); e != end; ++e) {
        // Tested as each entry is reached, so a callback that removes or pauses a later target
        // takes effect in this same frame.
        if (!e->removed && !isTargetPaused(e->target)) {
            e->callback(dt);
        }
    }
    for (Timer *t = mTimers.data(), *end = t + mTimers.size(); t != end; ++t) {
        if (!t->removed && !isTargetPaused(t->target)) {
            fireTimer(*t, dt);
        }
    }
    // Must be cleared before purge(), whose scheduleUpdate() calls would otherwise put the entries
    // straight back in the pending list.
    mUpdating = false;
    purge();
}

void Scheduler::purge() {
    // Nothing was marked removed or put aside since the last purge: nothing to close up.
    if (!mPurgeDue) {
        return;
    }
    mPurgeDue = false;
    mUpdates.erase(std::remove_if(mUpdates.begin(), mUpdates.end(),
                                  [](const UpdateEntry& e) { return e.removed; }),
                   mUpdates.end());
    mTimers.erase(
        std::remove_if(mTimers.begin(), mTimers.end(), [](const Timer& t) { return t.removed; }),
        mTimers.end());
    std::vector<UpdateEntry> pendingUpdates;
    // Taken out of the member first: scheduleUpdate() unschedules the target in both lists, and
    // would find and remove the very entry being moved.
    pendingUpdates.swap(mPendingUpdates);
    for (auto& e : pendingUpdates) {
        if (!e.removed) {
            const void* target = e.target;
            int priority = e.priority;
            Callback cb = std::move(e.callback);
            // Passes on the pause state as it is now, so a resume made after the scheduling still
            // counts.
            bool paused = isTargetPaused(target);
            scheduleUpdate(target, priority, paused, std::move(cb));
        }
    }
    for (auto& t : mPendingTimers) {
        if (!t.removed) {
            mTimers.push_back(std::move(t));
        }
    }
    mPendingTimers.clear();
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto* list : {&mTimers, &mPendingTimers}) {
        for (auto& t : *list) {
            // Counts pending and paused timers too, but not those waiting for the purge.
            n += t.removed ? 0 : 1;
        }
    }
    return n;
}

}  // namespace engine
