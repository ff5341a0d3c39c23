/*
 * Gathers a frame's quads into batches and sends them to GL in runs. beginFrame() sets the state
 * shared by the frame; drawQuad() resolves texture and program, asks mPlanner for a batch index
 * and stores the quad under that index in mBatchVertices and mBindings; flush() draws the batches
 * in index order. Changing the clip flushes first, because quads already gathered belong to the
 * old clip. Until begin() and finish() have succeeded, the frame calls do nothing.
 */
#include "engine/backends/gl/GLRenderer.h"

#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/GLProgramState.h"
#include "engine/resources/Texture2D.h"

namespace engine {

GLRenderer::~GLRenderer() {
    shutdown();
}

bool GLRenderer::init() {
    return begin() && finish();
}

bool GLRenderer::begin() {
    // A non-zero index buffer shows that begin() has already run, so a repeated call does not
    // create a second set of buffers.
    if (mReady || mIndexBuffer != 0) {
        return true;
    }
    if (!mPrograms.begin()) {
        return false;
    }
    // Every batch is a run of quads, two triangles each, so one index buffer serves all.
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuadsPerBatch * 6);
    for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        // Corners 1 and 2 form the diagonal both triangles share. Quad 1 has base 4 and gives 4,
        // 5, 6 and 6, 5, 7. The highest index, base + 3, must fit in 16 bits, which allows at most
        // 65536 / 4 = 16384 quads.
        for (GLushort i : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(static_cast<GLushort>(base + i));
        }
    }
    glGenBuffers(1, &mIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &mVertexBuffer);
    // A driver in another process sees the commands only once they are flushed.
    glFlush();
    return true;
}

bool GLRenderer::finish() {
    if (mReady) {
        return true;
    }
    if (!mPrograms.finish()) {
        return false;
    }
    mReady = true;
    // The projection starts as all zeros; this fills it even when no caller has set a design size.
    setDesignSize(mDesignSize);
    return true;
}

void GLRenderer::shutdown() {
    // The buffer test also lets through a renderer that got no further than begin(). With neither
    // set there is nothing to release, so the destructor makes no GL calls here after an explicit
    // shutdown().
    if (!mReady && mIndexBuffer == 0) {
        return;
    }
    mTextures.releaseAll();
    mPrograms.releaseAll();
    glDeleteBuffers(1, &mVertexBuffer);
    glDeleteBuffers(1, &mIndexBuffer);
    mVertexBuffer = mIndexBuffer = 0;
    mReady = false;
}

void GLRenderer::setSurfaceSize(int pixelsWide, int pixelsHigh) {
    // At least one pixel each way, so the scale in toPixels() and the buffer in readPixels() never
    // come out as zero.
    mSurfaceWidth = pixelsWide > 0 ? pixelsWide : 1;
    mSurfaceHeight = pixelsHigh > 0 ? pixelsHigh : 1;
}

void GLRenderer::setDesignSize(const Size& designSize) {
    mDesignSize = designSize;
    const float w = designSize.width > 0 ? designSize.width : 1;
    const float h = designSize.height > 0 ? designSize.height : 1;
    // Column-major orthographic projection of (0..w, 0..h) onto clip space.
    for (float& m : mProjection) {
        m = 0;
    }
    // With a width of 768, x = 0 lands on -1, 384 on 0 and 768 on 1. Height works the same way,
    // with y = 0 at the bottom of the surface.
    mProjection[0] = 2 / w;
    mProjection[5] = 2 / h;
    mProjection[10] = -1;
    mProjection[12] = -1;
    mProjection[13] = -1;
    mProjection[15] = 1;
}

