#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(mReferenceCount > 0 && "retain of a dead object");
    ++mReferenceCount;
}

void Ref::release() {
    assert(mReferenceCount > 0 && "release of a dead object");
    if (--mReferenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace engine
