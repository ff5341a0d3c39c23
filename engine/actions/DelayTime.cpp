/*
 * Builds pauses that only use up time; a wait is the same in either direction, so clone and
 * reverse create alike.
 */
#include "engine/actions/DelayTime.h"

#include "engine/actions/ActionCreate.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* delay = new DelayTime();
    delay->mPlainPause = true;
    return autoreleasedOrNull(delay, delay->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const {
    return create(mDuration);
}

DelayTime* DelayTime::reverse() const {
    return create(mDuration);
}

}  // namespace engine
