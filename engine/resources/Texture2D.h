#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// Pixels in memory, ready for a renderer to upload: RGBA8, rows from the top of the
// picture, colour premultiplied by alpha. In texture coordinates v = 0 is the top row.
//
// Every texture gets an id that is never reused, so a renderer can key its GPU copies on
// it without confusing a new texture with a freed one at the same address. The revision
// grows whenever the pixels change (text rendered again, for instance).
class Texture2D : public Ref {
public:
    using PixelSource = std::function<std::vector<uint8_t>()>;

    // `pixels` must hold width * height * 4 bytes, already premultiplied.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> pixels,
                                       const std::string& path = std::string());
    bool initWithPixels(int width, int height, std::vector<uint8_t> pixels,
                        const std::string& path);
    // A picture of known size whose pixels come from `source` when first asked for
    // (ensurePixels): nothing is decoded until a renderer uploads it. Until then it does not
    // count as fully transparent.
    bool initWithSource(int width, int height, PixelSource source, const std::string& path);
    // Replaces the picture; same rules as initWithPixels.
    bool updatePixels(int width, int height, std::vector<uint8_t> pixels);

    int getPixelsWide() const { return mWidth; }
    int getPixelsHigh() const { return mHeight; }
    // In points; the game draws one point per texture pixel.
    Size getContentSize() const {
        return Size(static_cast<float>(mWidth), static_cast<float>(mHeight));
    }
    // Empty while dropped (see dropPixels).
    const std::vector<uint8_t>& getPixels() const { return mPixels; }

    // Where the pixels can be read again, for a texture that came from a file: a renderer
    // that holds a copy on the GPU then drops the memory copy, and asks for it back only
    // to upload again (its copy was evicted, or the GL context was lost).
    void setPixelSource(PixelSource source) { mSource = std::move(source); }
    bool canDropPixels() const { return static_cast<bool>(mSource); }
    // Frees the memory copy of a texture with a pixel source; the size stays.
    void dropPixels();
    // Reads dropped pixels back from the source; false when there are none.
    bool ensurePixels();
    // The full path of the file it came from, or what the creator named it.
    const std::string& getPath() const { return mPath; }
    uint64_t getId() const { return mId; }
    uint64_t getRevision() const { return mRevision; }
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel has alpha 0: drawing it with the standard program changes nothing.
    bool isFullyTransparent() const { return mFullyTransparent; }

    Texture2D();

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mPixels;
    PixelSource mSource;
    std::string mPath;
    uint64_t mId;
    uint64_t mRevision = 0;
    bool mFullyTransparent = false;
    // Loaded by size alone and never read yet (initWithSource).
    bool mUnread = false;
};

}  // namespace engine
