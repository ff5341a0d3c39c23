/*
 * Checks the clock that turns uneven display times into whole game steps of a fixed length. Each
 * advance() adds the elapsed time to what was left over and returns the steps now due, at most the
 * 5 given to the constructor.
 */
#include "apps/common/FixedStepClock.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr double kStep = 1.0 / 60;

// Checked frame by frame, since rounding could otherwise give 0 steps in one frame and 2 in the
// next with the same total.
TEST(FixedStepClock, OneStepPerDisplayFrameAtSixtyHertz) {
    FixedStepClock clock(kStep, 5);
    int total = 0;
    for (int i = 0; i < 600; ++i) {
        const int steps = clock.advance(kStep);
        EXPECT_EQ(steps, 1) << "frame " << i;
        total += steps;
    }
    EXPECT_EQ(total, 600);
}

TEST(FixedStepClock, FasterDisplayStepsOnlyWhenTimeHasCome) {
    // 144 Hz: ten seconds of display frames make ten seconds of game time.
    FixedStepClock clock(kStep, 5);
    int total = 0;
    // 1440 frames at 144 Hz are 10 s, or 600 steps; one step either way is allowed for rounding.
    for (int i = 0; i < 1440; ++i) {
        const int steps = clock.advance(1.0 / 144);
        EXPECT_LE(steps, 1);
        total += steps;
    }
    EXPECT_NEAR(total, 600, 1);
}

TEST(FixedStepClock, SlowDisplayCatchesUp) {
    FixedStepClock clock(kStep, 5);
    EXPECT_EQ(clock.advance(3 * kStep), 3);
    // Half a step is not enough for a step but is kept, so the next half completes one.
    EXPECT_EQ(clock.advance(kStep / 2), 0);
    EXPECT_EQ(clock.advance(kStep / 2), 1);
}

TEST(FixedStepClock, LongStallIsCappedAndForgotten) {
    FixedStepClock clock(kStep, 5);
    // Two seconds are 120 steps; 5 are run and the other 115 are dropped.
    EXPECT_EQ(clock.advance(2.0), 5);
    // The rest of the stall is dropped, not paid back over the next frames.
    EXPECT_EQ(clock.advance(kStep), 1);
}

TEST(FixedStepClock, BadElapsedTimesAddNothing) {
    FixedStepClock clock(kStep, 5);
    EXPECT_EQ(clock.advance(-1.0), 0);
    EXPECT_EQ(clock.advance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(clock.advance(std::numeric_limits<double>::infinity()), 0);
    // An ordinary frame still gives one step, so the negative time left no debt and the NaN did
    // not spoil the stored remainder.
    EXPECT_EQ(clock.advance(kStep), 1);
}

TEST(FixedStepClock, TimeUntilNextStep) {
    FixedStepClock clock(kStep, 5);
    EXPECT_NEAR(clock.timeUntilNextStep(), kStep, 1e-12);
    clock.advance(kStep / 4);
    EXPECT_NEAR(clock.timeUntilNextStep(), kStep * 3 / 4, 1e-12);
    clock.reset();
    EXPECT_NEAR(clock.timeUntilNextStep(), kStep, 1e-12);
}

}  // namespace
