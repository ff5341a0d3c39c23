#include "game/board/CandyList.h"

#include "game/pieces/CandySprite.h"

CandyList::CandyList(int capacity) : mCandies(capacity) {}

CandyList::CandyList(CandySprite* piece, float delay, ExplosionReason reason)
    : mDelay(delay), mReason(reason), mCandies(0) {
    mCandies.add(piece);
}

CandyList::~CandyList() = default;

std::unique_ptr<CandyList> CandyList::clone() const {
    auto copy = std::make_unique<CandyList>(mCandies.capacity());
    copy->mReason = mReason;
    for (CandySprite* piece : mCandies) {
        copy->mCandies.add(piece);
    }
    return copy;
}

void CandyList::holdPieces() {
    for (CandySprite* piece : mCandies) {
        if (piece != nullptr && mHeldSet.insert(piece).second) {
            mHeld.emplace_back(piece);
        }
    }
}
