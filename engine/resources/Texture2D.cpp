/*
 * Keeps a picture's size, revision and transparency flag apart from its pixels, so the pixels can
 * be freed and fetched again. Creation with pixels runs through updatePixels, which checks the
 * byte count and judges transparency. Creation with a source stores just the size, and
 * ensurePixels later calls the source and makes that judgement on the first read.
 */
#include "engine/resources/Texture2D.h"

#include <utility>

namespace engine {

namespace {
uint64_t nextTextureId() {
    static uint64_t counter = 0;
    return ++counter;
}
bool pixelsMatch(int width, int height, const std::vector<uint8_t>& pixels) {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
bool allClear(const std::vector<uint8_t>& rgba) {
    for (size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        if (rgba[alpha] != 0) {
            return false;
        }
    }
    return true;
}
}  // namespace

Texture2D::Texture2D() : mId(nextTextureId()) {}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> pixels,
                                       const std::string& path) {
    auto* texture = new Texture2D();
    if (!texture->initWithPixels(width, height, std::move(pixels), path)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithPixels(int width, int height, std::vector<uint8_t> pixels,
                               const std::string& path) {
    if (!pixelsMatch(width, height, pixels)) {
        return false;
    }
    mPath = path;
    return updatePixels(width, height, std::move(pixels));
}

bool Texture2D::initWithSource(int width, int height, PixelSource source, const std::string& path) {
    if (width <= 0 || height <= 0 || !source) {
        return false;
    }
    mWidth = width;
    mHeight = height;
    mPixels.clear();
    mSource = std::move(source);
    mPath = path;
    mFullyTransparent = false;
    mUnread = true;
    // Counts as a change although no pixels are here yet, since the size and the source are new.
    ++mRevision;
    return true;
}

void Texture2D::dropPixels() {
    if (mSource) {
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(mPixels);
    }
}

bool Texture2D::ensurePixels() {
    if (!mPixels.empty()) {
        return true;
    }
    if (!mSource) {
        return false;
    }
    std::vector<uint8_t> pixels = mSource();
    // The file may have changed on disk since: only the same size fits the frames cut from it.
    if (!pixelsMatch(mWidth, mHeight, pixels)) {
        // The texture is left as it was and mUnread stays set, so a later call asks the source
        // again.
        return false;
    }
    // The revision is not raised here: these are the pixels the texture already stood for, not a
    // new picture.
    mPixels = std::move(pixels);
    if (mUnread) {
        // The first look at a picture loaded by size alone.
        mUnread = false;
        mFullyTransparent = allClear(mPixels);
    }
    return true;
}

bool Texture2D::updatePixels(int width, int height, std::vector<uint8_t> pixels) {
    if (!pixelsMatch(width, height, pixels)) {
        return false;
    }
    mWidth = width;
    mHeight = height;
    mPixels = std::move(pixels);
    mFullyTransparent = allClear(mPixels);
    mUnread = false;
    ++mRevision;
    return true;
}

}  // namespace engine
