#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: RGBA8 rows from the top, with colour premultiplied by alpha so that
// it blends with (ONE, ONE_MINUS_SRC_ALPHA) and filters without dark fringes.
class Image {
public:
    // Decodes PNG or JPEG bytes. On failure returns false, leaves the image empty and puts
    // the decoder's reason in `error`.
    bool initWithData(const uint8_t* data, size_t size, std::string* error);
    // The picture's size from its header alone, without decoding it; false (with the reason
    // in `error`) when the bytes are no PNG or JPEG this decoder reads.
    static bool readSize(const uint8_t* data, size_t size, int* width, int* height,
                         std::string* error);

    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }
    const std::vector<uint8_t>& getPixels() const { return mPixels; }
    std::vector<uint8_t> takePixels();

    static void premultiplyAlpha(std::vector<uint8_t>& rgba);

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mPixels;
};

}  // namespace engine
