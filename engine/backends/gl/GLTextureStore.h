#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/backends/gl/GLHeaders.h"

namespace engine {

class Texture2D;

// GPU copies of textures. A texture is uploaded the first time it is drawn and again
// when its pixels change (its revision grows). Copies are keyed on the texture's id,
// which is never reused, so a freed texture can never be confused with a new one at the
// same address. A copy that has not been drawn for `idleFrames` frames is released: the
// texture is gone or off screen, and if it comes back it is simply uploaded again.
class GLTextureStore {
public:
    static constexpr uint64_t kDefaultIdleFrames = 180;

    GLTextureStore() = default;
    ~GLTextureStore();
    GLTextureStore(const GLTextureStore&) = delete;
    GLTextureStore& operator=(const GLTextureStore&) = delete;

    // The GL name to draw `texture` with in frame `frame`; uploads when needed. A null
    // texture gets the white pixel that solid quads are drawn with.
    GLuint acquire(Texture2D* texture, uint64_t frame);
    // Drops every copy last drawn more than idleFrames before `frame`.
    void releaseIdle(uint64_t frame);
    // Deletes everything; call while the GL context is still current.
    void releaseAll();

    void setIdleFrames(uint64_t frames) { mIdleFrames = frames; }
    // For a platform that decodes pictures by other means (the web page, with the browser's
    // decoders): asked first for a texture that holds no pixels, with its GL name bound to
    // GL_TEXTURE_2D. It uploads the picture there and returns true, or returns false to have
    // the store read the pixels from the texture's source as usual.
    using Uploader = std::function<bool(const Texture2D&)>;
    void setUploader(Uploader uploader) { mUploader = std::move(uploader); }
    size_t residentCount() const { return mEntries.size(); }
    // Uploads since the counter was last taken.
    size_t takeUploadCount();

private:
    struct Entry {
        GLuint name = 0;
        uint64_t revision = 0;
        uint64_t lastFrame = 0;
    };

    static GLuint createTexture();
    static void upload(GLuint name, const Texture2D* texture);
    bool uploadElsewhere(GLuint name, const Texture2D* texture);

    std::unordered_map<uint64_t, Entry> mEntries;
    GLuint mWhite = 0;
    uint64_t mIdleFrames = kDefaultIdleFrames;
    size_t mUploads = 0;
    Uploader mUploader;
};

}  // namespace engine
