#include "game/board/CandyList.h"

CandyList::CandyList(int capacity) : mCandies(capacity) {}

CandyList::CandyList(CandySprite* piece, float delay, ExplosionReason reason)
    : mDelay(delay), mReason(reason), mCandies(0) {
    mCandies.add(piece);
}

CandyList* CandyList::clone() const {
    auto* copy = new CandyList(mCandies.capacity());
    copy->mReason = mReason;
    for (CandySprite* piece : mCandies) {
        copy->mCandies.add(piece);
    }
    return copy;
}
