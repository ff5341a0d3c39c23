#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/List.h"
#include "game/level/ExplosionReason.h"

class CandySprite;

// One group of pieces that explodes together, waiting in the board's explosion queue.
// The first piece is the one the group is centred on: for a tap, the tapped piece.
//
// A queued group holds a counted reference to each of its pieces, so a group that waits
// longer than a dead piece's two seconds still reads that piece safely (as dead).
class CandyList {
public:
    // An empty group with room for `capacity` pieces (8 when `capacity` is 0 or less).
    explicit CandyList(int capacity);
    // A group of the single `piece`, as chain explosions queue them.
    CandyList(CandySprite* piece, float delay, ExplosionReason reason);
    CandyList(const CandyList&) = delete;
    CandyList& operator=(const CandyList&) = delete;
    ~CandyList();

    // A new group with the same reason and pieces, due at once and with clear flags.
    std::unique_ptr<CandyList> clone() const;

    // Takes a reference on every piece of mCandies not held yet. The queue calls it when
    // the group comes in and before each walk, as pieces may be added while it waits.
    void holdPieces();
    int getHeldCount() const { return static_cast<int>(mHeld.size()); }

    // Seconds left before the group explodes; counted down every frame.
    float mDelay = 0;
    bool mFromTap = false;
    ExplosionReason mReason = ReasonBlast;
    List<CandySprite*> mCandies;
    // Dealt with already: it only waits out its delay in the queue.
    bool mDone = false;

private:
    std::vector<engine::RefPtr<CandySprite>> mHeld;
    // The same pieces as plain pointers, searched for a piece already held: a group holds a
    // few dozen pieces at most, which a scan of one flat list finds faster than a hash set
    // that allocates a node per piece.
    std::vector<const CandySprite*> mHeldPieces;
};
