#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/backends/gl/GLHeaders.h"
#include "engine/backends/gl/GLProgramCache.h"
#include "engine/backends/gl/GLTextureStore.h"
#include "engine/scene/BatchPlanner.h"
#include "engine/scene/Renderer.h"

namespace engine {

class GLProgram;

// What one frame cost.
struct RenderStats {
    size_t drawCalls = 0;
    size_t quads = 0;
    size_t textureUploads = 0;
    size_t residentTextures = 0;
};

// The OpenGL ES 2 renderer of the desktop and web builds. Quads that share texture,
// program, uniforms and blend go to the GPU as one draw call: BatchPlanner groups them,
// moving a quad forward into an earlier batch only where that cannot change the picture.
// A change of clip ends the run, so a board of pieces cut from one sheet, or the icons and
// numbers of the booster bar, cost a few calls, not one per item.
// World coordinates are design points; the design area is stretched over the whole
// drawing surface, which is what the exact-fit policy asks for.
//
// Needs a current GL context from init() to shutdown(); every call is main-thread only.
class GLRenderer : public Renderer {
public:
    GLRenderer() = default;
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Builds the standard program and the buffers; false (logged) when GL is unusable.
    // begin() then finish(): in between, the driver compiles the program while the caller
    // does other work (the web page builds its first scene).
    bool init();
    bool begin();
    bool finish();
    // Releases every GL object. Call before the context goes away.
    void shutdown();

    // The drawing surface in pixels and the design size stretched over it.
    void setSurfaceSize(int pixelsWide, int pixelsHigh);
    void setDesignSize(const Size& designSize);
    int getSurfaceWidth() const { return mSurfaceWidth; }
    int getSurfaceHeight() const { return mSurfaceHeight; }

    void beginFrame(const Color4B& clearColor) override;
    void endFrame() override;
    void drawQuad(const QuadVertex (&corners)[4], Texture2D* texture, GLProgramState* program,
                  const BlendFunc& blend) override;
    void pushScissor(const Rect& worldRect) override;
    void popScissor() override;

    // The last finished frame, read back as RGBA8 rows from the top. Call after endFrame
    // and before the buffers are swapped. The alpha channel is made opaque: what is on
    // screen has no transparency.
    bool readPixels(std::vector<uint8_t>* rgba, int* width, int* height) const;

    const RenderStats& getLastFrameStats() const { return mLastStats; }
    GLTextureStore& getTextureStore() { return mTextures; }
    GLProgramCache& getProgramCache() { return mPrograms; }

    // Quads one draw call can hold: indices are 16-bit.
    static constexpr size_t kMaxQuadsPerBatch = BatchPlanner::kMaxQuadsPerCall;

private:
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };

    // The GL state a batch draws with.
    struct Binding {
        GLuint texture;
        GLProgram* program;
        const GLProgramState* state;
        BlendFunc blend;
    };

    // Draws the batches of the run in their order and starts a new run.
    void flush();
    void applyScissor();
    void uploadUniforms(GLProgram* program, const GLProgramState* state);
    // Pixel rectangle of a world rectangle on the current surface.
    void toPixels(const Rect& worldRect, GLint* x, GLint* y, GLsizei* w, GLsizei* h) const;

    GLProgramCache mPrograms;
    GLTextureStore mTextures;
    GLuint mVertexBuffer = 0;
    GLuint mIndexBuffer = 0;
    bool mReady = false;

    int mSurfaceWidth = 1;
    int mSurfaceHeight = 1;
    Size mDesignSize{768, 1356};
    float mProjection[16] = {};

    // The open run: its batches, each with its vertices and binding. Vertex storage
    // past the planner's count is kept for the next run.
    BatchPlanner mPlanner{kMaxQuadsPerBatch};
    std::vector<std::vector<Vertex>> mBatchVertices;
    std::vector<Binding> mBindings;

    std::vector<Rect> mScissors;
    uint64_t mFrame = 0;
    bool mInFrame = false;
    RenderStats mStats;
    RenderStats mLastStats;
};

}  // namespace engine
