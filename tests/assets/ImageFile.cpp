/*
 * Decodes image files through stb_image, whose implementation is compiled here and must be in only
 * one source file of a program.
 */
#include "tests/assets/ImageFile.h"

#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace assettest {

// The rectangle must lie inside the image, as alphaAt does no bounds check; an empty one gives
// false.
bool Image::anyVisible(int x, int y, int w, int h) const {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            if (alphaAt(xx, yy) != 0) {
                return true;
            }
        }
    }
    return false;
}

bool loadImage(const std::string& path, Image& out) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &n, 4);
    if (!data) {
        return false;
    }
    out.rgba.assign(data, data + static_cast<size_t>(out.width) * out.height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace assettest
