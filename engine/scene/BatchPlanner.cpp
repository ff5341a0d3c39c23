/*
 * Searches the run's batches from newest to oldest for one that can take the quad, and appends a
 * batch when none can.
 */
#include "engine/scene/BatchPlanner.h"

#include <algorithm>

namespace engine {

bool BatchPlanner::overlapsBatch(const Batch& batch, const Box& box) const {
    // The bounds enclose every box in the batch, so a miss here rules them all out without the
    // loop.
    if (!batch.bounds.overlaps(box)) {
        return false;
    }
    for (const Box& b : batch.boxes) {
        if (b.overlaps(box)) {
            return true;
        }
    }
    return false;
}

size_t BatchPlanner::open(const BatchKey& key) {
    if (mCount == mBatches.size()) {
        mBatches.emplace_back();
    }
    Batch& batch = mBatches[mCount];
    batch.key = key;
    // The bounds stay stale until add() finds the list empty and overwrites them.
    batch.boxes.clear();
    return mCount++;
}

void BatchPlanner::add(Batch& batch, const Box& box) {
    if (batch.boxes.empty()) {
        batch.bounds = box;
    } else {
        batch.bounds.x0 = std::min(batch.bounds.x0, box.x0);
        batch.bounds.y0 = std::min(batch.bounds.y0, box.y0);
        batch.bounds.x1 = std::max(batch.bounds.x1, box.x1);
        batch.bounds.y1 = std::max(batch.bounds.y1, box.y1);
    }
    batch.boxes.push_back(box);
}

size_t BatchPlanner::place(const BatchKey& key, const QuadVertex (&corners)[4]) {
    Box box{corners[0].position.x, corners[0].position.y, corners[0].position.x,
            corners[0].position.y};
    for (const QuadVertex& c : corners) {
        box.x0 = std::min(box.x0, c.position.x);
        box.y0 = std::min(box.y0, c.position.y);
        box.x1 = std::max(box.x1, c.position.x);
        box.y1 = std::max(box.y1, c.position.y);
    }
    // With 70 batches this gives 6, so indices 69 down to 6 are tried; the comparison keeps the
    // unsigned subtraction from wrapping.
    const size_t oldest = mCount > kMaxLookback ? mCount - kMaxLookback : 0;
    for (size_t i = mCount; i > oldest; --i) {
        Batch& batch = mBatches[i - 1];
        if (batch.key == key && batch.boxes.size() < mMaxQuads) {
            add(batch, box);
            return i - 1;
        }
        // A full batch with an equal key also gets here, and blocks the search only if the quad
        // overlaps it.
        if (overlapsBatch(batch, box)) {
            break;
        }
    }
    const size_t index = open(key);
    add(mBatches[index], box);
    return index;
}

}  // namespace engine
