#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;
class GLProgramState;

// Blend factors, with the GL enum values so that a GL backend can pass them through.
struct BlendFunc {
    uint32_t src;
    uint32_t dst;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static constexpr uint32_t ONE = 1;
    static constexpr uint32_t SRC_ALPHA = 0x0302;
    static constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
};

inline constexpr BlendFunc kBlendAlphaPremultiplied{BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc kBlendAlphaNonPremultiplied{BlendFunc::SRC_ALPHA,
                                                       BlendFunc::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc kBlendAdditive{BlendFunc::SRC_ALPHA, BlendFunc::ONE};

// One corner of a quad in world (design) coordinates. Corners come in the order
// bottom-left, bottom-right, top-left, top-right.
struct QuadVertex {
    Vec2 position;
    Color4B color;
    float u = 0;
    float v = 0;
};

// What nodes draw into. The scene graph calls it in drawing order; a backend batches
// consecutive quads that share texture, program and blend state.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Color4B& clearColor) { (void)clearColor; }
    virtual void endFrame() {}
    // A null texture draws a solid quad in the vertex colours.
    virtual void drawQuad(const QuadVertex (&corners)[4], Texture2D* texture,
                          GLProgramState* program, const BlendFunc& blend) = 0;
    // Nested clip rectangles in world coordinates; each one is intersected with the last.
    virtual void pushScissor(const Rect& worldRect) = 0;
    virtual void popScissor() = 0;
};

}  // namespace engine
