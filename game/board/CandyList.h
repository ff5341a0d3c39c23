#pragma once

#include "game/board/List.h"
#include "game/level/ExplosionReason.h"

class CandySprite;

// One group of pieces that explodes together, waiting in the board's explosion queue.
// The first piece is the one the group is centred on: for a tap, the tapped piece.
class CandyList {
public:
    // An empty group with room for `capacity` pieces (8 when `capacity` is 0 or less).
    explicit CandyList(int capacity);
    // A group of the single `piece`, as chain explosions queue them.
    CandyList(CandySprite* piece, float delay, ExplosionReason reason);

    // A new group with the same reason and pieces, due at once and with clear flags.
    CandyList* clone() const;

    // Seconds left before the group explodes; counted down every frame.
    float mDelay = 0;
    bool mFromTap = false;
    ExplosionReason mReason = ReasonBlast;
    List<CandySprite*> mCandies;
    // Dealt with already: it only waits out its delay in the queue.
    bool mDone = false;
};
