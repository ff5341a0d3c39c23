#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Texture2D;

// One texture per picture file, keyed by the file's full path, so that every sprite of a
// sheet shares the same pixels. The cache holds one reference to each texture.
class TextureCache {
public:
    static TextureCache& getInstance();

    // Loads the file through the search paths, or returns the texture already loaded from
    // it. On failure logs one line naming the file and the reason (a missing file once
    // until removeAll) and returns null.
    Texture2D* addImage(const std::string& file);
    // The same, but a failure is reported in `error` instead of the log, for loaders
    // that name the picture inside their own message.
    Texture2D* addImage(const std::string& file, std::string* error);

    // The texture loaded from this file (as named to addImage, or its full path), or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures nobody but the cache still holds.
    void removeUnusedTextures();
    void removeAll();
    size_t getTextureCount() const { return mTextures.size(); }

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& file) const;

    std::map<std::string, Texture2D*> mTextures;
    // Missing files that were logged already.
    std::set<std::string> mReportedMissing;
};

}  // namespace engine
