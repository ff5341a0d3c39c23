/*
 * Draws a frame with known colours, reads it back, writes it as a PNG, decodes that file and
 * requires the same bytes. The pixel checks that follow look at the bytes read from the renderer,
 * so a drawing error shows apart from a loss in the file. A second test needs no window and hands
 * the PNG writer a bad path and sizes that do not fit.
 */
#include <cstdio>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/backends/gl/PngWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/Image.h"
#include "tests/render/gl/GLTestSupport.h"

namespace rendertest {
namespace {

using engine::Color4B;
using engine::Rect;

class Capture : public GLTest {};

TEST_F(Capture, FrameGoesToPngAndBackUnchanged) {
    renderer().beginFrame(Color4B(5, 6, 7, 255));
    quad(renderer(), Rect(0, 0, 30, 20), Color4B(255, 0, 0, 255));               // bottom-left
    // Design y grows upwards, so a quad 20 high that touches the top edge starts at height - 20,
    // which is 834 on a surface 854 high.
    quad(renderer(), Rect(0, static_cast<float>(surfaceHeight() - 20), 30, 20),  // top-left
         Color4B(0, 255, 0, 255));
    // Half-transparent paint must still give an opaque picture.
    quad(renderer(), Rect(100, 100, 30, 30), Color4B(0, 0, 128, 128));
    renderer().endFrame();
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer().readPixels(&pixels, &w, &h));
    ASSERT_EQ(w, surfaceWidth());
    ASSERT_EQ(h, surfaceHeight());

    const std::string path = ::testing::TempDir() + "jm-capture-test.png";
    std::string error;
    ASSERT_TRUE(engine::PngWriter::write(path, pixels, w, h, &error)) << error;
    const std::vector<uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(path);
    engine::Image image;
    ASSERT_TRUE(image.initWithData(bytes.data(), bytes.size(), &error)) << error;
    ASSERT_EQ(image.getWidth(), w);
    ASSERT_EQ(image.getHeight(), h);
    EXPECT_EQ(image.getPixels(), pixels);
    // Rows run from the top: the green quad is in the first rows.
    auto px = [&](int x, int yFromTop) {
        const uint8_t* p = &pixels[(static_cast<size_t>(yFromTop) * w + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(near(px(10, 5), Color4B(0, 255, 0, 255), 0));
    EXPECT_TRUE(near(px(10, h - 5), Color4B(255, 0, 0, 255), 0));
    // Premultiplied blend over the clear colour: blue is 128 + 7 * 127/255, about 131, while red 5
    // and green 6 shrink to about 2 and 3. Row h - 115 from the top is y = 114 from the bottom,
    // inside the quad.
    EXPECT_TRUE(near(px(115, h - 115), Color4B(2, 3, 131, 255)));
    std::remove(path.c_str());
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    std::string error;
    const std::vector<uint8_t> px(4 * 4 * 4, 255);
    EXPECT_FALSE(engine::PngWriter::write("/proc/jm-shot.png", px, 4, 4, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("/proc/jm-shot.png"));
    error.clear();
    // The buffer holds 4 * 4 * 4 = 64 bytes, but a 5 x 4 picture needs 80.
    EXPECT_FALSE(engine::PngWriter::write(::testing::TempDir() + "bad.png", px, 5, 4, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("cannot encode"));
    EXPECT_TRUE(engine::PngWriter::encode(px, 0, 4).empty());
}

}  // namespace
}  // namespace rendertest
