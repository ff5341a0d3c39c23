/*
 * Keeps two lists of counted references, one entry per waiting group and one per pending piece,
 * each next to the plain pointer it is looked up by. The hold methods add entries, and the release
 * methods erase those whose pointer matches or has left the list passed in.
 */
#include "game/board/ExplosionHolds.h"

#include <algorithm>

#include "game/board/CandyList.h"
#include "game/pieces/CandySprite.h"

void ExplosionHolds::holdGroup(const CandyList* group) {
    if (group == nullptr) {
        return;
    }
    // Holding a group again replaces its entry, so there is one per group, with the pieces it has
    // now. Pieces added later are not covered until the next call.
    releaseGroup(group);
    GroupHold hold;
    hold.group = group;
    hold.pieces.reserve(static_cast<size_t>(group->mCandies.count()));
    for (CandySprite* piece : group->mCandies) {
        if (piece != nullptr) {
            hold.pieces.emplace_back(piece);
        }
    }
    mGroups.push_back(std::move(hold));
}

void ExplosionHolds::releaseGroup(const CandyList* group) {
    mGroups.erase(std::remove_if(mGroups.begin(), mGroups.end(),
                                 [group](const GroupHold& h) { return h.group == group; }),
                  mGroups.end());
}

void ExplosionHolds::releaseGroupsNotIn(const List<CandyList*>& queue) {
    mGroups.erase(std::remove_if(mGroups.begin(), mGroups.end(),
                                 [&queue](const GroupHold& h) {
                                     // The group pointer is just compared, not followed. The cast
                                     // is there because the list stores non-const pointers.
                                     return !queue.contains(const_cast<CandyList*>(h.group));
                                 }),
                  mGroups.end());
}

void ExplosionHolds::holdPending(CandySprite* piece) {
    if (piece == nullptr) {
        return;
    }
    for (const PendingHold& h : mPending) {
        // One reference per piece is enough, since a release erases the whole entry.
        if (h.piece == piece) {
            return;
        }
    }
    mPending.push_back(PendingHold{piece, engine::RefPtr<engine::Ref>(piece)});
}

void ExplosionHolds::releasePendingNotIn(const List<CandySprite*>& pending) {
    mPending.erase(std::remove_if(mPending.begin(), mPending.end(),
                                  [&pending](const PendingHold& h) {
                                      return !pending.contains(const_cast<CandySprite*>(h.piece));
                                  }),
                   mPending.end());
}
