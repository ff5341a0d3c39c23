#pragma once

#include <vector>

#include "engine/scene/BatchPlanner.h"
#include "engine/scene/Renderer.h"

namespace engine {

// The headless backend's renderer: draws nothing, but counts quads and the draw calls a
// batching GPU backend would issue, so tests and benchmarks can check drawing cost.
class RecordingRenderer : public Renderer {
public:
    struct Quad {
        QuadVertex corners[4];
        Texture2D* texture;
        GLProgramState* program;
        BlendFunc blend;
        Rect clip;
        bool clipped;
    };

    void beginFrame(const Color4B& clearColor) override;
    void drawQuad(const QuadVertex (&corners)[4], Texture2D* texture, GLProgramState* program,
                  const BlendFunc& blend) override;
    void pushScissor(const Rect& worldRect) override;
    void popScissor() override;

    const std::vector<Quad>& quads() const { return mQuads; }
    // The calls the GL backend would issue: quads are grouped by texture, program and
    // blend the way BatchPlanner does it, and every change of clip ends a run.
    size_t drawCalls() const { return mDrawCalls; }
    size_t frames() const { return mFrames; }

private:
    std::vector<Quad> mQuads;
    std::vector<Rect> mScissors;
    BatchPlanner mPlanner;
    size_t mDrawCalls = 0;
    size_t mFrames = 0;
};

}  // namespace engine
