// The explosion queue: groups explode in queue order once their delay has run out. The frame
// step counts the delays down; a group marked done only keeps the board exploding until its
// delay is over.
#include "game/board/Board.h"

void Board::queueExplosion(std::unique_ptr<CandyList> group) {
    mExplodeQueue.add(std::move(group));
}

void Board::explodeCandies() {
    int i = 0;
    while (i < mExplodeQueue.count()) {
        CandyList* group = mExplodeQueue[i];
        // Pieces may have joined the group while it waited.
        group->holdPieces();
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
        mExplodeQueue.take(group);
    }
}
