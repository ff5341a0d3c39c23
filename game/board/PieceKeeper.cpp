#include "game/board/PieceKeeper.h"

#include <algorithm>

#include "game/pieces/CandySprite.h"

int PieceKeeper::find(const CandySprite* piece) const {
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].piece.get() == piece) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void PieceKeeper::keep(CandySprite* piece) {
    if (piece == nullptr || find(piece) >= 0) {
        return;
    }
    mEntries.push_back(Entry{engine::RefPtr<CandySprite>(piece), false, 0});
}

void PieceKeeper::retire(CandySprite* piece) {
    const int at = find(piece);
    if (at < 0) {
        return;
    }
    mEntries[static_cast<size_t>(at)].retired = true;
    mEntries[static_cast<size_t>(at)].left = kReleaseDelay;
}

void PieceKeeper::tick(float dt, const std::function<bool(const CandySprite*)>& stillPointedAt) {
    // Taken out of the list first: dropping a reference may free a piece, whose own
    // destruction must not find the list half changed.
    std::vector<engine::RefPtr<CandySprite>> due;
    for (Entry& entry : mEntries) {
        if (entry.retired) {
            entry.left -= dt;
            if (entry.left <= 0 && !(stillPointedAt && stillPointedAt(entry.piece.get()))) {
                due.push_back(std::move(entry.piece));
            }
        }
    }
    if (due.empty()) {
        return;
    }
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(),
                                  [](const Entry& entry) { return !entry.piece; }),
                   mEntries.end());
}

void PieceKeeper::clear() {
    std::vector<Entry> all;
    all.swap(mEntries);
}

bool PieceKeeper::isRetired(const CandySprite* piece) const {
    const int at = find(piece);
    return at >= 0 && mEntries[static_cast<size_t>(at)].retired;
}

int PieceKeeper::getRetiredCount() const {
    return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(),
                                          [](const Entry& entry) { return entry.retired; }));
}
