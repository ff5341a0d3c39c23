#pragma once

#include <string>
#include <vector>

namespace assettest {

// A decoded picture, always 4 channels (RGBA).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    unsigned char alphaAt(int x, int y) const {
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
    // True when any pixel of the rectangle is not fully transparent.
    bool anyVisible(int x, int y, int w, int h) const;
};

bool loadImage(const std::string& path, Image& out);

}  // namespace assettest
