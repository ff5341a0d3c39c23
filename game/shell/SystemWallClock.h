#pragma once

#include "game/shell/WallClock.h"

// The device's clock and time zone, through the C library.
class SystemWallClock : public WallClock {
public:
    static const SystemWallClock* getInstance();

    int64_t now() const override;
    int64_t localMidnight(int64_t t) const override;
};
