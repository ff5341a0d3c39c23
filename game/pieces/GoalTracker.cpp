/*
 * Keeps the current tracker; an older one destroyed later leaves its successor in place.
 */
#include "game/pieces/GoalTracker.h"

GoalTracker* GoalTracker::_current = nullptr;

GoalTracker::~GoalTracker() {
    if (_current == this) {
        _current = nullptr;
    }
}
