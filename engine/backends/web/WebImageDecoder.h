#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// Pictures decoded by the browser. Decoding a sheet in wasm holds the main thread for tens
// of milliseconds; the browser's own decoders (createImageBitmap) work on other threads
// while the game builds its first screen, and the decoded picture goes to WebGL as it is.
// A picture that is not decoded when it is first drawn is decoded in wasm as before, so
// what is drawn never waits on the browser and never differs.
//
// The JavaScript half keeps each decoded picture (an ImageBitmap) in Module.jmImages until
// it is uploaded; WebApp owns the one instance.
class WebImageDecoder {
public:
    // Starts decoding the PNG or JPEG file the texture came from; other files are left to
    // the texture's own source.
    void start(Texture2D* texture);
    // Uploads the browser's picture of the texture into the texture bound to GL_TEXTURE_2D,
    // then lets go of it. False when there is none (never started, still decoding, failed,
    // or of another size): the caller decodes the file itself, and a decode still running
    // is dropped when it ends.
    bool upload(const Texture2D& texture);
    // Decodes started and not finished yet.
    int pending() const;
    // Hands over each started texture whose picture is decoded now (and forgets it): a
    // platform waiting for the rest uploads these meanwhile.
    void takeReady(const std::function<void(Texture2D*)>& use);
    // Forgets the started textures not handed over yet; their pictures stay until drawn.
    void forgetStarted() { mStarted.clear(); }

    // Pictures uploaded from the browser's decode, and pictures asked for that were not
    // ready (decoded in wasm instead).
    size_t uploaded() const { return mUploaded; }
    size_t missed() const { return mMissed; }

private:
    // Held until handed over or forgotten, so that the id stays the texture's.
    std::vector<RefPtr<Texture2D>> mStarted;
    size_t mUploaded = 0;
    size_t mMissed = 0;
};

}  // namespace engine
