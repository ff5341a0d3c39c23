#pragma once

#include <cstddef>

namespace engine {

class Texture2D;

// Pictures decoded by the browser. Decoding a sheet in wasm holds the main thread for tens
// of milliseconds; the browser's own decoders (createImageBitmap) work on other threads
// while the game builds its first screen, and the decoded picture goes to WebGL as it is.
// A picture that is not decoded when it is first drawn is decoded in wasm as before, so
// nothing is ever drawn without its picture.
//
// The JavaScript half keeps each decoded picture (an ImageBitmap) in Module.jmImages until
// it is uploaded; a picture the page began decoding from its package before the game started
// (Module.jmPictures, by path) is taken from there. WebApp owns the one instance.
class WebImageDecoder {
public:
    // Starts decoding the PNG or JPEG file the texture came from; other files are left to
    // the texture's own source.
    void start(const Texture2D& texture);
    // Uploads the browser's picture of the texture into the texture bound to GL_TEXTURE_2D,
    // then lets go of it. False when there is none (never started, still decoding, failed,
    // or of another size): the caller decodes the file itself, and a decode still running
    // is dropped when it ends.
    bool upload(const Texture2D& texture);
    enum class State { None, Decoding, Decoded };
    // Where the browser's decode of the texture's picture stands; None once uploaded, or
    // when it failed or was never started.
    State state(const Texture2D& texture) const;

    // Pictures uploaded from the browser's decode, and pictures asked for that were not
    // ready (decoded in wasm instead).
    size_t uploaded() const { return mUploaded; }
    size_t missed() const { return mMissed; }

private:
    size_t mUploaded = 0;
    size_t mMissed = 0;
};

}  // namespace engine
