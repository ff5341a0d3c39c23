#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

void AutoreleasePool::drain() {
    // A destructor may autorelease more objects; keep draining until nothing is left. The
    // two lists trade places, so that neither is grown again on the next frame.
    std::vector<Ref*> draining = std::move(mSpare);
    while (!mObjects.empty()) {
        draining.clear();
        draining.swap(mObjects);
        for (Ref* object : draining) {
            object->release();
        }
    }
    draining.clear();
    mSpare = std::move(draining);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

}  // namespace engine
