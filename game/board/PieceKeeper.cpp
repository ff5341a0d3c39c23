#include "game/board/PieceKeeper.h"

#include <algorithm>

#include "engine/base/SortStably.h"
#include "game/pieces/CandySprite.h"

int PieceKeeper::findIn(const std::vector<Entry>& entries, const CandySprite* piece) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].piece.get() == piece) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void PieceKeeper::keep(CandySprite* piece) {
    if (piece == nullptr || holds(piece)) {
        return;
    }
    mHeld.push_back(Entry{engine::RefPtr<CandySprite>(piece), 0, mNextOrder++});
}

uint64_t PieceKeeper::currentCohort() {
    if (mCohorts.empty() || mCohorts.back().tick != mTicks) {
        mCohorts.push_back(Cohort{mNextCohort++, mTicks, kReleaseDelay});
    }
    return mCohorts.back().id;
}

void PieceKeeper::keepNew(CandySprite* piece) {
    if (piece == nullptr) {
        return;
    }
    mHeld.push_back(Entry{engine::RefPtr<CandySprite>(piece), 0, mNextOrder++});
}

void PieceKeeper::retire(CandySprite* piece) {
    const int retired = findIn(mRetired, piece);
    if (retired >= 0) {
        mRetired[static_cast<size_t>(retired)].cohort = currentCohort();
        return;
    }
    const int held = findIn(mHeld, piece);
    if (held < 0) {
        return;
    }
    // The held list's order does not matter (references are dropped in the kept order,
    // which each entry carries): the last entry fills the gap instead of all those behind it.
    auto it = mHeld.begin() + held;
    Entry entry = std::move(*it);
    if (it + 1 != mHeld.end()) {
        *it = std::move(mHeld.back());
    }
    mHeld.pop_back();
    entry.cohort = currentCohort();
    mRetired.push_back(std::move(entry));
}

void PieceKeeper::dropInKeptOrder(std::vector<Entry>& entries) {
    // Nearly in order already: the held pieces are, the retired ones join in small batches.
    engine::sortStably(entries, [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (Entry& entry : entries) {
        entry.piece.reset();
    }
}

void PieceKeeper::tick(float dt, const std::function<bool(const CandySprite*)>& stillPointedAt) {
    // Taken out of the list first: dropping a reference may free a piece, whose own
    // destruction must not find the list half changed.
    ++mTicks;
    for (Cohort& cohort : mCohorts) {
        cohort.left -= dt;
    }
    size_t done = 0;
    while (done < mCohorts.size() && mCohorts[done].left <= 0) {
        mDoneUpTo = mCohorts[done].id;
        ++done;
    }
    if (done > 0) {
        mCohorts.erase(mCohorts.begin(), mCohorts.begin() + static_cast<std::ptrdiff_t>(done));
        mMayBeDue = true;
    }
    if (!mMayBeDue) {
        return;
    }
    // The keeper's list, for its storage; a piece freed below may not start another tick.
    std::vector<Entry> due;
    due.swap(mDue);
    bool waiting = false;
    for (Entry& entry : mRetired) {
        if (entry.cohort > mDoneUpTo) {
            continue;
        }
        if (stillPointedAt && stillPointedAt(entry.piece.get())) {
            waiting = true;
        } else {
            due.push_back(std::move(entry));
        }
    }
    mMayBeDue = waiting;
    if (!due.empty()) {
        mRetired.erase(std::remove_if(mRetired.begin(), mRetired.end(),
                                      [](const Entry& entry) { return !entry.piece; }),
                       mRetired.end());
        dropInKeptOrder(due);
        due.clear();
    }
    due.swap(mDue);
}

void PieceKeeper::clear() {
    std::vector<Entry> all;
    all.swap(mHeld);
    for (Entry& entry : mRetired) {
        all.push_back(std::move(entry));
    }
    mRetired.clear();
    mCohorts.clear();
    mMayBeDue = false;
    dropInKeptOrder(all);
}
