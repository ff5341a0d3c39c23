/*
 * Follows textures through the renderer's texture store: upload on first use, upload again after a
 * change, release after idle frames, and return when drawn again. Tests draw small frames and
 * compare the upload and resident counts of the last frame with the pixels read back. Later tests
 * add a pixel source, which supplies pixels again on demand, and an uploader, which fills the GL
 * texture itself. Sources and uploaders give colours that differ from each other or from the first
 * pixels, so the colour on screen tells which path was taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/Texture2D.h"
#include "tests/render/gl/GLTestSupport.h"

namespace rendertest {
namespace {

using engine::Color4B;
using engine::Rect;

class Textures : public GLTest {
protected:
    // Runs one complete frame, with t over the 40 x 40 corner or with nothing when t is null.
    // Empty frames let time pass for the store, which counts idleness in frames.
    void frameWith(engine::Texture2D* t) {
        renderer().beginFrame(Color4B(0, 0, 0, 255));
        if (t) {
            quad(renderer(), Rect(0, 0, 40, 40), Color4B(255, 255, 255, 255), t);
        }
        renderer().endFrame();
    }
};

TEST_F(Textures, UploadedOnFirstUseOnly) {
    engine::RefPtr<engine::Texture2D> t(solidTexture(16, 16, Color4B(10, 200, 30, 255)));
    // Creating a texture puts nothing on the GPU; the first frame that draws it does.
    EXPECT_EQ(renderer().getTextureStore().residentCount(), 0u);
    frameWith(t.get());
    EXPECT_EQ(renderer().getLastFrameStats().textureUploads, 1u);
    EXPECT_EQ(renderer().getLastFrameStats().residentTextures, 1u);
    frameWith(t.get());
    EXPECT_EQ(renderer().getLastFrameStats().textureUploads, 0u);
}

TEST_F(Textures, ChangedPixelsAreUploadedAgain) {
    engine::RefPtr<engine::Texture2D> t(solidTexture(16, 16, Color4B(10, 200, 30, 255)));
    frameWith(t.get());
    EXPECT_TRUE(near(readFrame().at(20, 20), Color4B(10, 200, 30, 255)));
    // New text in a label re-renders its texture, possibly at another size.
    std::vector<uint8_t> px(8 * 4 * 4);
    // The buffer starts zeroed, so setting bytes 0 and 3 of each pixel gives opaque red of 250.
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 250;
        px[i + 3] = 255;
    }
    ASSERT_TRUE(t->updatePixels(8, 4, px));
    frameWith(t.get());
    // The texture was already resident, so this one upload comes from the changed pixels. The new
    // size, 8 x 4 after 16 x 16, has to be taken over as well.
    EXPECT_EQ(renderer().getLastFrameStats().textureUploads, 1u);
    EXPECT_TRUE(near(readFrame().at(20, 20), Color4B(250, 0, 0, 255)));
}

TEST_F(Textures, ReleasedWhenUnusedAndBroughtBackWhenDrawnAgain) {
    // A low limit keeps the test short: the loops below run four frames, one more than the three
    // allowed.
    renderer().getTextureStore().setIdleFrames(3);
    engine::RefPtr<engine::Texture2D> kept(solidTexture(4, 4, Color4B(0, 0, 255, 255)));
    engine::RefPtr<engine::Texture2D> dropped(solidTexture(4, 4, Color4B(255, 0, 0, 255)));
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer(), Rect(0, 0, 10, 10), Color4B(255, 255, 255, 255), kept.get());
    quad(renderer(), Rect(20, 0, 10, 10), Color4B(255, 255, 255, 255), dropped.get());
    renderer().endFrame();
    EXPECT_EQ(renderer().getLastFrameStats().residentTextures, 2u);
    dropped.reset();  // the picture is gone for good
    for (int i = 0; i < 4; ++i) {
        frameWith(kept.get());
    }
    // The texture drawn in each of those frames stays, and the unused one is gone.
    EXPECT_EQ(renderer().getLastFrameStats().residentTextures, 1u);
    for (int i = 0; i < 4; ++i) {
        frameWith(nullptr);
    }
    // Holding a reference does not keep a texture on the GPU. It keeps the object and its pixels,
    // from which the next draw uploads again.
    EXPECT_EQ(renderer().getLastFrameStats().residentTextures, 0u);
    frameWith(kept.get());
    EXPECT_EQ(renderer().getLastFrameStats().textureUploads, 1u);
    EXPECT_TRUE(near(readFrame().at(20, 20), Color4B(0, 0, 255, 255)));
}

TEST_F(Textures, AFileTextureDropsItsPixelsOnceUploadedAndReadsThemBackToUploadAgain) {
    renderer().getTextureStore().setIdleFrames(3);
    engine::RefPtr<engine::Texture2D> fromFile(solidTexture(4, 4, Color4B(0, 255, 0, 255)));
    engine::RefPtr<engine::Texture2D> text(solidTexture(4, 4, Color4B(255, 0, 0, 255)));
    int reads = 0;
    // The source gives blue while the texture starts out green, so blue on screen can only come
    // from a read of the source.
    fromFile->setPixelSource([&reads] {
        ++reads;
        std::vector<uint8_t> blue(4 * 4 * 4, 0);  // the file holds blue now
        // i starts at the blue byte, so i and i + 1 are blue and alpha: bytes 2 and 3 for the
        // first pixel, 62 and 63 for the last.
        for (size_t i = 2; i < blue.size(); i += 4) {
            blue[i] = blue[i + 1] = 255;
        }
        return blue;
    });
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer(), Rect(0, 0, 10, 10), Color4B(255, 255, 255, 255), fromFile.get());
    quad(renderer(), Rect(20, 0, 10, 10), Color4B(255, 255, 255, 255), text.get());
    renderer().endFrame();
    EXPECT_TRUE(fromFile->getPixels().empty()) << "the GPU copy is enough";
    EXPECT_EQ(fromFile->getPixelsWide(), 4);
    EXPECT_EQ(text->getPixels().size(), 64u) << "a texture without a source keeps its pixels";
    // The first upload used the pixels the texture already held, so the source was not needed.
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(near(readFrame().at(5, 5), Color4B(0, 255, 0, 255)));

    // Evicted while unused, then drawn again: read back from the source, uploaded, dropped.
    for (int i = 0; i < 5; ++i) {
        frameWith(nullptr);
    }
    EXPECT_EQ(renderer().getLastFrameStats().residentTextures, 0u);
    frameWith(fromFile.get());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(renderer().getLastFrameStats().textureUploads, 1u);
    EXPECT_TRUE(near(readFrame().at(20, 20), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(fromFile->getPixels().empty());

    // A source that no longer gives a picture of the same size: drawn white, no crash.
    fromFile->setPixelSource([] { return std::vector<uint8_t>(3); });
    // The texture must be evicted once more, or the next draw would use the GPU copy and never ask
    // the new source.
    for (int i = 0; i < 5; ++i) {
        frameWith(nullptr);
    }
    frameWith(fromFile.get());
    // Three bytes cannot fill a 4 x 4 picture, which needs 64. White also differs from the green
    // and blue used before, so an old copy would be noticed.
    EXPECT_TRUE(near(readFrame().at(20, 20), Color4B(255, 255, 255, 255)));
}

TEST_F(Textures, AnUploaderTakesTexturesWithoutPixelsAndTheSourceIsReadOnlyWhenItDeclines) {
    engine::GLTextureStore& store = renderer().getTextureStore();
    store.setIdleFrames(3);
    // A picture known by size only, whose file would give green.
    auto* fromFile = new engine::Texture2D();
    int reads = 0;
    // Gives the texture its size, a source and a path, but no pixels yet.
    ASSERT_TRUE(fromFile->initWithSource(
        4, 4,
        [&reads] {
            ++reads;
            std::vector<uint8_t> green(4 * 4 * 4, 0);
            for (size_t i = 0; i < green.size(); i += 4) {
                green[i + 1] = green[i + 3] = 255;
            }
            return green;
        },
        "green.png"));
    engine::RefPtr<engine::Texture2D> file(fromFile);
    // RefPtr has taken its own reference, so the one that came with new is given back here.
    fromFile->release();
    engine::RefPtr<engine::Texture2D> text(solidTexture(4, 4, Color4B(255, 0, 0, 255)));
    std::vector<std::string> asked;
    bool accept = true;
    // The uploader returns true once it has filled the texture and false to have the source read
    // instead. accept is captured by reference, so the test can change the answer later.
    store.setUploader([&](const engine::Texture2D& t) {
        asked.push_back(t.getPath());
        if (!accept) {
            return false;
        }
        // Whatever the platform decoded: blue, into the texture bound for it.
        std::vector<uint8_t> blue(4 * 4 * 4, 0);
        for (size_t i = 0; i < blue.size(); i += 4) {
            blue[i + 2] = blue[i + 3] = 255;
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue.data());
        return true;
    });
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer(), Rect(0, 0, 10, 10), Color4B(255, 255, 255, 255), file.get());
    quad(renderer(), Rect(20, 0, 10, 10), Color4B(255, 255, 255, 255), text.get());
    renderer().endFrame();
    EXPECT_EQ(asked, std::vector<std::string>{"green.png"}) << "a texture with pixels uploads them";
    EXPECT_EQ(reads, 0);
    // Both textures count, the one filled by the uploader as well as the one uploaded from its
    // pixels.
    EXPECT_EQ(renderer().getLastFrameStats().textureUploads, 2u);
    EXPECT_TRUE(near(readFrame().at(5, 5), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(readFrame().at(25, 5), Color4B(255, 0, 0, 255)));
    frameWith(file.get());
    EXPECT_EQ(asked.size(), 1u) << "uploaded once";

    // Evicted, and the platform has nothing this time: the file is read.
    accept = false;
    for (int i = 0; i < 5; ++i) {
        frameWith(nullptr);
    }
    frameWith(file.get());
    // The uploader is asked again on the new upload and declines, so the source is read once and
    // its green appears.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(near(readFrame().at(20, 20), Color4B(0, 255, 0, 255)));
    // The uploader refers to local variables of this test, while the store lives on until
    // TearDown, so it is removed before they go out of scope.
    store.setUploader(nullptr);
}

TEST_F(Textures, ANewTextureInAFreedOnesPlaceShowsItsOwnPixels) {
    // Freed memory is often handed straight out again, so the new texture is likely at
    // the old address; what is drawn must follow the texture, not the address.
    auto* red = new engine::Texture2D();
    ASSERT_TRUE(red->initWithPixels(4, 4, std::vector<uint8_t>(64, 255), "white"));
    frameWith(red);
    // Gives up the test's only reference while the store has just uploaded this texture, so its
    // entry is still fresh when the next one is created.
    red->release();
    auto* blue = new engine::Texture2D();
    std::vector<uint8_t> px(64, 0);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i + 2] = 255;
        px[i + 3] = 255;
    }
    ASSERT_TRUE(blue->initWithPixels(4, 4, px, "blue"));
    frameWith(blue);
    // A store that went by address alone could take the new texture for the old one, upload
    // nothing and show white.
    EXPECT_EQ(renderer().getLastFrameStats().textureUploads, 1u);
    EXPECT_TRUE(near(readFrame().at(20, 20), Color4B(0, 0, 255, 255)));
    blue->release();
}

}  // namespace
}  // namespace rendertest
