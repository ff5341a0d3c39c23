/*
 * Owns a cairo image surface together with its drawing context, gives direct access to the pixels,
 * blurs them and saves them as PNG or JPEG. init must succeed before anything draws or touches
 * pixels. Cairo drawing and direct access share the same memory, so row flushes pending drawing
 * first, and code that writes through the pointer must call markDirty before cairo draws again.
 */
#include "tools/assetgen/core/Canvas.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "stb_image_write.h"

namespace assetgen {

Canvas::~Canvas() {
    release();
}

Canvas::Canvas(Canvas&& o) noexcept
    : mSurface(o.mSurface), mCr(o.mCr), mWidth(o.mWidth), mHeight(o.mHeight) {
    // The source must let go of both handles, or its destructor would destroy them a second time.
    o.mSurface = nullptr;
    o.mCr = nullptr;
    o.mWidth = o.mHeight = 0;
}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
    // Without this check, self-assignment would release the very surface it is about to take over.
    if (this != &o) {
        release();
        mSurface = o.mSurface;
        mCr = o.mCr;
        mWidth = o.mWidth;
        mHeight = o.mHeight;
        o.mSurface = nullptr;
        o.mCr = nullptr;
        o.mWidth = o.mHeight = 0;
    }
    return *this;
}

// Clearing each handle makes repeated calls harmless, which init, move assignment and the
// destructor rely on.
void Canvas::release() {
    if (mCr) {
        cairo_destroy(mCr);
        mCr = nullptr;
    }
    if (mSurface) {
        cairo_surface_destroy(mSurface);
        mSurface = nullptr;
    }
}

bool Canvas::init(int width, int height) {
    release();
    if (width <= 0 || height <= 0) {
        return false;
    }
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface rather than a null pointer, so the status has
    // to be checked.
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS) {
        release();
        return false;
    }
    mCr = cairo_create(mSurface);
    mWidth = width;
    mHeight = height;
    return cairo_status(mCr) == CAIRO_STATUS_SUCCESS;
}

uint32_t* Canvas::row(int y) {
    cairo_surface_flush(mSurface);
    unsigned char* data = cairo_image_surface_get_data(mSurface);
    // The stride is in bytes and may include padding, so the offset is applied before the cast to
    // 32-bit pixels. y is not range-checked.
    return reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(mSurface));
}

const uint32_t* Canvas::row(int y) const {
    cairo_surface_flush(mSurface);
    const unsigned char* data = cairo_image_surface_get_data(mSurface);
    return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(mSurface));
}

void Canvas::markDirty() {
    cairo_surface_mark_dirty(mSurface);
}

namespace {

// One horizontal box pass over all four channels, reading src and writing dst transposed, so
// that calling it twice blurs both directions.
void boxPassTransposed(const std::vector<uint32_t>& src, std::vector<uint32_t>& dst, int w, int h,
                       int radius) {
    const int window = radius * 2 + 1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* in = &src[static_cast<size_t>(y) * w];
        int sum[4] = {0, 0, 0, 0};
        // Positions beyond either end repeat the edge pixel, so borders don't darken.
        auto px = [&](int x) { return in[std::clamp(x, 0, w - 1)]; };
        // Sums the full window around x = 0 once; after that the window only slides, so the cost
        // per pixel doesn't grow with the radius.
        for (int x = -radius; x <= radius; ++x) {
            uint32_t p = px(x);
            for (int c = 0; c < 4; ++c) {
                sum[c] += (p >> (c * 8)) & 0xFF;
            }
        }
        for (int x = 0; x < w; ++x) {
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                // With radius 1, the row 0, 0, 90, 0 becomes 0, 30, 30, 30. The division rounds
                // down.
                out |= static_cast<uint32_t>(sum[c] / window) << (c * 8);
            }
            // Row y of the input becomes column y of the output, whose rows are h pixels long.
            dst[static_cast<size_t>(x) * h + y] = out;
            // The window moves on only after the output is stored: one pixel enters on the right
            // and one leaves on the left.
            uint32_t add = px(x + radius + 1);
            uint32_t sub = px(x - radius);
            for (int c = 0; c < 4; ++c) {
                sum[c] += static_cast<int>((add >> (c * 8)) & 0xFF) -
                          static_cast<int>((sub >> (c * 8)) & 0xFF);
            }
        }
    }
}

}  // namespace

void Canvas::blur(int radius) {
    if (radius <= 0) {
        return;
    }
    // Tightly packed copies, because the box pass indexes by width and knows nothing of the
    // stride.
    std::vector<uint32_t> a(static_cast<size_t>(mWidth) * mHeight);
    std::vector<uint32_t> b(a.size());
    for (int y = 0; y < mHeight; ++y) {
        std::copy_n(row(y), mWidth, &a[static_cast<size_t>(y) * mWidth]);
    }
    // Three box blurs in a row come close to a Gaussian and spread a pixel by up to 3 * radius.
    // Every round ends with the result back in a, in its original orientation.
    for (int pass = 0; pass < 3; ++pass) {
        boxPassTransposed(a, b, mWidth, mHeight, radius);
        boxPassTransposed(b, a, mHeight, mWidth, radius);
    }
    for (int y = 0; y < mHeight; ++y) {
        std::copy_n(&a[static_cast<size_t>(y) * mWidth], mWidth, row(y));
    }
    markDirty();
}

bool Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(mSurface);
    return cairo_surface_write_to_png(mSurface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::writeJpeg(const std::string& path, int quality) const {
    // JPEG has no alpha: composite onto black (pictures written as JPEG are opaque anyway).
    std::vector<unsigned char> rgb(static_cast<size_t>(mWidth) * mHeight * 3);
    for (int y = 0; y < mHeight; ++y) {
        const uint32_t* in = row(y);
        for (int x = 0; x < mWidth; ++x) {
            size_t o = (static_cast<size_t>(y) * mWidth + x) * 3;
            // Colours are stored premultiplied, so dropping alpha is the same as compositing onto
            // black: half-transparent white is already stored as mid grey.
            rgb[o + 0] = static_cast<unsigned char>((in[x] >> 16) & 0xFF);
            rgb[o + 1] = static_cast<unsigned char>((in[x] >> 8) & 0xFF);
            rgb[o + 2] = static_cast<unsigned char>(in[x] & 0xFF);
        }
    }
    return stbi_write_jpg(path.c_str(), mWidth, mHeight, 3, rgb.data(), quality) != 0;
}

}  // namespace assetgen
