/*
 * Tests how picture bytes become pixels and how the texture cache hands textures out by file. The
 * decoding tests give bytes straight to Image; the cache tests put a file in place, load it with
 * addImage and look at the Texture2D that comes back. The cache is a single object reached through
 * getInstance, so a setting or listener that a test puts on it has to be taken off again. Failures
 * are judged by the result together with the error text or the number of captured log lines.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/JpegGuard.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

using engine::Color4B;
using engine::Image;
using engine::Texture2D;
using engine::TextureCache;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite of their own and
// DeferredDecodeTest a base to build on.
class TextureCacheTest : public jmtest::ResourceTest {};

TEST_F(TextureCacheTest, DecodesPngToPremultipliedRgbaRowsFromTheTop) {
    // Top row opaque red, bottom row half-transparent white.
    const auto png = jmtest::makePng(2, 2, [](int, int y) {
        return y == 0 ? Color4B(255, 0, 0, 255) : Color4B(255, 255, 255, 128);
    });
    Image image;
    std::string error;
    ASSERT_TRUE(image.initWithData(png.data(), png.size(), &error)) << error;
    ASSERT_EQ(image.getWidth(), 2);
    ASSERT_EQ(image.getHeight(), 2);
    // Four bytes a pixel, rows without padding: byte 0 is the red of the top left pixel, byte 8
    // (one row of 2 x 4 bytes) the red of the bottom left one. The rows differ, so a picture read
    // upside down would fail.
    const auto& p = image.getPixels();
    ASSERT_EQ(p.size(), 16u);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[3], 255);
    // 255 * 128 / 255 = 128: colour scaled by alpha.
    EXPECT_EQ(p[8], 128);
    EXPECT_EQ(p[9], 128);
    EXPECT_EQ(p[11], 128);
}

TEST_F(TextureCacheTest, PremultiplyRoundsAndKeepsOpaqueAndClearPixels) {
    std::vector<uint8_t> p = {200, 100, 51, 255, 200, 100, 51, 0, 255, 254, 1, 1, 100, 3, 0, 51};
    Image::premultiplyAlpha(p);
    // Rounded to the nearest value, not cut off: 254 * 1 / 255 = 0.996 becomes 1 and 3 * 51 / 255
    // = 0.6 becomes 1, while 1 * 1 / 255 becomes 0. Alpha 255 leaves the colour alone, alpha 0
    // clears it.
    const std::vector<uint8_t> expected = {200, 100, 51, 255, 0, 0, 0, 0, 1, 1, 0, 1, 20, 1, 0, 51};
    EXPECT_EQ(p, expected);
}

TEST_F(TextureCacheTest, DecodesJpeg) {
    // A committed 4 x 4 picture of colour (200, 100, 50). (The JPEG writer of stb is not
    // clean under the undefined-behaviour sanitizer, so no JPEG is written at test time.)
    const auto jpg = jmtest::readSourceBytes("tests/engine/content/data/tiny.jpg");
    Image image;
    std::string error;
    ASSERT_TRUE(image.initWithData(jpg.data(), jpg.size(), &error)) << error;
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 4);
    // JPEG is lossy, so the red may be off by up to 6. The format stores no alpha here, and the
    // decoder has to fill in exactly 255.
    EXPECT_NEAR(image.getPixels()[0], 200, 6);
    EXPECT_EQ(image.getPixels()[3], 255);
}

TEST_F(TextureCacheTest, RejectsWhatIsNoPicture) {
    const auto png = jmtest::makePng(4, 4, [](int, int) { return Color4B(1, 2, 3, 255); });
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The PNG is cut after 30 bytes. Its signature takes 8 and the header chunk 25, so the cut
    // falls into the checksum of the header chunk, before any pixel data.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + 30)},
        {"gif header", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Image image;
        std::string error;
        // A refusal has to do three things: return false, explain itself in error, and leave the
        // image without size or pixels, so that a caller cannot mistake it for a small picture.
        EXPECT_FALSE(image.initWithData(c.bytes.data(), c.bytes.size(), &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(image.getWidth(), 0) << c.name;
        EXPECT_TRUE(image.getPixels().empty()) << c.name;
    }
}

TEST_F(TextureCacheTest, JpegWithAnOverfullHuffmanTableIsRefusedBeforeDecoding) {
    // 16 code lengths of 20 symbols each: 320 symbols, more than a table can hold.
    std::vector<uint8_t> bad = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00};
    bad.insert(bad.end(), 16, 20);
    bad.insert(bad.end(), {0xFF, 0xD9});
    std::string error;
    EXPECT_FALSE(engine::JpegGuard::check(bad.data(), bad.size(), &error));
    EXPECT_NE(error.find("more than 256 symbols"), std::string::npos) << error;
    // The same bytes sent through Image must also end as a corrupt JPEG. Testing JpegGuard alone
    // would not show that the decoding path makes use of it.
    Image image;
    EXPECT_FALSE(image.initWithData(bad.data(), bad.size(), &error));
    EXPECT_NE(error.find("corrupt JPEG"), std::string::npos) << error;

    // A segment claiming more bytes than the file has.
    const std::vector<uint8_t> cut = {0xFF, 0xD8, 0xFF, 0xC4, 0x40, 0x00, 0x00};
    EXPECT_FALSE(engine::JpegGuard::check(cut.data(), cut.size(), &error));

    // A sound file has to pass, or a check that refuses everything would satisfy the lines above.
    const auto good = jmtest::readSourceBytes("tests/engine/content/data/tiny.jpg");
    EXPECT_TRUE(engine::JpegGuard::check(good.data(), good.size(), &error)) << error;
}

TEST_F(TextureCacheTest, OneTexturePerFileWhateverTheNameUsed) {
    const std::string file =
        addFile("a.png", jmtest::makePng(3, 2, [](int, int) { return Color4B(9, 9, 9, 255); }));
    TextureCache& cache = TextureCache::getInstance();
    // Compared by pointer: a second addImage and a lookup by key must both give the very object of
    // the first load.
    Texture2D* first = cache.addImage(file);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.addImage(file), first);
    EXPECT_EQ(cache.getTextureForKey(file), first);
    // An exact count, so the test also needs the cache to be empty when it starts.
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(first->getPixelsWide(), 3);
    EXPECT_EQ(first->getPixelsHigh(), 2);
    EXPECT_EQ(first->getContentSize(), engine::Size(3, 2));
    EXPECT_EQ(first->getPath(), file);
}

TEST_F(TextureCacheTest, ALoadedPictureKeepsNoPixelsUntilAskedAndThenReadsTheFile) {
    const std::string file =
        addFile("clear-left.png", jmtest::makePng(2, 1, [](int x, int) {
                    return x == 0 ? Color4B(0, 0, 0, 0) : Color4B(0, 0, 255, 255);
                }));
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    ASSERT_NE(texture, nullptr);
    // Loading leaves only the size and what was learnt from the decoded picture; the pixel bytes
    // are not held until ensurePixels is called.
    EXPECT_TRUE(texture->getPixels().empty());
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_FALSE(texture->isFullyTransparent()) << "judged on the decoded picture";
    ASSERT_TRUE(texture->ensurePixels());
    // 2 x 1 pixels of 4 bytes: byte 3 is the alpha of the clear left pixel, byte 6 the blue of the
    // right one.
    ASSERT_EQ(texture->getPixels().size(), 8u);
    EXPECT_EQ(texture->getPixels()[3], 0);
    EXPECT_EQ(texture->getPixels()[6], 255);
}

// Decoding left to the first use: the size comes from the header, the pixels when asked.
class DeferredDecodeTest : public TextureCacheTest {
protected:
    // The base is set up first and the switch turned on after it; TearDown goes the other way
    // round.
    void SetUp() override {
        TextureCacheTest::SetUp();
        TextureCache::getInstance().setDecodeOnFirstUse(true);
    }
    // The cache outlives the test, so a flag or listener left on it would change the tests that
    // follow. GoogleTest runs TearDown even when an ASSERT has ended the test early, which a reset
    // at the end of the test body would not survive.
    void TearDown() override {
        TextureCache::getInstance().setDecodeOnFirstUse(false);
        TextureCache::getInstance().setLoadListener(nullptr);
        TextureCacheTest::TearDown();
    }
};

TEST_F(DeferredDecodeTest, TheSizeComesFromTheHeaderAndThePixelsOnlyWhenAsked) {
    const std::string file =
        addFile("clear-left.png", jmtest::makePng(3, 2, [](int x, int) {
                    return x == 0 ? Color4B(0, 0, 0, 0) : Color4B(255, 255, 255, 128);
                }));
    const auto jpg = jmtest::readSourceBytes("tests/engine/content/data/tiny.jpg");
    const std::string jpegFile = addFile("tiny.jpg", jpg);
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* texture = cache.addImage(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache.addImage(file), texture);
    EXPECT_EQ(texture->getContentSize(), engine::Size(3, 2));
    EXPECT_TRUE(texture->getPixels().empty());
    // The pixels may be given up because the file can supply them again through ensurePixels.
    EXPECT_TRUE(texture->canDropPixels());
    ASSERT_TRUE(texture->ensurePixels());
    // 3 x 2 pixels of 4 bytes. Byte 3 is the alpha of the clear first pixel; bytes 4 and 7 are the
    // red and alpha of the second, where 255 * 128 / 255 = 128.
    ASSERT_EQ(texture->getPixels().size(), 24u);
    EXPECT_EQ(texture->getPixels()[3], 0);
    // Decoded as at load: premultiplied.
    EXPECT_EQ(texture->getPixels()[4], 128);
    EXPECT_EQ(texture->getPixels()[7], 128);

    // JPEG and PNG keep their size in different places, so reading it from the header is tested
    // for both.
    Texture2D* jpeg = cache.addImage(jpegFile);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->getContentSize(), engine::Size(4, 4));
    ASSERT_TRUE(jpeg->ensurePixels());
    EXPECT_NEAR(jpeg->getPixels()[0], 200, 6);
}

TEST_F(DeferredDecodeTest, AClearPictureCountsAsTransparentOnceRead) {
    const std::string clear =
        addFile("clear.png", jmtest::makePng(2, 2, [](int, int) { return Color4B(0, 0, 0, 0); }));
    Texture2D* texture = TextureCache::getInstance().addImage(clear);
    ASSERT_NE(texture, nullptr);
    // False here means only that nothing is known yet; code that skips clear pictures must not
    // take it as proof of visible pixels.
    EXPECT_FALSE(texture->isFullyTransparent()) << "not known before it is decoded";
    ASSERT_TRUE(texture->ensurePixels());
    EXPECT_TRUE(texture->isFullyTransparent());
    // Dropping the pixels and reading them again has to lead to the same answer.
    texture->dropPixels();
    ASSERT_TRUE(texture->ensurePixels());
    EXPECT_TRUE(texture->isFullyTransparent());
}

TEST_F(DeferredDecodeTest, WhatIsNoPictureIsRefusedAtLoadAndABrokenBodyIsToldOnce) {
    const auto png =
        jmtest::makePng(8, 8, [](int x, int y) { return Color4B(x * 30, y * 30, 7, 255); });
    // The header and the first chunk are whole; the pixel data is cut off.
    const std::string cut = addFile("cut.png", std::vector<uint8_t>(png.begin(), png.begin() + 40));
    const std::string text = addFile("text.png", std::string("not a picture at all"));
    TextureCache& cache = TextureCache::getInstance();
    {
        // The inner scope ends this capture before the next one starts, so each counts only its
        // own lines.
        jmtest::LogCapture log;
        EXPECT_EQ(cache.addImage(text), nullptr);
        ASSERT_EQ(log.lines().size(), 1u) << log.joined();
        EXPECT_NE(log.lines()[0].find("'" + text + "'"), std::string::npos) << log.joined();
    }
    // The 40 bytes hold the signature and the whole header chunk (8 + 25 = 33) and 7 bytes of what
    // follows. That is enough to read 8 x 8, so the load succeeds and the damage shows only when
    // the pixels are wanted.
    Texture2D* broken = cache.addImage(cut);
    ASSERT_NE(broken, nullptr) << "the header alone is sound";
    EXPECT_EQ(broken->getContentSize(), engine::Size(8, 8));
    jmtest::LogCapture log;
    // Each try must fail, but only the first may log; otherwise a broken picture on screen would
    // add a line every frame.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(broken->ensurePixels());
    }
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_NE(log.lines()[0].find(cut), std::string::npos) << log.joined();
}

TEST_F(TextureCacheTest, TheLoadListenerHearsOfEachNewTextureOnce) {
    std::vector<Texture2D*> heard;
    TextureCache& cache = TextureCache::getInstance();
    // The listener writes into a local vector by reference, so it must be taken off before the
    // test ends.
    cache.setLoadListener([&heard](Texture2D* t) { heard.push_back(t); });
    const std::string a =
        addFile("a.png", jmtest::makePng(1, 1, [](int, int) { return Color4B(1, 2, 3, 255); }));
    const std::string bad = addFile("bad.png", std::string("nope"));
    Texture2D* first = cache.addImage(a);
    cache.addImage(a);
    jmtest::LogCapture quiet;
    cache.addImage(bad);
    cache.addImage(path("missing.png"));
    cache.setLoadListener(nullptr);
    // Emptying the cache makes the next addImage load the file anew. The count staying at 1 shows
    // that the listener is really gone and that the two failed loads were not announced.
    cache.removeAll();
    cache.addImage(a);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], first);
}

TEST_F(TextureCacheTest, FailedLoadLogsOneLineNamingTheFileAndCachesNothing) {
    // The text begins with the PNG signature, so a look at the first bytes alone would accept it.
    const std::string broken = addFile("broken.png", std::string("\x89PNG\r\n\x1a\n garbage"));
    TextureCache& cache = TextureCache::getInstance();
    // The empty name is a case of its own: it too must give one line, with nothing between the
    // quotes.
    for (const std::string& name : {broken, path("missing.png"), std::string()}) {
        jmtest::LogCapture log;
        EXPECT_EQ(cache.addImage(name), nullptr) << name;
        ASSERT_EQ(log.lines().size(), 1u) << log.joined();
        EXPECT_NE(log.lines()[0].find("'" + name + "'"), std::string::npos) << log.joined();
    }
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AMissingPictureIsReportedOnceUntilTheCacheIsEmptied) {
    const std::string broken = addFile("broken.png", std::string("\x89PNG\r\n\x1a\n garbage"));
    TextureCache& cache = TextureCache::getInstance();
    jmtest::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.addImage(path("missing.png")), nullptr);
    }
    EXPECT_EQ(log.lines().size(), 1u) << log.joined();
    log.clear();
    // A file that is there but unreadable says so every time.
    EXPECT_EQ(cache.addImage(broken), nullptr);
    EXPECT_EQ(cache.addImage(broken), nullptr);
    EXPECT_EQ(log.lines().size(), 2u) << log.joined();
    log.clear();
    // Emptying the cache also forgets which files were reported missing, so the next try logs
    // again.
    cache.removeAll();
    EXPECT_EQ(cache.addImage(path("missing.png")), nullptr);
    EXPECT_EQ(log.lines().size(), 1u) << log.joined();
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
    auto pixel = [](int, int) { return Color4B(1, 1, 1, 255); };
    const std::string a = addFile("a.png", jmtest::makePng(1, 1, pixel));
    const std::string b = addFile("b.png", jmtest::makePng(1, 1, pixel));
    TextureCache& cache = TextureCache::getInstance();
    // The RefPtr adds a reference of its own to a, while b is held by the cache alone; that is the
    // whole difference removeUnusedTextures goes by.
    engine::RefPtr<Texture2D> held = cache.addImage(a);
    ASSERT_TRUE(held);
    ASSERT_NE(cache.addImage(b), nullptr);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(a), held.get());
    EXPECT_EQ(cache.getTextureForKey(b), nullptr);
    // Takes the texture out of the cache although it is still in use; the object lives on until
    // held lets go.
    cache.removeTexture(held.get());
    EXPECT_EQ(cache.getTextureForKey(a), nullptr);
    // Still alive through our reference.
    EXPECT_EQ(held->getPixelsWide(), 1);
}

TEST_F(TextureCacheTest, TextureIdsAreNeverReused) {
    std::vector<uint8_t> pixels(4, 255);
    uint64_t previous = 0;
    for (int i = 0; i < 3; ++i) {
        auto* t = new Texture2D();
        ASSERT_TRUE(t->initWithPixels(1, 1, pixels, "x"));
        EXPECT_GT(t->getId(), previous);
        previous = t->getId();
        // Giving up the only reference frees the texture, so the next one may get the same
        // address. The id has to grow all the same, which makes it a key that a pointer cannot be.
        t->release();
    }
    engine::RefPtr<Texture2D> t = Texture2D::createWithPixels(1, 1, pixels);
    ASSERT_TRUE(t);
    const uint64_t revision = t->getRevision();
    // 2 x 2 pixels would need 16 bytes and only 4 are given. A refused update must leave the
    // revision alone, since only an accepted one changes the content.
    EXPECT_FALSE(t->updatePixels(2, 2, pixels));  // wrong byte count
    EXPECT_EQ(t->getRevision(), revision);
    EXPECT_TRUE(t->updatePixels(1, 1, {1, 2, 3, 4}));
    EXPECT_GT(t->getRevision(), revision);
}

TEST_F(TextureCacheTest, LoadsCommittedSamplesThroughASearchPath) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string> saved = files.getSearchPaths();
    files.addSearchPath(jmtest::dataDir());
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* jpg = cache.addImage("tiny.jpg");
    Texture2D* png = cache.addImage("sheet.png");
    // The search paths belong to the shared FileUtils. They are put back before the first ASSERT,
    // because a failed ASSERT leaves the test at once.
    files.setSearchPaths(saved);
    ASSERT_NE(jpg, nullptr);
    EXPECT_EQ(jpg->getPixelsWide(), 4);
    // The texture knows the resolved path, not the short name it was asked for by.
    EXPECT_EQ(jpg->getPath(), jmtest::dataDir() + "tiny.jpg");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->getContentSize(), engine::Size(32, 16));
}

}  // namespace
