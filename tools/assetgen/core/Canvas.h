#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

// One ARGB drawing surface with its cairo context. Pixels are premultiplied, as cairo keeps
// them; the writers un-premultiply.
class Canvas {
public:
    Canvas() = default;
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& o) noexcept;
    Canvas& operator=(Canvas&& o) noexcept;

    bool init(int width, int height);

    cairo_t* cr() const { return mCr; }
    cairo_surface_t* surface() const { return mSurface; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // Direct pixel access; flushes pending drawing first.
    uint32_t* row(int y);
    const uint32_t* row(int y) const;
    void markDirty();

    // Softens the whole picture (three box passes approximate a gaussian).
    void blur(int radius);

    bool writePng(const std::string& path) const;
    bool writeJpeg(const std::string& path, int quality) const;

private:
    void release();

    cairo_surface_t* mSurface = nullptr;
    cairo_t* mCr = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

}  // namespace assetgen
