#include "tools/assetgen/core/SheetPacker.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

bool SheetPacker::tryPack(std::vector<PackRect>& rects, const std::vector<size_t>& order, int w,
                          int h) {
    int x = mPadding;
    int y = mPadding;
    int shelf = 0;
    for (size_t i : order) {
        PackRect& r = rects[i];
        if (r.width + 2 * mPadding > w) {
            return false;
        }
        if (x + r.width + mPadding > w) {
            x = mPadding;
            y += shelf + mPadding;
            shelf = 0;
        }
        if (y + r.height + mPadding > h) {
            return false;
        }
        r.x = x;
        r.y = y;
        x += r.width + mPadding;
        shelf = std::max(shelf, r.height);
    }
    return true;
}

bool SheetPacker::pack(std::vector<PackRect>& rects) {
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rects[a].height > rects[b].height; });
    long area = 0;
    for (const PackRect& r : rects) {
        area += static_cast<long>(r.width + mPadding) * (r.height + mPadding);
    }
    for (int side = 64; side <= mMaxSide; side *= 2) {
        // Try the square first, then a half-height strip, which wastes less for small sets.
        for (int h : {side / 2, side}) {
            if (static_cast<long>(side) * h < area || h < 32) {
                continue;
            }
            if (tryPack(rects, order, side, h)) {
                mWidth = side;
                mHeight = h;
                return true;
            }
        }
    }
    return false;
}

}  // namespace assetgen
