#pragma once

namespace engine {

// The second half of every action's `create`: an action whose init failed is destroyed
// and the caller gets null; otherwise the new reference goes to the frame's pool.
template <typename T>
T* autoreleasedOrNull(T* action, bool initialised) {
    if (!initialised) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

}  // namespace engine
