#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gallery {

// RGBA8 pixels, rows from the top, as the renderer reads a frame back.
struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// Several frames side by side in one review picture, each shrunk by a whole factor.
class PictureSheet {
public:
    PictureSheet(int width, int height);
    // Pastes `p` shrunk `shrink` times (box filter) with its top-left corner at (x, y).
    void paste(const Picture& p, int x, int y, int shrink);
    bool write(const std::string& path) const;

private:
    Picture mSheet;
};

}  // namespace gallery
