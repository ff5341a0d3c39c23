/*
 * Implements the kind lookup behind refCast and the handover to the autorelease pool.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

bool Ref::isKindOf(const RefKind& kind) const {
    // Climbs from the object's own kind to Ref's, whose base is null.
    for (const RefKind* k = &refKind(); k != nullptr; k = k->base) {
        if (k == &kind) {
            return true;
        }
    }
    return false;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace engine
