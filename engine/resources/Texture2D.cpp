#include "engine/resources/Texture2D.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/resources/Image.h"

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

bool Texture2D::updatePixels(int width, int height, std::vector<uint8_t> pixels) {
    if (!pixelsMatch(width, height, pixels)) {
        return false;
    }
    mWidth = width;
    mHeight = height;
    mPixels = std::move(pixels);
    // Pixels from memory are no longer the file's picture.
    mReloadable = false;
    mFullyTransparent = true;
    for (size_t a = 3; a < mPixels.size(); a += 4) {
        if (mPixels[a] != 0) {
            mFullyTransparent = false;
            break;
        }
    }
    ++mRevision;
    return true;
}

bool Texture2D::releasePixels() {
    if (!mReloadable || mPath.empty()) {
        return false;
    }
    std::vector<uint8_t>().swap(mPixels);
    return true;
}

bool Texture2D::reloadPixels() const {
    if (hasPixels()) {
        return true;
    }
    if (!mReloadable || mPath.empty()) {
        return false;
    }
    Image image;
    std::string error;
    if (!image.initWithFile(mPath, &error)) {
        log("Texture2D: cannot read '%s' again: %s", mPath.c_str(), error.c_str());
        return false;
    }
    if (image.getWidth() != mWidth || image.getHeight() != mHeight) {
        log("Texture2D: '%s' changed size on disk (%d x %d, was %d x %d); not reloaded",
            mPath.c_str(), image.getWidth(), image.getHeight(), mWidth, mHeight);
        return false;
    }
    // The same picture again: the revision stays, nothing needs drawing anew.
    mPixels = image.takePixels();
    return true;
}

}  // namespace engine
