#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

// What a quad needs bound to be drawn: quads with equal keys can share one draw call.
// Texture and program are whatever the backend binds (a GL name, a texture pointer), as
// plain numbers so that every backend can use the same planner.
struct BatchKey {
    uintptr_t texture = 0;
    uintptr_t program = 0;
    uintptr_t uniforms = 0;
    BlendFunc blend = kBlendAlphaPremultiplied;
    bool operator==(const BatchKey& o) const {
        return texture == o.texture && program == o.program && uniforms == o.uniforms &&
               blend == o.blend;
    }
};

// Decides which draw call each quad of a run goes into, keeping the picture exactly as if
// every quad were drawn in order. A quad joins the latest batch with its key when it
// overlaps nothing drawn in the batches after that one: quads that do not overlap can be
// drawn in either order. Otherwise it opens a new batch at the end. So the icon and the
// number of each booster, or a piece and the glaze on it, cost two calls for the whole
// row instead of two per item.
//
// Overlap is judged on the bounding boxes of the quads in world coordinates; boxes that
// only touch do not overlap (the rasteriser gives a shared edge's pixels to one side).
// A run ends where the clip changes; the backend then calls reset().
class BatchPlanner {
public:
    // How many batches back a quad may travel; bounds the work per quad.
    static constexpr size_t kMaxLookback = 64;

    // Quads one call can hold with 16-bit indices, the GL backend's limit.
    static constexpr size_t kMaxQuadsPerCall = 16384;

    explicit BatchPlanner(size_t maxQuadsPerBatch = kMaxQuadsPerCall)
        : mMaxQuads(maxQuadsPerBatch) {}

    // Starts a new run with no batches.
    void reset() { mCount = 0; }
    // The batch `corners` goes into; a new batch gets index batchCount() - 1.
    size_t place(const BatchKey& key, const QuadVertex (&corners)[4]);

    size_t batchCount() const { return mCount; }
    const BatchKey& keyOf(size_t batch) const { return mBatches[batch].key; }
    size_t quadsIn(size_t batch) const { return mBatches[batch].boxes.size(); }

private:
    struct Box {
        float x0, y0, x1, y1;
        bool overlaps(const Box& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
    };
    struct Batch {
        BatchKey key;
        Box bounds{};  // of every box below
        std::vector<Box> boxes;
    };

    bool overlapsBatch(const Batch& batch, const Box& box) const;
    size_t open(const BatchKey& key);
    void add(Batch& batch, const Box& box);

    // Batches past mCount are kept for their storage.
    std::vector<Batch> mBatches;
    size_t mCount = 0;
    size_t mMaxQuads;
};

}  // namespace engine
