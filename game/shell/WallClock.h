#pragma once

#include <cstdint>

// The calendar time the progress store needs: the rate prompt counts days from "now", and
// the daily advertising allowance restarts at local midnight. Behind an interface so that
// tests can move time without waiting for it.
class WallClock {
public:
    virtual ~WallClock() = default;

    // Seconds since the epoch.
    virtual int64_t now() const = 0;
    // The start (hour, minute and second 0) of the local calendar day holding `t`, in
    // seconds since the epoch.
    virtual int64_t localMidnight(int64_t t) const = 0;
};
