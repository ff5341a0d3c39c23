#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/gl/GLRenderer.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace engine {
class Texture2D;
}

namespace rendertest {

// One real window with its GL context for the whole test program, and a renderer that
// each test starts afresh on.
class GLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // What the last finished frame shows, rows from the top.
    struct Frame {
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        // `x`, `y` in pixels from the bottom-left, like design points at 1:1.
        engine::Color4B at(int x, int y) const;
    };
    Frame readFrame();

    // A solid quad over the rectangle, untextured unless a texture is given.
    static void quad(engine::Renderer& r, const engine::Rect& rect, engine::Color4B color,
                     engine::Texture2D* texture = nullptr,
                     engine::GLProgramState* program = nullptr,
                     const engine::BlendFunc& blend = engine::kBlendAlphaPremultiplied);
    static engine::Texture2D* solidTexture(int w, int h, engine::Color4B color);

    engine::GLRenderer& renderer() { return *mRenderer; }
    int surfaceWidth() const { return sWidth; }
    int surfaceHeight() const { return sHeight; }

private:
    std::unique_ptr<engine::GLRenderer> mRenderer;
    static int sWidth;
    static int sHeight;
};

// Colours read back from 8-bit buffers are off by a step or two after blending.
::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected,
                                int tolerance = 2);

}  // namespace rendertest
