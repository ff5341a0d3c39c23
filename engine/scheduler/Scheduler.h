#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Per-frame update callbacks and interval timers, keyed by an opaque target pointer (a
// node, usually). Like actions, a timer's clock starts on the first frame after it was
// scheduled: that frame itself does not count towards its delay or interval.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffe;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One update callback per target; lower priority values run first, equal priorities in
    // the order they were scheduled.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);

    // Fires after `delay` (or `interval` when delay is 0), then every `interval`, `repeat`
    // more times after the first. Re-scheduling an existing (target, key) updates it.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    // Asked for every entry on every frame: the common answer, nothing paused, is inline.
    bool isTargetPaused(const void* target) const {
        return !mPaused.empty() && isListedPaused(target);
    }

    // The only call that may come from another thread: fn runs on the main thread at the
    // start of the next frame.
    void runOnMainThread(std::function<void()> fn);
    void runMainThreadTasks();

    // Runs update callbacks, then timers.
    void update(float dt);

    size_t timerCount() const;

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        unsigned order;
        Callback callback;
        bool removed = false;
    };
    struct Timer {
        const void* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0;
        double delay = 0;
        unsigned repeat = 0;
        unsigned timesFired = 0;
        double elapsed = 0;
        bool started = false;
        bool delayDone = false;
        bool removed = false;
        unsigned order = 0;
    };

    void purge();
    // Marks the target's update entry removed; true when it had one.
    bool markUpdateRemoved(const void* target);
    void forgetPaused(const void* target);
    bool isListedPaused(const void* target) const;
    Timer* findTimer(const std::string& key, const void* target);
    const Timer* findTimer(const std::string& key, const void* target) const;
    void fireTimer(Timer& timer, float dt);

    std::vector<UpdateEntry> mUpdates;
    std::vector<Timer> mTimers;
    // Paused targets, sorted: few at a time, asked for every entry on every frame, and
    // every node that leaves the scene is paused (no node allocation per pause).
    std::vector<const void*> mPaused;
    unsigned mNextOrder = 0;
    bool mUpdating = false;
    // Something was marked removed or put in a pending list since the last purge.
    bool mPurgeDue = false;
    std::vector<UpdateEntry> mPendingUpdates;
    std::vector<Timer> mPendingTimers;

    std::mutex mTaskMutex;
    std::vector<std::function<void()>> mTasks;
    // Whether mTasks may hold something: read every frame without taking the lock, which
    // only a frame with tasks then takes.
    std::atomic<bool> mHasTasks{false};
};

}  // namespace engine
