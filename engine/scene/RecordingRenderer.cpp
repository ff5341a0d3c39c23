#include "engine/scene/RecordingRenderer.h"

namespace engine {

void RecordingRenderer::beginFrame(const Color4B& clearColor) {
    (void)clearColor;
    mQuads.clear();
    mScissors.clear();
    mDrawCalls = 0;
    ++mFrames;
}

void RecordingRenderer::drawQuad(const QuadVertex (&corners)[4], Texture2D* texture,
                                 GLProgramState* program, const BlendFunc& blend) {
    Quad q{{corners[0], corners[1], corners[2], corners[3]}, texture,           program, blend,
           mScissors.empty() ? Rect() : mScissors.back(),    !mScissors.empty()};
    const bool sameBatch = !mQuads.empty() && mQuads.back().texture == texture &&
                           mQuads.back().program == program && mQuads.back().blend == blend &&
                           mQuads.back().clipped == q.clipped && mQuads.back().clip == q.clip;
    if (!sameBatch) {
        ++mDrawCalls;
    }
    mQuads.push_back(q);
}

void RecordingRenderer::pushScissor(const Rect& worldRect) {
    mScissors.push_back(mScissors.empty() ? worldRect : mScissors.back().intersection(worldRect));
}

void RecordingRenderer::popScissor() {
    if (!mScissors.empty()) {
        mScissors.pop_back();
    }
}

}  // namespace engine
