/*
 * Loads picture files into textures and keeps one per resolved full path. A request resolves the
 * name, looks in the map, and on a miss reads the file and either decodes it at once or takes just
 * its size, depending on mDecodeOnFirstUse. Both ways leave the new texture without pixels in
 * memory but with a source that decodes the file again on demand. The map owns one reference to
 * each texture, which the removing methods release.
 */
#include "engine/resources/TextureCache.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/Texture2D.h"

namespace engine {

namespace {
constexpr const char* kNotFound = "file not found";
// Decodes the file again. `reported` (when given) keeps a picture that fails from filling the
// log with one line per frame: only its first failure is told.
Texture2D::PixelSource readBack(const std::string& fullPath, std::shared_ptr<bool> reported) {
    // The path is captured by value so the source can outlive the call that made it. The shared
    // flag is one object for all copies of the function, so a failure told through one copy is
    // silent in the others.
    return [fullPath, reported]() {
        const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(fullPath);
        Image again;
        std::string error;
        if (bytes.empty()) {
            error = "file is empty or unreadable";
        } else if (again.initWithData(bytes.data(), bytes.size(), &error)) {
            return again.takePixels();
        }
        if (reported && !*reported) {
            *reported = true;
            log("TextureCache: cannot decode image '%s': %s", fullPath.c_str(), error.c_str());
        }
        // An empty result fails the size check in Texture2D::ensurePixels, which is how the
        // texture learns of the failure.
        return std::vector<uint8_t>();
    };
}
}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    removeAll();
}

std::string TextureCache::keyFor(const std::string& file) const {
    if (file.empty()) {
        return std::string();
    }
    return FileUtils::getInstance().fullPathForFilename(file);
}

Texture2D* TextureCache::addImage(const std::string& file) {
    std::string error;
    Texture2D* texture = addImage(file, &error);
    // A missing picture (every picture of a play without art) is said once per name; one
    // that is there but cannot be read is said each time.
    if (!texture && (error != kNotFound || mReportedMissing.insert(file).second)) {
        log("TextureCache: cannot load image '%s': %s", file.c_str(), error.c_str());
    }
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& file, std::string* error) {
    std::string ignored;
    std::string& reason = error ? *error : ignored;
    if (file.empty()) {
        reason = "no file name given";
        return nullptr;
    }
    const std::string fullPath = keyFor(file);
    if (fullPath.empty()) {
        reason = kNotFound;
        return nullptr;
    }
    // A hit returns before the file is read, and the load listener is not told again.
    auto found = mTextures.find(fullPath);
    if (found != mTextures.end()) {
        return found->second;
    }
    const std::vector<uint8_t> data = FileUtils::getInstance().getDataFromFile(fullPath);
    if (data.empty()) {
        reason = "file is empty or unreadable";
        return nullptr;
    }
    Texture2D* texture = mDecodeOnFirstUse ? loadBySize(fullPath, data, &reason)
                                           : loadDecoded(fullPath, data, &reason);
    if (!texture) {
        return nullptr;
    }
    // No retain is needed: the map takes over the reference the texture was created with. A failed
    // load returns earlier, so the map holds no null entries and nothing is remembered about the
    // failure.
    mTextures[fullPath] = texture;
    if (mLoadListener) {
        mLoadListener(texture);
    }
    return texture;
}

Texture2D* TextureCache::loadDecoded(const std::string& fullPath, const std::vector<uint8_t>& data,
                                     std::string* reason) {
    Image image;
    std::string decodeError;
    if (!image.initWithData(data.data(), data.size(), &decodeError)) {
        *reason = "not a valid PNG or JPEG (" + decodeError + ")";
        return nullptr;
    }
    const int width = image.getWidth();
    const int height = image.getHeight();
    auto* texture = new Texture2D();
    if (!texture->initWithPixels(width, height, image.takePixels(), fullPath)) {
        delete texture;
        *reason = "decoded picture has no pixels";
        return nullptr;
    }
    // With no flag passed, this source stays silent when a later read fails; the decode just above
    // has already reported a bad file to the caller.
    texture->setPixelSource(readBack(fullPath, nullptr));
    // Most sheets are loaded at start-up and drawn much later or never: the pixels are read
    // again from the file when a renderer first uploads them.
    texture->dropPixels();
    return texture;
}

Texture2D* TextureCache::loadBySize(const std::string& fullPath, const std::vector<uint8_t>& data,
                                    std::string* reason) {
    int width = 0;
    int height = 0;
    std::string headerError;
    if (!Image::readSize(data.data(), data.size(), &width, &height, &headerError)) {
        *reason = "not a valid PNG or JPEG (" + headerError + ")";
        return nullptr;
    }
    auto* texture = new Texture2D();
    // Each texture gets a flag of its own, so one broken picture does not hide the report of
    // another.
    if (!texture->initWithSource(width, height, readBack(fullPath, std::make_shared<bool>(false)),
                                 fullPath)) {
        delete texture;
        *reason = "picture has no pixels";
        return nullptr;
    }
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    // The key is tried as a full path first, which spares the file lookup; only then is it
    // resolved as addImage would do it.
    auto found = mTextures.find(key);
    if (found != mTextures.end()) {
        return found->second;
    }
    found = mTextures.find(keyFor(key));
    return found != mTextures.end() ? found->second : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    // The map is keyed by path, so finding a texture by pointer takes a full scan. Null, as passed
    // on for an unknown key, matches nothing.
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    removeTexture(getTextureForKey(key));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        // A count of 1 means the map's own reference is the last one, so the release frees the
        // texture.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAll() {
    mReportedMissing.clear();
    std::map<std::string, Texture2D*> textures;
    // The map is emptied before the first release, so code that runs while a texture is destroyed
    // finds no entry pointing to it.
    textures.swap(mTextures);
    for (auto& entry : textures) {
        entry.second->release();
    }
}

}  // namespace engine
