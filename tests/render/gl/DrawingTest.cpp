/*
 * Draws quads through the renderer and checks single pixels of the frame read back. The tests
 * cover clearing, blending, drawing order, texture orientation, tinting, clipping and the scaling
 * from design points to pixels. Each one submits its quads and clips between beginFrame and
 * endFrame, then calls readFrame and looks up pixels counted from the bottom-left. Design points
 * equal pixels unless a test sets another design size.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/resources/Texture2D.h"
#include "tests/render/gl/GLTestSupport.h"

namespace rendertest {
namespace {

using engine::Color4B;
using engine::Rect;

class Drawing : public GLTest {};

TEST_F(Drawing, ClearColourFillsTheSurface) {
    renderer().beginFrame(Color4B(10, 20, 30, 255));
    renderer().endFrame();
    const Frame f = readFrame();
    ASSERT_EQ(f.width, surfaceWidth());
    ASSERT_EQ(f.height, surfaceHeight());
    EXPECT_TRUE(near(f.at(0, 0), Color4B(10, 20, 30, 255), 0));
    EXPECT_TRUE(near(f.at(f.width - 1, f.height - 1), Color4B(10, 20, 30, 255), 0));
}

// One row of the blend table: a quad colour, the blend function it is drawn with, and the pixel
// that must come out.
struct BlendCase {
    const char* name;
    Color4B vertexColour;
    engine::BlendFunc blend;
    Color4B expected;  // over black
};

class Blending : public GLTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blending, SolidQuadOverBlack) {
    const BlendCase& c = GetParam();
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    // The quad covers pixels 10 to 59 on both axes, so 35 is well inside, while 5 and 61 lie just
    // beyond its edges and must keep the clear colour.
    quad(renderer(), Rect(10, 10, 50, 50), c.vertexColour, nullptr, nullptr, c.blend);
    renderer().endFrame();
    const Frame f = readFrame();
    EXPECT_TRUE(near(f.at(35, 35), c.expected)) << c.name;
    EXPECT_TRUE(near(f.at(5, 5), Color4B(0, 0, 0, 255), 0)) << c.name << ": outside the quad";
    EXPECT_TRUE(near(f.at(61, 35), Color4B(0, 0, 0, 255), 0)) << c.name << ": right of it";
}

// Over black only the source term is left. Premultiplied half white adds its 128 as it stands,
// straight half white gives 255 * 128/255 = 128, and additive red gives 255 * 64/255 = 64.
// Expected alpha is 255 in every row, also where the quad is half transparent.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blending,
    ::testing::Values(BlendCase{"opaque", Color4B(200, 100, 50, 255),
                                engine::kBlendAlphaPremultiplied, Color4B(200, 100, 50, 255)},
                      BlendCase{"premultiplied half white", Color4B(128, 128, 128, 128),
                                engine::kBlendAlphaPremultiplied, Color4B(128, 128, 128, 255)},
                      BlendCase{"straight half white", Color4B(255, 255, 255, 128),
                                engine::kBlendAlphaNonPremultiplied, Color4B(128, 128, 128, 255)},
                      BlendCase{"additive", Color4B(255, 0, 0, 64), engine::kBlendAdditive,
                                Color4B(64, 0, 0, 255)}),
    [](const ::testing::TestParamInfo<BlendCase>& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "additive"
        // stays as it is and "straight half white" becomes "straight_half_white".
        for (char& ch : n) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return n;
    });

TEST_F(Drawing, LaterQuadsCoverEarlierOnes) {
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer(), Rect(0, 0, 100, 100), Color4B(255, 0, 0, 255));
    quad(renderer(), Rect(50, 0, 100, 100), Color4B(0, 0, 255, 255));
    renderer().endFrame();
    const Frame f = readFrame();
    EXPECT_TRUE(near(f.at(25, 50), Color4B(255, 0, 0, 255), 0));
    // x = 75 lies in the strip from 50 to 100 that both quads cover, so blue there proves that
    // submission order decides.
    EXPECT_TRUE(near(f.at(75, 50), Color4B(0, 0, 255, 255), 0));
}

TEST_F(Drawing, TextureTopRowIsDrawnAtTheTop) {
    // 2 x 2: top row red, bottom row blue.
    std::vector<uint8_t> px = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    engine::RefPtr<engine::Texture2D> t(engine::Texture2D::createWithPixels(2, 2, px, "rows"));
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer(), Rect(0, 0, 100, 100), Color4B(255, 255, 255, 255), t.get());
    renderer().endFrame();
    const Frame f = readFrame();
    // Both samples keep well away from the seam at y = 50, where texture filtering could mix the
    // two rows.
    EXPECT_TRUE(near(f.at(25, 85), Color4B(255, 0, 0, 255))) << "top half";
    EXPECT_TRUE(near(f.at(25, 15), Color4B(0, 0, 255, 255))) << "bottom half";
}

TEST_F(Drawing, VertexColourTintsTheTexture) {
    engine::RefPtr<engine::Texture2D> t(solidTexture(4, 4, Color4B(255, 255, 255, 255)));
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    // A white texel multiplied by the vertex colour leaves exactly the vertex colour, so the
    // expected value is the tint itself.
    quad(renderer(), Rect(0, 0, 40, 40), Color4B(255, 128, 0, 255), t.get());
    renderer().endFrame();
    EXPECT_TRUE(near(readFrame().at(20, 20), Color4B(255, 128, 0, 255)));
}

TEST_F(Drawing, ScissorsNestAsIntersections) {
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    renderer().pushScissor(Rect(0, 0, 100, 100));
    // The clip in force is now the overlap, 50 to 100 on both axes, and not this rectangle alone.
    renderer().pushScissor(Rect(50, 50, 100, 100));  // pokes out of the first
    quad(renderer(), Rect(0, 0, 300, 300), Color4B(0, 255, 0, 255));
    renderer().popScissor();
    // With the inner clip popped, the outer one must be back in force. Straight alpha gives red
    // 255 * 128/255 = 128 and leaves 127 of the green below, hence (128, 127, 0) in the overlap
    // and (128, 0, 0) where only black was below.
    quad(renderer(), Rect(0, 0, 300, 300), Color4B(255, 0, 0, 128), nullptr, nullptr,
         engine::kBlendAlphaNonPremultiplied);
    renderer().popScissor();
    quad(renderer(), Rect(200, 200, 20, 20), Color4B(0, 0, 255, 255));
    renderer().endFrame();
    const Frame f = readFrame();
    // Green only where both clips overlap, then half red inside the outer clip.
    EXPECT_TRUE(near(f.at(75, 75), Color4B(128, 127, 0, 255)));
    EXPECT_TRUE(near(f.at(25, 25), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(near(f.at(125, 125), Color4B(0, 0, 0, 255), 0)) << "inner clip outside outer";
    EXPECT_TRUE(near(f.at(125, 25), Color4B(0, 0, 0, 255), 0));
    // After the last pop nothing clips.
    EXPECT_TRUE(near(f.at(210, 210), Color4B(0, 0, 255, 255), 0));
}

TEST_F(Drawing, DisjointScissorsHideEverything) {
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    renderer().pushScissor(Rect(0, 0, 50, 50));
    // The two clips share no pixel. An empty intersection must still count as a clip that hides
    // everything, and must not be taken for no clip at all. A negative width or height would not
    // do either, since glScissor rejects it and leaves the old box in place.
    renderer().pushScissor(Rect(100, 100, 50, 50));
    quad(renderer(), Rect(0, 0, 300, 300), Color4B(255, 255, 255, 255));
    renderer().popScissor();
    renderer().popScissor();
    renderer().popScissor();  // one too many is ignored
    renderer().endFrame();
    const Frame f = readFrame();
    EXPECT_TRUE(near(f.at(25, 25), Color4B(0, 0, 0, 255), 0));
    EXPECT_TRUE(near(f.at(125, 125), Color4B(0, 0, 0, 255), 0));
}

TEST_F(Drawing, DesignPointsStretchOverTheSurfaceForQuadsAndClips) {
    // The game's design area on the window: exact fit stretches x and y on their own.
    renderer().setDesignSize(engine::Size(768, 1356));
    // On a 480 x 854 surface x is scaled by 480/768 = 0.625 and y by 854/1356, about 0.63, so the
    // design centre (384, 678) lands on pixel (240, 427).
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer(), Rect(0, 0, 384, 678), Color4B(255, 0, 0, 255));  // lower-left quarter
    renderer().pushScissor(Rect(384, 678, 384, 678));                 // upper-right quarter
    // This quad covers the whole design area, so only the clip keeps it in the upper-right
    // quarter. That makes the scissor's scaling visible separately from the scaling of quads.
    quad(renderer(), Rect(0, 0, 768, 1356), Color4B(0, 0, 255, 255));
    renderer().popScissor();
    renderer().endFrame();
    const Frame f = readFrame();
    const int w = f.width, h = f.height;
    EXPECT_TRUE(near(f.at(w / 4, h / 4), Color4B(255, 0, 0, 255), 0));
    // The samples two pixels either side of the centre catch a clip or quad edge that is scaled or
    // rounded wrongly by more than that. The other two quarters must stay black.
    EXPECT_TRUE(near(f.at(w / 2 - 2, h / 2 - 2), Color4B(255, 0, 0, 255), 0));
    EXPECT_TRUE(near(f.at(w / 2 + 2, h / 2 - 2), Color4B(0, 0, 0, 255), 0));
    EXPECT_TRUE(near(f.at(3 * w / 4, 3 * h / 4), Color4B(0, 0, 255, 255), 0));
    EXPECT_TRUE(near(f.at(w / 2 + 2, h / 2 + 2), Color4B(0, 0, 255, 255), 0));
    EXPECT_TRUE(near(f.at(w / 2 - 2, h / 2 + 2), Color4B(0, 0, 0, 255), 0));
}

TEST_F(Drawing, CallsOutsideAFrameAreIgnored) {
    quad(renderer(), Rect(0, 0, 100, 100), Color4B(255, 255, 255, 255));
    // Were this clip carried into the frame, it would hide the green quad at (50, 50), which lies
    // wholly outside it.
    renderer().pushScissor(Rect(0, 0, 10, 10));
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer(), Rect(50, 50, 10, 10), Color4B(0, 255, 0, 255));
    renderer().endFrame();
    const Frame f = readFrame();
    EXPECT_TRUE(near(f.at(20, 20), Color4B(0, 0, 0, 255), 0));
    EXPECT_TRUE(near(f.at(55, 55), Color4B(0, 255, 0, 255), 0)) << "no stale clip";
    // A count of one shows that the quad submitted before beginFrame was dropped and not queued
    // for the next frame.
    EXPECT_EQ(renderer().getLastFrameStats().quads, 1u);
}

}  // namespace
}  // namespace rendertest
