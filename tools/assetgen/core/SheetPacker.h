#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

struct PackRect {
    int width = 0;  // in: size of the frame
    int height = 0;
    int x = 0;  // out: top-left corner in the sheet
    int y = 0;
};

// Places frames on a texture with shelves: tallest frames first, left to right, a new shelf
// when a row is full. The order of equal-height frames is the input order, so the layout is
// the same on every run. Chooses the smallest power-of-two texture (wider first) that fits.
// Where shelves do not fit a size, a skyline is tried at it too: each frame goes as low as
// it can, into the room shelves leave under a few tall frames. Sets that fit on shelves keep
// their layout.
class SheetPacker {
public:
    SheetPacker(int padding, int maxSide) : mPadding(padding), mMaxSide(maxSide) {}

    // False when the frames do not fit on a maxSide x maxSide texture.
    bool pack(std::vector<PackRect>& rects);
    int sheetWidth() const { return mWidth; }
    int sheetHeight() const { return mHeight; }

private:
    bool tryPack(std::vector<PackRect>& rects, const std::vector<size_t>& order, int w, int h);
    bool trySkyline(std::vector<PackRect>& rects, const std::vector<size_t>& order, int w, int h);

    int mPadding;
    int mMaxSide;
    int mWidth = 0;
    int mHeight = 0;
};

}  // namespace assetgen