void GLRenderer::beginFrame(const Color4B& clearColor) {
    if (!mReady) {
        return;
    }
    ++mFrame;
    mInFrame = true;
    mStats = RenderStats();
    mScissors.clear();
    mPlanner.reset();

    glViewport(0, 0, mSurfaceWidth, mSurfaceHeight);
    // glClear obeys the scissor, so a clip left on from the last frame would keep part of the old
    // picture.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The alpha of clearColor is ignored: the surface starts out opaque.
    glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    // These bindings must last the whole frame, since flush() uploads and draws through them
    // without binding again.
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glEnableVertexAttribArray(GLProgram::kAttribPosition);
    glEnableVertexAttribArray(GLProgram::kAttribColor);
    glEnableVertexAttribArray(GLProgram::kAttribTexCoord);
    glActiveTexture(GL_TEXTURE0);
}

void GLRenderer::endFrame() {
    if (!mReady || !mInFrame) {
        return;
    }
    // Drawing comes first: the last run still needs its textures, and its draw calls belong in
    // this frame's stats.
    flush();
    mInFrame = false;
    mTextures.releaseIdle(mFrame);
    mStats.textureUploads = mTextures.takeUploadCount();
    mStats.residentTextures = mTextures.residentCount();
    mLastStats = mStats;
}

void GLRenderer::drawQuad(const QuadVertex (&corners)[4], Texture2D* texture,
                          GLProgramState* program, const BlendFunc& blend) {
    if (!mReady || !mInFrame) {
        return;
    }
    const GLuint name = mTextures.acquire(texture, mFrame);
    GLProgram* glProgram = mPrograms.programFor(program);
    // A state that fell back to the standard program has no uniforms worth keeping apart.
    const GLProgramState* state = glProgram == mPrograms.standard() ? nullptr : program;
    BatchKey key;
    key.texture = name;
    // Program and state enter the key by address, so two state objects with equal uniforms still
    // have different keys.
    key.program = reinterpret_cast<uintptr_t>(glProgram);
    key.uniforms = reinterpret_cast<uintptr_t>(state);
    key.blend = blend;
    const size_t batch = mPlanner.place(key, corners);
    // An index equal to the size is a slot no earlier run has reached, so both arrays grow
    // together by one.
    if (batch == mBindings.size()) {
        mBindings.push_back({});
        mBatchVertices.emplace_back();
    }
    // A count of 1 means this quad has just opened the batch. Whatever an earlier run left in the
    // slot is replaced here, while clear() keeps the allocated vertex storage.
    if (mPlanner.quadsIn(batch) == 1) {
        mBindings[batch] = {name, glProgram, state, blend};
        mBatchVertices[batch].clear();
    }
    std::vector<Vertex>& vertices = mBatchVertices[batch];
    for (const QuadVertex& c : corners) {
        vertices.push_back(
            {c.position.x, c.position.y, c.color.r, c.color.g, c.color.b, c.color.a, c.u, c.v});
    }
    ++mStats.quads;
}

void GLRenderer::uploadUniforms(GLProgram* program, const GLProgramState* state) {
    // Uniform values live in the GL program, and several states may share one program, so they are
    // sent again for each batch.
    glUniformMatrix4fv(program->mvpLocation(), 1, GL_FALSE, mProjection);
    // Texture unit 0, the one beginFrame() made active.
    glUniform1i(program->samplerLocation(), 0);
    if (!state) {
        return;
    }
    for (const auto& [name, uniform] : state->getUniforms()) {
        const GLint location = program->uniformLocation(name);
        // The shader has no active uniform of this name, so the value is skipped.
        if (location < 0) {
            continue;
        }
        if (uniform.type == Uniform::Type::FLOAT) {
            glUniform1f(location, uniform.value[0]);
        } else {
            glUniform2f(location, uniform.value[0], uniform.value[1]);
        }
    }
}

