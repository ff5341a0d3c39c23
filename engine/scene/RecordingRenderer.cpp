/*
 * Keeps the quads of the current frame in a list instead of drawing them, and uses the batch
 * planner to count the draw calls that batching would leave. The clip stack affects both: its top
 * is stored with each quad, and each push or actual pop resets the planner.
 */
#include "engine/scene/RecordingRenderer.h"

#include "engine/resources/Texture2D.h"

namespace engine {

void RecordingRenderer::beginFrame(const Color4B& clearColor) {
    (void)clearColor;
    mQuads.clear();
    mScissors.clear();
    mPlanner.reset();
    mDrawCalls = 0;
    ++mFrames;
}

void RecordingRenderer::drawQuad(const QuadVertex (&corners)[4], Texture2D* texture,
                                 GLProgramState* program, const BlendFunc& blend) {
    Quad q{{corners[0], corners[1], corners[2], corners[3]}, texture,           program, blend,
           mScissors.empty() ? Rect() : mScissors.back(),    !mScissors.empty()};
    BatchKey key;
    // As the GL backend binds it: one white pixel for every solid quad.
    const bool solid = !texture || (texture->getPixels().empty() && !texture->canDropPixels());
    key.texture = solid ? 0 : reinterpret_cast<uintptr_t>(texture);
    key.program = reinterpret_cast<uintptr_t>(program);
    key.blend = blend;
    const size_t before = mPlanner.batchCount();
    // A result equal to the count taken before the call means the quad opened a new batch.
    if (mPlanner.place(key, corners) == before) {
        ++mDrawCalls;
    }
    mQuads.push_back(q);
}

void RecordingRenderer::pushScissor(const Rect& worldRect) {
    mPlanner.reset();
    // Entries are stored already intersected, so the top alone is the whole clip.
    mScissors.push_back(mScissors.empty() ? worldRect : mScissors.back().intersection(worldRect));
}

void RecordingRenderer::popScissor() {
    if (!mScissors.empty()) {
        mPlanner.reset();
        mScissors.pop_back();
    }
}

}  // namespace engine
