/*
 * Collects frames in one RGBA buffer and writes it out as a PNG. The buffer gets its final size at
 * construction, paste() averages blocks of source pixels into it, and write() can follow at any
 * point without changing it.
 */
#include "tests/assets/gallery/PictureSheet.h"

#include <cstdio>

#include "engine/backends/gl/PngWriter.h"

namespace gallery {

PictureSheet::PictureSheet(int width, int height) {
    mSheet.width = width;
    mSheet.height = height;
    // Fills all four channels with 40, then the loop sets every fourth byte to 255: an opaque dark
    // grey that shows in the gaps.
    mSheet.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 40);
    for (size_t i = 3; i < mSheet.rgba.size(); i += 4) {
        mSheet.rgba[i] = 255;
    }
}

void PictureSheet::paste(const Picture& p, int x, int y, int shrink) {
    // Pixels left over at the right and bottom are dropped, which also keeps the block reads below
    // inside the source: 7 wide shrunk by 2 gives 3 columns, reading 0 to 5.
    const int w = p.width / shrink;
    const int h = p.height / shrink;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int dx = x + col;
            const int dy = y + row;
            // Clipped pixel by pixel, so a picture partly off the sheet is still pasted where it
            // fits.
            if (dx < 0 || dy < 0 || dx >= mSheet.width || dy >= mSheet.height) {
                continue;
            }
            for (int ch = 0; ch < 4; ++ch) {
                int sum = 0;
                for (int sy = 0; sy < shrink; ++sy) {
                    for (int sx = 0; sx < shrink; ++sx) {
                        const size_t at = (static_cast<size_t>(row * shrink + sy) * p.width +
                                           static_cast<size_t>(col * shrink + sx)) *
                                              4 +
                                          ch;
                        sum += p.rgba[at];
                    }
                }
                // The average is rounded down: 10, 11, 11 and 11 sum to 43, and 43 / 4 gives 10.
                mSheet.rgba[(static_cast<size_t>(dy) * mSheet.width + dx) * 4 + ch] =
                    static_cast<uint8_t>(sum / (shrink * shrink));
            }
        }
    }
}

bool PictureSheet::write(const std::string& path) const {
    std::string error;
    if (!engine::PngWriter::write(path, mSheet.rgba, mSheet.width, mSheet.height, &error)) {
        std::fprintf(stderr, "gallery: %s\n", error.c_str());
        return false;
    }
    std::printf("gallery: wrote %s (%d x %d)\n", path.c_str(), mSheet.width, mSheet.height);
    return true;
}

}  // namespace gallery