void GLRenderer::flush() {
    for (size_t i = 0; i < mPlanner.batchCount(); ++i) {
        const Binding& binding = mBindings[i];
        const std::vector<Vertex>& vertices = mBatchVertices[i];
        glUseProgram(binding.program->handle());
        uploadUniforms(binding.program, binding.state);
        glBindTexture(GL_TEXTURE_2D, binding.texture);
        // The colour follows the node's blend; alpha always accumulates as coverage, so the
        // surface stays opaque wherever something opaque was drawn.
        glBlendFuncSeparate(binding.blend.src, binding.blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        // Each batch replaces the buffer's whole contents. The data store is respecified rather
        // than edited, so the driver need not wait for the previous draw to finish reading it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        // The pointers are byte offsets into the bound vertex buffer. The colour is the one
        // normalized attribute: its bytes 0..255 reach the shader as 0..1.
        glVertexAttribPointer(GLProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(GLProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, r)));
        glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        // Four vertices and six indices per quad: 12 vertices make 3 quads and 18 indices. Every
        // batch reads the shared index buffer from its start, so a batch must not exceed
        // kMaxQuadsPerBatch.
        const auto quads = static_cast<GLsizei>(vertices.size() / 4);
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        ++mStats.drawCalls;
    }
    // Only the planner is reset; the old vertices stay in place until drawQuad() reopens their
    // slot.
    mPlanner.reset();
}

void GLRenderer::toPixels(const Rect& worldRect, GLint* x, GLint* y, GLsizei* w, GLsizei* h) const {
    const float sx = mSurfaceWidth / (mDesignSize.width > 0 ? mDesignSize.width : 1);
    const float sy = mSurfaceHeight / (mDesignSize.height > 0 ? mDesignSize.height : 1);
    // Rounding both edges (not origin and size) keeps neighbouring clips from gaps or
    // overlaps.
    const long x0 = std::lround(worldRect.getMinX() * sx);
    const long y0 = std::lround(worldRect.getMinY() * sy);
    const long x1 = std::lround(worldRect.getMaxX() * sx);
    const long y1 = std::lround(worldRect.getMaxY() * sy);
    *x = static_cast<GLint>(x0);
    *y = static_cast<GLint>(y0);
    *w = static_cast<GLsizei>(x1 > x0 ? x1 - x0 : 0);
    *h = static_cast<GLsizei>(y1 > y0 ? y1 - y0 : 0);
}

void GLRenderer::applyScissor() {
    if (mScissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    GLint x, y;
    GLsizei w, h;
    toPixels(mScissors.back(), &x, &y, &w, &h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
}

void GLRenderer::pushScissor(const Rect& worldRect) {
    if (!mReady || !mInFrame) {
        return;
    }
    flush();
    // Each entry is already cut to the one below it, so back() is the complete clip and a pop
    // restores the outer one without further work.
    mScissors.push_back(mScissors.empty() ? worldRect : mScissors.back().intersection(worldRect));
    applyScissor();
}

void GLRenderer::popScissor() {
    // A pop with no clip open is ignored and does not end the run.
    if (!mReady || !mInFrame || mScissors.empty()) {
        return;
    }
    flush();
    mScissors.pop_back();
    applyScissor();
}

bool GLRenderer::readPixels(std::vector<uint8_t>* rgba, int* width, int* height) const {
    if (!mReady || !rgba) {
        return false;
    }
    const int w = mSurfaceWidth;
    const int h = mSurfaceHeight;
    // The rows have to be turned over, so they are read into a buffer of their own; a failed read
    // then leaves `rgba` untouched.
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Errors of earlier calls must not be taken for a failed read.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Rows are packed without padding, as the row arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) {
        log("renderer: reading the frame back failed");
        return false;
    }
    const size_t row = static_cast<size_t>(w) * 4;
    rgba->resize(bottomUp.size());
    for (int y = 0; y < h; ++y) {
        // GL returns the bottom row first: with h = 3, output row 0 comes from source row 2.
        const uint8_t* src = bottomUp.data() + static_cast<size_t>(h - 1 - y) * row;
        uint8_t* dst = rgba->data() + static_cast<size_t>(y) * row;
        for (size_t i = 0; i < row; i += 4) {
            dst[i] = src[i];
            dst[i + 1] = src[i + 1];
            dst[i + 2] = src[i + 2];
            dst[i + 3] = 255;
        }
    }
    if (width) {
        *width = w;
    }
    if (height) {
        *height = h;
    }
    return true;
}

}  // namespace engine
