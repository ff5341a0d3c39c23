#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    mObjects.push_back(object);
}

void AutoreleasePool::clear() {
    // A destructor may autorelease more objects; keep draining until nothing is left.
    while (!mObjects.empty()) {
        std::vector<Ref*> draining;
        draining.swap(mObjects);
        for (Ref* object : draining) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

}  // namespace engine
