/*
 * Owns the waiting groups in order of arrival and finds them by address, so two groups with equal
 * pieces stay distinct.
 */
#include "game/board/ExplosionQueue.h"

void ExplosionQueue::add(std::unique_ptr<CandyList> group) {
    if (!group) {
        return;
    }
    group->holdPieces();
    mGroups.push_back(std::move(group));
}

std::unique_ptr<CandyList> ExplosionQueue::take(const CandyList* group) {
    const int at = indexOf(group);
    if (at < 0) {
        return nullptr;
    }
    // Ownership moves out before the erase, which would otherwise destroy the group. Later groups
    // move up one index.
    std::unique_ptr<CandyList> out = std::move(mGroups[static_cast<size_t>(at)]);
    mGroups.erase(mGroups.begin() + at);
    return out;
}

int ExplosionQueue::indexOf(const CandyList* group) const {
    for (size_t i = 0; i < mGroups.size(); ++i) {
        if (mGroups[i].get() == group) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
