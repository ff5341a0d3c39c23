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

void Texture2D::dropPixels() {
    if (mSource) {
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
        return false;
    }
    mPixels = std::move(pixels);
    return true;
}

bool Texture2D::updatePixels(int width, int height, std::vector<uint8_t> pixels) {
    if (!pixelsMatch(width, height, pixels)) {
        return false;
    }
    mWidth = width;
    mHeight = height;
    mPixels = std::move(pixels);
    mFullyTransparent = true;
    for (size_t alpha = 3; alpha < mPixels.size(); alpha += 4) {
        if (mPixels[alpha] != 0) {
            mFullyTransparent = false;
            break;
        }
    }
    ++mRevision;
    return true;
}

}  // namespace engine
