#include "engine/events/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location, bool isStart) {
    mId = id;
    if (isStart) {
        // A new touch has no history: its delta starts at zero.
        mStartLocation = location;
        mPreviousLocation = location;
    } else {
        mPreviousLocation = mLocation;
    }
    mLocation = location;
}

}  // namespace engine
