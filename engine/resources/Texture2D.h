#pragma once

#include <cstdint>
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
//
// A texture read from a picture file keeps its pixels only while they are needed: sheets
// are the bulk of the game's memory, most are loaded at start-up but drawn (if at all)
// much later, and once a GPU holds a copy nothing reads them back. So TextureCache frees
// them as soon as it has checked the file, and a GL renderer after uploading them
// (releasePixels). getPixels and reloadPixels decode the file again when they are asked
// for. Pixels made in memory (text) are always kept.
class Texture2D : public Ref {
public:
    // `pixels` must hold width * height * 4 bytes, already premultiplied.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> pixels,
                                       const std::string& path = std::string());
    bool initWithPixels(int width, int height, std::vector<uint8_t> pixels,
                        const std::string& path);
    // Replaces the picture; same rules as initWithPixels.
    bool updatePixels(int width, int height, std::vector<uint8_t> pixels);

    int getPixelsWide() const { return mWidth; }
    int getPixelsHigh() const { return mHeight; }
    // In points; the game draws one point per texture pixel.
    Size getContentSize() const {
        return Size(static_cast<float>(mWidth), static_cast<float>(mHeight));
    }
    // Reads the file again when the pixels were released; empty only when that fails.
    const std::vector<uint8_t>& getPixels() const {
        reloadPixels();
        return mPixels;
    }
    // Whether the pixels are in memory now.
    bool hasPixels() const { return !mPixels.empty(); }
    // A texture with a picture, whether or not its pixels are in memory now.
    bool isValid() const { return mWidth > 0 && mHeight > 0; }
    // Every pixel has alpha 0: drawn with a standard blend it changes nothing.
    bool isFullyTransparent() const { return mFullyTransparent; }

    // Marks the texture as read from the picture file at its path, so that its pixels can
    // be dropped and read again. TextureCache sets it for what it loads.
    void setReloadableFromFile(bool reloadable) { mReloadable = reloadable; }
    bool isReloadableFromFile() const { return mReloadable; }
    // Frees the pixels of a reloadable texture; false (pixels kept) for any other.
    bool releasePixels();
    // Decodes the file again after releasePixels. True when the pixels are in memory;
    // false (logged) when the file cannot be read or no longer has the same size.
    bool reloadPixels() const;
    // The full path of the file it came from, or what the creator named it.
    const std::string& getPath() const { return mPath; }
    uint64_t getId() const { return mId; }
    uint64_t getRevision() const { return mRevision; }
    bool hasPremultipliedAlpha() const { return true; }

    Texture2D();

private:
    int mWidth = 0;
    int mHeight = 0;
    // Filled again from the file on demand, hence mutable.
    mutable std::vector<uint8_t> mPixels;
    std::string mPath;
    uint64_t mId;
    uint64_t mRevision = 0;
    bool mFullyTransparent = false;
    bool mReloadable = false;
};

}  // namespace engine
