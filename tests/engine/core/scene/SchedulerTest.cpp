/*
 * Drives an engine::Scheduler by hand, with local variables captured by reference as the record of
 * what ran. Each update(dt) call stands for one frame, and the expected values are counted in such
 * calls. A timer's first update only starts its clock, so a timer can fire from the second update
 * after it was scheduled. Per-frame updates have no such lead-in and run in the next update. The
 * last two tests leave update() aside and drain the main-thread task queue directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/scheduler/Scheduler.h"

using engine::Scheduler;
using ::testing::ElementsAre;

namespace {

// Distinct addresses serve as targets.
int kA, kB, kC, kD;

TEST(SchedulerTest, UpdatesRunByPriorityThenByScheduleOrder) {
    Scheduler s;
    std::vector<std::string> order;
    // kA and kC share priority 5, so their order comes from the order of scheduling. Sorted, the
    // run is -1, 0, 5, 5, which gives b-1, d0, a5, c5.
    s.scheduleUpdate(&kA, 5, false, [&](float) { order.push_back("a5"); });
    s.scheduleUpdate(&kB, -1, false, [&](float) { order.push_back("b-1"); });
    s.scheduleUpdate(&kC, 5, false, [&](float) { order.push_back("c5"); });
    s.scheduleUpdate(&kD, 0, false, [&](float) { order.push_back("d0"); });
    s.update(0.1f);
    EXPECT_THAT(order, ElementsAre("b-1", "d0", "a5", "c5"));
}

TEST(SchedulerTest, UpdatesReceiveTheFrameTime) {
    Scheduler s;
    float seen = 0;
    s.scheduleUpdate(&kA, 0, false, [&](float dt) { seen = dt; });
    s.update(0.25f);
    EXPECT_FLOAT_EQ(seen, 0.25f);
}

struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int frameCount;
    // Several calls within one frame appear as repeated numbers, so {1, 1, 1} means three calls in
    // frame 1.
    std::vector<int> firedAt;  // frame numbers, the scheduling frame being 0
};

class SchedulerTimerTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerTimerTest, FiresOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    Scheduler s;
    std::vector<int> fired;
    int frame = 0;
    s.schedule([&](float) { fired.push_back(frame); }, &kA, c.interval, c.repeat, c.delay, false,
               "t");
    // The callback captures `frame` by reference, so the loop has to count with that same
    // variable; a new one declared here would leave the callback recording 0 each time. Frame 0 is
    // the update that starts the clock.
    for (frame = 0; frame < c.frameCount; ++frame) {
        s.update(c.dt);
    }
    EXPECT_EQ(fired, c.firedAt) << c.name;
}

// `repeat` counts the calls after the first, so 2 gives three calls and 0 gives one. A delay
// replaces the first interval: with delay 0.3, interval 0.2 and frames of 0.1, the calls fall at
// 0.3, 0.5 and 0.7, that is frames 3, 5 and 7. In the last case 15 / 60 = 0.25, so rounding in the
// summed frame times must not push the call to frame 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimerTest,
    ::testing::Values(
        TimerCase{"every frame", 0, Scheduler::REPEAT_FOREVER, 0, 0.1f, 4, {1, 2, 3}},
        TimerCase{"interval forever", 0.2f, Scheduler::REPEAT_FOREVER, 0, 0.1f, 7, {2, 4, 6}},
        TimerCase{"interval, two repeats", 0.1f, 2, 0, 0.1f, 8, {1, 2, 3}},
        TimerCase{"once after a delay", 0, 0, 0.3f, 0.1f, 8, {3}},
        TimerCase{"delay then interval", 0.2f, 2, 0.3f, 0.1f, 12, {3, 5, 7}},
        TimerCase{"long frame covers three intervals",
                  0.1f,
                  Scheduler::REPEAT_FOREVER,
                  0,
                  0.3f,
                  2,
                  {1, 1, 1}},
        TimerCase{"sixtieths add up to a quarter", 0.25f, 0, 0, 1.0f / 60, 20, {15}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) {
        std::string name = info.param.name;
        // Test names may not hold spaces or commas, so "interval, two repeats" becomes
        // "interval__two_repeats". The names must still differ after this. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char& ch : name) {
            if (!isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(SchedulerTest, PausedTargetNeitherUpdatesNorAdvancesItsTimers) {
    Scheduler s;
    int updates = 0;
    int fired = 0;
    s.scheduleUpdate(&kA, 0, false, [&](float) { ++updates; });
    s.schedule([&](float) { ++fired; }, &kA, 0.2f, Scheduler::REPEAT_FOREVER, 0, false, "t");
    s.update(0.1f);  // starts the timer's clock
    s.pauseTarget(&kA);
    for (int i = 0; i < 10; ++i) {
        s.update(0.1f);
    }
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(fired, 0);
    // Ten paused frames would have covered 1.0 s, or five intervals. After resuming, two frames of
    // 0.1 make up the 0.2 interval, hence one call, and the update count goes from 1 to 3.
    s.resumeTarget(&kA);
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(fired, 1) << "the paused time does not count";
}

TEST(SchedulerTest, CallbacksMayUnscheduleThemselvesAndScheduleOthers) {
    Scheduler s;
    std::vector<std::string> log;
    s.schedule(
        [&](float) {
            log.push_back("first");
            // The callback removes its own timer and then goes on using its captures, so the
            // scheduler must cope with a removal during the call. By update: 0 starts the clock of
            // "first", 1 runs it, 2 starts the clock of "second", 3 runs it, and 4 finds nothing
            // left.
            s.unschedule("first", &kA);
            s.schedule([&](float) { log.push_back("second"); }, &kA, 0, 0, 0, false, "second");
        },
        &kA, 0, Scheduler::REPEAT_FOREVER, 0, false, "first");
    for (int i = 0; i < 5; ++i) {
        s.update(0.1f);
    }
    // "second" is added during the frame of "first"; its clock starts in the next frame.
    EXPECT_THAT(log, ElementsAre("first", "second"));
    EXPECT_EQ(s.timerCount(), 0u);
}

TEST(SchedulerTest, UpdateMayUnscheduleALaterUpdateOfTheSameFrame) {
    Scheduler s;
    int bCalls = 0;
    // Priority 0 runs ahead of priority 1, so kB is removed after the frame has begun but before
    // its turn. In the second frame the call meets a target that has nothing scheduled.
    s.scheduleUpdate(&kA, 0, false, [&](float) { s.unscheduleAllForTarget(&kB); });
    s.scheduleUpdate(&kB, 1, false, [&](float) { ++bCalls; });
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(bCalls, 0);
}

TEST(SchedulerTest, UpdateScheduledDuringAFrameRunsFromTheNextOne) {
    Scheduler s;
    int late = 0;
    // Priority -5 would place kB ahead of kA, yet kB must wait for the next frame. There it runs
    // first, and then kA schedules it again, which must not add a second call to that frame.
    s.scheduleUpdate(&kA, 0, false,
                     [&](float) { s.scheduleUpdate(&kB, -5, false, [&](float) { ++late; }); });
    s.update(0.1f);
    EXPECT_EQ(late, 0);
    s.update(0.1f);
    EXPECT_EQ(late, 1);
}

TEST(SchedulerTest, ReschedulingAKeyReplacesTheTimerWithoutRestartingIt) {
    Scheduler s;
    std::vector<std::string> log;
    s.schedule([&](float) { log.push_back("old"); }, &kA, 0.3f, Scheduler::REPEAT_FOREVER, 0, false,
               "t");
    s.update(0.1f);
    s.update(0.1f);
    // Two updates have passed: one started the clock, one counted 0.1. The next two bring it to
    // 0.3 and fire the new callback. Had the clock restarted, it would stand at 0.1 by then and
    // the log would be empty.
    s.schedule([&](float) { log.push_back("new"); }, &kA, 0.3f, Scheduler::REPEAT_FOREVER, 0, false,
               "t");
    EXPECT_EQ(s.timerCount(), 1u);
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_THAT(log, ElementsAre("new"));
}

TEST(SchedulerTest, MainThreadQueueTakesTasksFromOtherThreadsAndRunsThemInOrder) {
    Scheduler s;
    constexpr int kThreads = 4;
    constexpr int kTasksEach = 500;
    // Starting at -1 lets task 0 of each thread pass the "previous plus one" check.
    std::vector<int> lastSeen(kThreads, -1);
    std::atomic<int> outOfOrder{0};
    int ran = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offThread{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is copied because the loop changes it while the thread runs; the task below copies
        // `i` for the same reason, as it runs later than the iteration that queued it.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasksEach; ++i) {
                s.runOnMainThread([&, t, i] {
                    ++ran;
                    if (std::this_thread::get_id() != mainThread) {
                        ++offThread;
                    }
                    // Order is checked per producer. Tasks of different threads may interleave in
                    // any way.
                    if (i != lastSeen[static_cast<size_t>(t)] + 1) {
                        ++outOfOrder;
                    }
                    lastSeen[static_cast<size_t>(t)] = i;
                });
            }
        });
    }
    // Drain while the producers are still busy, as the frame loop would.
    while (ran < kThreads * kTasksEach) {
        s.runMainThreadTasks();
        std::this_thread::yield();
    }
    for (auto& th : threads) {
        th.join();
    }
    // With the producers joined, nothing new can arrive. This last drain would push `ran` past
    // 2000 if a task were still queued or had been queued twice.
    s.runMainThreadTasks();
    EXPECT_EQ(ran, kThreads * kTasksEach);
    EXPECT_EQ(offThread.load(), 0);
    EXPECT_EQ(outOfOrder.load(), 0);
}

TEST(SchedulerTest, TaskQueuedByATaskWaitsForTheNextFrame) {
    Scheduler s;
    std::vector<std::string> log;
    s.runOnMainThread([&] {
        log.push_back("first");
        s.runOnMainThread([&] { log.push_back("second"); });
    });
    // One drain runs the tasks that were queued when it began, so a task that queues another
    // cannot keep the drain going for ever.
    s.runMainThreadTasks();
    EXPECT_THAT(log, ElementsAre("first"));
    s.runMainThreadTasks();
    EXPECT_THAT(log, ElementsAre("first", "second"));
}

}  // namespace
