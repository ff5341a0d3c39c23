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

bool SheetPacker::trySkyline(std::vector<PackRect>& rects, const std::vector<size_t>& order, int w,
                             int h) {
    // Each frame takes its size plus the padding on its right and below; the area starts
    // one padding in from the top-left corner and ends one padding before the far edges.
    const int areaW = w - mPadding;
    const int areaH = h - mPadding;
    struct Segment {
        int x, y, width;
    };
    std::vector<Segment> skyline{{0, 0, areaW}};
    for (size_t i : order) {
        PackRect& r = rects[i];
        const int fw = r.width + mPadding;
        const int fh = r.height + mPadding;
        // The lowest place, leftmost among equals, starting at the left end of a segment.
        int bestY = areaH + 1;
        int bestX = 0;
        size_t bestSegment = 0;
        for (size_t s = 0; s < skyline.size(); ++s) {
            const int x = skyline[s].x;
            if (x + fw > areaW) {
                break;
            }
            int y = 0;
            for (size_t t = s; t < skyline.size() && skyline[t].x < x + fw; ++t) {
                y = std::max(y, skyline[t].y);
            }
            if (y + fh <= areaH && y < bestY) {
                bestY = y;
                bestX = x;
                bestSegment = s;
            }
        }
        if (bestY > areaH) {
            return false;
        }
        r.x = mPadding + bestX;
        r.y = mPadding + bestY;
        // The new top over [bestX, bestX + fw); segments it covers end or shrink.
        std::vector<Segment> next(skyline.begin(), skyline.begin() + bestSegment);
        next.push_back({bestX, bestY + fh, fw});
        for (size_t t = bestSegment; t < skyline.size(); ++t) {
            const int end = skyline[t].x + skyline[t].width;
            if (end <= bestX + fw) {
                continue;
            }
            const int start = std::max(skyline[t].x, bestX + fw);
            next.push_back({start, skyline[t].y, end - start});
        }
        // Neighbours at the same height become one, so later frames can span them.
        skyline.clear();
        for (const Segment& g : next) {
            if (!skyline.empty() && skyline.back().y == g.y) {
                skyline.back().width += g.width;
            } else {
                skyline.push_back(g);
            }
        }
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
            if (tryPack(rects, order, side, h) || trySkyline(rects, order, side, h)) {
                mWidth = side;
                mHeight = h;
                return true;
            }
        }
    }
    return false;
}

}  // namespace assetgen
