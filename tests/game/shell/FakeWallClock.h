#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/shell/WallClock.h"

// A clock the test sets by hand. Days are UTC days unless the test lists the local
// midnights itself (to model a daylight-saving change).
class FakeWallClock : public WallClock {
public:
    static constexpr int64_t kDay = 86400;
    static constexpr int64_t kHour = 3600;

    int64_t now() const override { return mNow; }

    int64_t localMidnight(int64_t t) const override {
        auto after = std::upper_bound(mMidnights.begin(), mMidnights.end(), t);
        if (after != mMidnights.begin()) {
            return *(after - 1);
        }
        return t - (((t % kDay) + kDay) % kDay);
    }

    void set(int64_t t) { mNow = t; }
    void advance(int64_t seconds) { mNow += seconds; }
    // Sorted starts of the local days; times before the first fall back to UTC days.
    void setMidnights(std::vector<int64_t> midnights) { mMidnights = std::move(midnights); }

private:
    int64_t mNow = 0;
    std::vector<int64_t> mMidnights;
};
