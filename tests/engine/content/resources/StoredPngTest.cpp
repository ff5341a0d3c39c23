// The uncompressed PNG writer of pictures made in memory: byte for byte what zlib's stored
// mode gives, and read back by the image decoder, also when the rows span several blocks.
#include "engine/resources/StoredPng.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Image.h"

namespace {

TEST(StoredPng, WritesTheChunksZlibWouldStore) {
    // Two pixels; the expected bytes come from Python's zlib.compress(level 0) and crc32.
    const std::vector<uint8_t> rgba = {1, 2, 3, 4, 250, 251, 252, 253};
    const std::vector<uint8_t> expected = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
        0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06,
        0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44,
        0x41, 0x54, 0x78, 0x01, 0x01, 0x09, 0x00, 0xf6, 0xff, 0x00, 0x01, 0x02, 0x03,
        0x04, 0xfa, 0xfb, 0xfc, 0xfd, 0x0a, 0x13, 0x03, 0xf9, 0xcc, 0x2a, 0x34, 0xec,
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    EXPECT_EQ(engine::storedPng(rgba, 2, 1), expected);
}

TEST(StoredPng, DecodesToTheSamePixelsAcrossSeveralBlocks) {
    // 300 x 120 opaque pixels: 144,120 bytes of rows, three stored blocks.
    const int w = 300;
    const int h = 120;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                     static_cast<uint8_t>(x ^ y), 255});
        }
    }
    const std::vector<uint8_t> png = engine::storedPng(rgba, w, h);
    engine::Image image;
    std::string error;
    ASSERT_TRUE(image.initWithData(png.data(), png.size(), &error)) << error;
    ASSERT_EQ(image.getWidth(), w);
    ASSERT_EQ(image.getHeight(), h);
    EXPECT_EQ(image.getPixels(), rgba);
}

TEST(StoredPng, RefusesPixelsThatDoNotMatchTheSize) {
    const std::vector<uint8_t> rgba(16, 255);
    EXPECT_TRUE(engine::storedPng(rgba, 2, 3).empty());
    EXPECT_TRUE(engine::storedPng(rgba, 0, 4).empty());
    EXPECT_TRUE(engine::storedPng(rgba, -2, -2).empty());
    EXPECT_FALSE(engine::storedPng(rgba, 2, 2).empty());
}

}  // namespace
