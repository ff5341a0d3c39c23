#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"

class CandySprite;

// The board's counted reference on every piece dealt to it, from the moment the factory
// makes the piece until kReleaseDelay seconds after the piece has left the board, so that
// callbacks already queued for a departed piece still find it. Whatever it still holds when
// the board goes, it drops then. Owned by the board; the only place the board's reference
// on a piece is taken or dropped.
class PieceKeeper {
public:
    // Seconds a piece that has left the board stays alive.
    static constexpr float kReleaseDelay = 2.0f;

    PieceKeeper() = default;
    PieceKeeper(const PieceKeeper&) = delete;
    PieceKeeper& operator=(const PieceKeeper&) = delete;

    // Takes the board's reference on `piece` (once, however often it is called).
    void keep(CandySprite* piece);
    // The same for a piece just made, which nothing can hold yet: the lists are not searched.
    void keepNew(CandySprite* piece);
    // `piece` has left the board: its reference goes kReleaseDelay seconds from now. Asked
    // again, the time starts over.
    void retire(CandySprite* piece);
    // Counts the retired pieces' time down and drops the references that are due, except
    // for pieces `stillPointedAt` names: those wait until nothing points at them.
    void tick(float dt, const std::function<bool(const CandySprite*)>& stillPointedAt = nullptr);
    // Drops every reference at once.
    void clear();

    bool holds(const CandySprite* piece) const {
        return findIn(mHeld, piece) >= 0 || findIn(mRetired, piece) >= 0;
    }
    bool isRetired(const CandySprite* piece) const { return findIn(mRetired, piece) >= 0; }
    int getHeldCount() const { return static_cast<int>(mHeld.size() + mRetired.size()); }
    int getRetiredCount() const { return static_cast<int>(mRetired.size()); }

private:
    struct Entry {
        engine::RefPtr<CandySprite> piece;
        // The retired pieces' countdown this one follows (Cohort::id); 0 while held.
        uint64_t cohort = 0;
        // The order pieces were kept in: references are dropped in that order.
        uint64_t order = 0;
    };
    // The pieces retired between two ticks count the same time down, so they share one
    // countdown: a tick counts down a handful of these instead of every retired piece. A
    // countdown started earlier is never above one started later, so the ones that are
    // done are always the first.
    struct Cohort {
        uint64_t id = 0;
        uint64_t tick = 0;
        float left = 0;
    };
    static int findIn(const std::vector<Entry>& entries, const CandySprite* piece);
    // Drops the references of `entries` in the order their pieces were kept in.
    static void dropInKeptOrder(std::vector<Entry>& entries);

    // Held pieces still on the board, and those that left and count their time down: the
    // frame's countdown only walks the second list.
    std::vector<Entry> mHeld;
    std::vector<Entry> mRetired;
    // The references a tick drops, kept empty between ticks for its storage.
    std::vector<Entry> mDue;
    uint64_t mNextOrder = 0;
    // Countdowns still running, oldest first; every retired piece whose cohort is at most
    // mDoneUpTo is due (when nothing points at it).
    std::vector<Cohort> mCohorts;
    uint64_t mNextCohort = 1;
    uint64_t mDoneUpTo = 0;
    uint64_t mTicks = 0;
    // Whether a retired piece may be due: its countdown has ended, it has not gone yet.
    bool mMayBeDue = false;
    // The countdown a piece retired now joins.
    uint64_t currentCohort();
};
