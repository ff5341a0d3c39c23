/*
 * Holds what the GL tests have in common: one window with its context, a new renderer for each
 * test, and helpers to draw a quad, make a plain texture and compare colours. The suite setup
 * opens the window and records its drawable size, and SetUp passes that size to the renderer. A
 * test then draws, calls readFrame and compares pixels with near. TearDown shuts the renderer down
 * while the window stays open for the next test.
 */
#include "tests/render/gl/GLTestSupport.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/sdl/SdlWindow.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/resources/Texture2D.h"

namespace rendertest {

// Size of the drawable in pixels, which can differ from the window size asked for on a
// high-density display. Both values stay 0 until the window has been opened.
int GLTest::sWidth = 0;
int GLTest::sHeight = 0;

namespace {
engine::SdlWindow*& window() {
    static engine::SdlWindow* w = nullptr;
    return w;
}
}  // namespace

// GoogleTest runs this once for each suite built on the fixture, so later suites must find the
// existing window and return early.
void GLTest::SetUpTestSuite() {
    if (window()) {
        return;
    }
    std::string why;
    ASSERT_TRUE(engine::SdlWindow::isDisplayAvailable(&why))
        << why << ": these tests draw into a real window; run them under xvfb-run";
    auto* w = new engine::SdlWindow();
    std::string error;
    ASSERT_TRUE(w->init("renderer test", 480, 854, engine::GLContextAttrs(), false, &error))
        << error;
    // Stored only after init has succeeded, so the null check in SetUp also catches a window that
    // failed to open.
    window() = w;
    w->getDrawableSize(&sWidth, &sHeight);
}

void GLTest::SetUp() {
    ASSERT_NE(window(), nullptr);
    mRenderer = std::make_unique<engine::GLRenderer>();
    ASSERT_TRUE(mRenderer->init());
    mRenderer->setSurfaceSize(sWidth, sHeight);
    // One design point per pixel unless a test says otherwise.
    mRenderer->setDesignSize(engine::Size(static_cast<float>(sWidth), static_cast<float>(sHeight)));
}

void GLTest::TearDown() {
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so there may be no renderer
    // yet.
    if (mRenderer) {
        mRenderer->shutdown();
    }
    engine::AutoreleasePool::getInstance().clear();
}

engine::Color4B GLTest::Frame::at(int x, int y) const {
    // The pixels start with the top row while y counts from the bottom. With a height of 854, y =
    // 0 reads row 853 and y = 853 reads row 0. Coordinates must lie inside the frame, as nothing
    // checks them here.
    const size_t row = static_cast<size_t>(height - 1 - y);
    const uint8_t* p = &pixels[(row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

GLTest::Frame GLTest::readFrame() {
    Frame f;
    // EXPECT is needed here because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(mRenderer->readPixels(&f.pixels, &f.width, &f.height));
    return f;
}

// Corners go in the order bottom-left, bottom-right, top-left, top-right, all with the same
// colour, and the texture is stretched once over the rectangle.
void GLTest::quad(engine::Renderer& r, const engine::Rect& rect, engine::Color4B color,
                  engine::Texture2D* texture, engine::GLProgramState* program,
                  const engine::BlendFunc& blend) {
    const float x0 = rect.getMinX(), x1 = rect.getMaxX();
    const float y0 = rect.getMinY(), y1 = rect.getMaxY();
    // v = 0 is the top row of the picture.
    engine::QuadVertex v[4] = {{{x0, y0}, color, 0, 1},
                               {{x1, y0}, color, 1, 1},
                               {{x0, y1}, color, 0, 0},
                               {{x1, y1}, color, 1, 0}};
    r.drawQuad(v, texture, program, blend);
}

engine::Texture2D* GLTest::solidTexture(int w, int h, engine::Color4B color) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = color.r;
        px[i + 1] = color.g;
        px[i + 2] = color.b;
        px[i + 3] = color.a;
    }
    return engine::Texture2D::createWithPixels(w, h, std::move(px), "solid");
}

::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance) {
    // The parameters are int so that a difference can go below zero before abs. The limit is
    // inclusive: with a tolerance of 2, 130 matches 128 and 131 does not.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g)
               << ", " << int(expected.b) << ", " << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
