#include "engine/backends/gl/GLTextureStore.h"

#include "engine/resources/Texture2D.h"

namespace engine {

GLTextureStore::~GLTextureStore() {
    releaseAll();
}

GLuint GLTextureStore::createTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Sheets are not powers of two, which GLES2 and WebGL 1 only allow without mipmaps and
    // with edge clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

void GLTextureStore::upload(GLuint name, const Texture2D* texture) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the pixels is the top of the picture and lands at t = 0, which is where
    // texture coordinates put the top (v = 0): no flip needed.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(), texture->getPixelsHigh(), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, texture->getPixels().data());
}

bool GLTextureStore::uploadElsewhere(GLuint name, const Texture2D* texture) {
    if (!mUploader || !texture->getPixels().empty()) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    return mUploader(*texture);
}

GLuint GLTextureStore::acquire(Texture2D* texture, uint64_t frame) {
    if (!texture || (texture->getPixels().empty() && !texture->canDropPixels())) {
        if (!mWhite) {
            mWhite = createTexture();
            const uint8_t white[4] = {255, 255, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        }
        return mWhite;
    }
    Entry& entry = mEntries[texture->getId()];
    if (!entry.name) {
        entry.name = createTexture();
        entry.revision = 0;
    }
    if (entry.revision != texture->getRevision()) {
        if (uploadElsewhere(entry.name, texture)) {
            // The platform had the picture decoded already.
        } else if (!texture->ensurePixels()) {
            glDeleteTextures(1, &entry.name);
            mEntries.erase(texture->getId());
            return acquire(nullptr, frame);
        } else {
            upload(entry.name, texture);
            // The GPU holds the picture now; a texture that can read it again from its file
            // does not need a second copy in memory.
            texture->dropPixels();
        }
        entry.revision = texture->getRevision();
        ++mUploads;
    }
    entry.lastFrame = frame;
    return entry.name;
}

void GLTextureStore::releaseIdle(uint64_t frame) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (frame > it->second.lastFrame + mIdleFrames) {
            glDeleteTextures(1, &it->second.name);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

void GLTextureStore::releaseAll() {
    for (auto& [id, entry] : mEntries) {
        (void)id;
        glDeleteTextures(1, &entry.name);
    }
    mEntries.clear();
    if (mWhite) {
        glDeleteTextures(1, &mWhite);
        mWhite = 0;
    }
}

size_t GLTextureStore::takeUploadCount() {
    const size_t n = mUploads;
    mUploads = 0;
    return n;
}

}  // namespace engine
