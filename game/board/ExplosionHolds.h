#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/board/List.h"

class CandyList;
class CandySprite;

// References the board keeps on pieces that waiting groups and the pending list still point
// at. A piece that dies leaves the board and is freed two seconds later, but a group can
// wait longer than that (a colour blast on a full board waits several seconds) and a
// pending special can be blasted before its turn comes; holding the piece keeps such a
// pointer safe to read, and the piece reads as dead.
class ExplosionHolds {
public:
    // Holds the pieces of `group` while it waits in the queue.
    void holdGroup(const CandyList* group);
    void releaseGroup(const CandyList* group);
    // Drops the holds of groups that are no longer in `queue` (removed by someone else).
    void releaseGroupsNotIn(const List<CandyList*>& queue);

    void holdPending(CandySprite* piece);
    // Drops the holds of pieces that have left `pending`.
    void releasePendingNotIn(const List<CandySprite*>& pending);

    int getHeldGroupCount() const { return static_cast<int>(mGroups.size()); }
    int getHeldPendingCount() const { return static_cast<int>(mPending.size()); }

private:
    struct GroupHold {
        const CandyList* group = nullptr;
        std::vector<engine::RefPtr<engine::Ref>> pieces;
    };
    struct PendingHold {
        const CandySprite* piece = nullptr;
        engine::RefPtr<engine::Ref> hold;
    };

    std::vector<GroupHold> mGroups;
    std::vector<PendingHold> mPending;
};
