#include "game/shell/SystemWallClock.h"

#include <ctime>

const SystemWallClock* SystemWallClock::getInstance() {
    static const SystemWallClock clock;
    return &clock;
}

int64_t SystemWallClock::now() const {
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t SystemWallClock::localMidnight(int64_t t) const {
    const time_t at = static_cast<time_t>(t);
    struct tm local;
    if (localtime_r(&at, &local) != nullptr) {
        local.tm_hour = 0;
        local.tm_min = 0;
        local.tm_sec = 0;
        // Let the zone rules decide whether daylight saving is in force at midnight.
        local.tm_isdst = -1;
        const time_t midnight = mktime(&local);
        if (midnight != static_cast<time_t>(-1)) {
            return static_cast<int64_t>(midnight);
        }
    }
    // No usable zone information: the UTC day is the next best thing.
    const int64_t intoDay = ((t % 86400) + 86400) % 86400;
    return t - intoDay;
}
