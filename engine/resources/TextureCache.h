#pragma once

#include <functional>
#include <map>
#include <unordered_set>
#include <string>
#include <vector>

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

    // By default addImage decodes the picture once to check it and to judge whether it is
    // fully transparent. With decoding left to the first use, it reads only the size from
    // the file's header, and the pixels are decoded when a renderer first uploads them: a
    // start that loads many sheets but shows few (the web page, where every millisecond
    // before the first frame counts) then decodes only what it draws. A file that does not
    // decode is reported then, and drawn as a blank.
    void setDecodeOnFirstUse(bool later) { mDecodeOnFirstUse = later; }
    bool decodesOnFirstUse() const { return mDecodeOnFirstUse; }
    // Told of every texture loaded from a file, after it is in the cache: a platform that can
    // decode pictures by other means (the browser's decoders, off the main thread) starts on
    // it there. Empty to stop.
    using LoadListener = std::function<void(Texture2D*)>;
    void setLoadListener(LoadListener listener) { mLoadListener = std::move(listener); }

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& file) const;
    Texture2D* loadDecoded(const std::string& fullPath, const std::vector<uint8_t>& data,
                           std::string* reason);
    Texture2D* loadBySize(const std::string& fullPath, const std::vector<uint8_t>& data,
                          std::string* reason);

    std::map<std::string, Texture2D*> mTextures;
    // Missing files that were logged already.
    std::unordered_set<std::string> mReportedMissing;
    bool mDecodeOnFirstUse = false;
    LoadListener mLoadListener;
};

}  // namespace engine
