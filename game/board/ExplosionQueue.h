#pragma once

#include <memory>
#include <vector>

#include "game/board/CandyList.h"

// The board's waiting explosion groups, in the order they were queued. The queue owns its
// groups; everyone else only borrows a group while it is in the queue.
class ExplosionQueue {
public:
    using Groups = std::vector<std::unique_ptr<CandyList>>;

    // Appends `group`; the group holds its pieces from now on.
    void add(std::unique_ptr<CandyList> group);
    // Takes `group` out of the queue and hands it back; null when it is not queued.
    std::unique_ptr<CandyList> take(const CandyList* group);
    void clear() { mGroups.clear(); }

    int count() const { return static_cast<int>(mGroups.size()); }
    bool empty() const { return mGroups.empty(); }
    CandyList* operator[](int index) const { return mGroups[static_cast<size_t>(index)].get(); }
    CandyList* first() const { return empty() ? nullptr : mGroups.front().get(); }
    int indexOf(const CandyList* group) const;

    Groups::const_iterator begin() const { return mGroups.begin(); }
    Groups::const_iterator end() const { return mGroups.end(); }

private:
    Groups mGroups;
};
