/*
 * Builds groups of pieces and keeps counted references to them in two parallel vectors:
 * mHeldPieces is searched for a piece already held, mHeld does the owning.
 */
#include "game/board/CandyList.h"

#include <algorithm>

#include "game/pieces/CandySprite.h"

CandyList::CandyList(int capacity) : mCandies(capacity) {}

CandyList::CandyList(CandySprite* piece, float delay, ExplosionReason reason)
    : mDelay(delay), mReason(reason), mCandies(0) {
    mCandies.add(piece);
}

CandyList::~CandyList() = default;

// The copy holds no references yet; ExplosionQueue::add takes them when it calls holdPieces.
std::unique_ptr<CandyList> CandyList::clone() const {
    auto copy = std::make_unique<CandyList>(mCandies.capacity());
    copy->mReason = mReason;
    for (CandySprite* piece : mCandies) {
        copy->mCandies.add(piece);
    }
    return copy;
}

void CandyList::holdPieces() {
    // Most calls find every piece held already; the first one sizes the lists once.
    if (mHeld.empty()) {
        mHeld.reserve(static_cast<size_t>(mCandies.count()));
        mHeldPieces.reserve(static_cast<size_t>(mCandies.count()));
    }
    // Holds are added but not dropped here, so a piece taken out of mCandies stays held as long as
    // the group lives.
    for (CandySprite* piece : mCandies) {
        if (piece != nullptr &&
            std::find(mHeldPieces.begin(), mHeldPieces.end(), piece) == mHeldPieces.end()) {
            mHeldPieces.push_back(piece);
            mHeld.emplace_back(piece);
        }
    }
}
