// The explosion queue: groups explode in queue order once their delay has run out. The frame
// step counts the delays down; a group marked done only keeps the board exploding until its
// delay is over.
#include "game/board/Board.h"

void Board::queueExplosion(CandyList* group) {
    if (group == nullptr) {
        return;
    }
    mExplodeQueue.add(group);
    mExplosionHolds.holdGroup(group);
}

void Board::explodeCandies() {
    // Groups the turn cycle or the gravity step queued and removed need no hold either.
    mExplosionHolds.releaseGroupsNotIn(mExplodeQueue);
    mExplosionHolds.releasePendingNotIn(mPendingList);

    int i = 0;
    while (i < mExplodeQueue.count()) {
        CandyList* group = mExplodeQueue[i];
        if (group->mDelay > 0) {
            ++i;
            continue;
        }
        if (!group->mDone) {
            explodeCandyList(*group);
            // A combination that only waits now stays until its new delay is over.
            if (group->mDone) {
                ++i;
                continue;
            }
        }
        // Resolving may have queued more groups, always behind this one.
        mExplodeQueue.removeAt(mExplodeQueue.indexOf(group));
        mExplosionHolds.releaseGroup(group);
        delete group;
    }
}
