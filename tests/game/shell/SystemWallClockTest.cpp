/*
 * Checks the local midnight and the current time given by the clock against fixed Unix times. Each
 * midnight test first calls useZone, which changes TZ for the whole process, so SetUp saves the
 * old setting and TearDown puts it back. The zones are written as full POSIX rules, so the results
 * do not depend on where the tests run.
 */
#include "game/shell/SystemWallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Runs the test body under a given time zone and restores the process's zone afterwards.
class SystemWallClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        mHadZone = tz != nullptr;
        if (mHadZone) {
            // Copied, because the text getenv points to may change once setenv is called.
            mOldZone = tz;
        }
    }
    void TearDown() override {
        if (mHadZone) {
            setenv("TZ", mOldZone.c_str(), 1);
        } else {
            // An unset TZ means the system's default zone, which an empty value would not restore.
            unsetenv("TZ");
        }
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    bool mHadZone = false;
    std::string mOldZone;
    const SystemWallClock& mClock = *SystemWallClock::getInstance();
};

TEST_F(SystemWallClockTest, MidnightOfAUtcDay) {
    useZone("UTC0");
    const int64_t midnight = 1717200000;  // 2024-06-01 00:00 UTC
    EXPECT_EQ(mClock.localMidnight(midnight), midnight);
    EXPECT_EQ(mClock.localMidnight(midnight + 1), midnight);
    EXPECT_EQ(mClock.localMidnight(midnight + 86399), midnight);
    EXPECT_EQ(mClock.localMidnight(midnight + 86400), midnight + 86400);
    // One second before midnight still belongs to the day before.
    EXPECT_EQ(mClock.localMidnight(midnight - 1), midnight - 86400);
}

TEST_F(SystemWallClockTest, MidnightFollowsTheLocalZone) {
    // Three hours ahead of UTC all year: local midnight is 21:00 UTC of the day before.
    useZone("XYZ-3");
    const int64_t utcMidnight = 1717200000;
    // 00:00 UTC is 03:00 local time, so midnight lies three hours back.
    EXPECT_EQ(mClock.localMidnight(utcMidnight), utcMidnight - 3 * 3600);
    EXPECT_EQ(mClock.localMidnight(utcMidnight + 21 * 3600), utcMidnight + 21 * 3600);
}

TEST_F(SystemWallClockTest, MidnightsAroundDaylightSavingChanges) {
    // Central European rules written out, so that no zone database is needed.
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const int64_t march31 = 1711839600;  // 2024-03-31 00:00 CET
    const int64_t april1 = 1711922400;   // 2024-04-01 00:00 CEST
    // Twelve hours after this midnight the clock already shows 13:00, so taking 13 hours off would
    // land at 23:00 the day before.
    EXPECT_EQ(mClock.localMidnight(march31 + 12 * 3600), march31);
    EXPECT_EQ(mClock.localMidnight(april1 + 60), april1);
    EXPECT_EQ(april1 - march31, 23 * 3600);

    const int64_t october27 = 1729980000;  // 2024-10-27 00:00 CEST
    const int64_t october28 = 1730070000;  // 2024-10-28 00:00 CET
    EXPECT_EQ(mClock.localMidnight(october28 - 1), october27);
    EXPECT_EQ(mClock.localMidnight(october28), october28);
    EXPECT_EQ(october28 - october27, 25 * 3600);
}

TEST_F(SystemWallClockTest, NowIsTheSystemTime) {
    // Reading the time on both sides lets a second tick over during the test without failing it.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = mClock.now();
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
