/*
 * Has the browser decode a texture's PNG or JPEG file in the background and later copies the
 * result into the bound WebGL texture. start() opens an entry under the texture's id, the promise
 * fills in its bitmap or removes it on failure, and upload() takes the entry out. Whether an entry
 * exists and holds a bitmap is all that state() goes by. Where the browser has no
 * createImageBitmap no entry is made, and upload() then sends the caller to its own decoder.
 */
#include "engine/backends/web/WebImageDecoder.h"

#include <emscripten.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/resources/Texture2D.h"

// clang-format off
// `path` is the picture's file, which the page may have begun decoding from its package
// already (shell.html); otherwise `data` is 0 and the caller hands the bytes over next.
// 1 when the decode is under way.
EM_JS(int, jm_image_decode, (double id, const char* path, const unsigned char* data, int size,
                            const char* type), {
    var I = Module.jmImages || (Module.jmImages = {entries: {}});
    if (typeof createImageBitmap !== 'function' || I.entries[id]) return 1;
    var early = Module.jmPictures || {};
    var name = UTF8ToString(path);
    var decoding = early[name];
    delete early[name];
    if (decoding) Module.jmPicturesTaken = (Module.jmPicturesTaken || 0) + 1;
    if (!decoding && !data) return 0;
    var entry = {bitmap: null};
    I.entries[id] = entry;
    // Premultiplied like every texture of the game; the file's colours as they are.
    (decoding || createImageBitmap(new Blob([HEAPU8.slice(data, data + size)], {type: UTF8ToString(type)}),
                                   {premultiplyAlpha: 'premultiply', colorSpaceConversion: 'none'}))
        .then(function(bitmap) {
            // Decoded in wasm meanwhile: nobody wants this one any more.
            if (I.entries[id] !== entry) { bitmap.close(); return; }
            // From here on jm_image_state reports the picture as decoded.
            entry.bitmap = bitmap;
        }, function(e) {
            // Removes only its own entry, not a newer one under the same id.
            if (I.entries[id] === entry) delete I.entries[id];
        });
    return 1;
});

// The entry goes whatever the outcome, so each decode has one chance to be used. If it is still
// running, its callback sees that the entry is gone and closes the bitmap.
EM_JS(int, jm_image_upload, (double id, int width, int height), {
    var I = Module.jmImages;
    var entry = I && I.entries[id];
    if (!entry) return 0;
    delete I.entries[id];
    var bitmap = entry.bitmap;
    if (!bitmap) return 0;
    var done = 0;
    if (bitmap.width === width && bitmap.height === height) {
        try {
            // Alpha was premultiplied during the decode; WebGL's unpack settings for that do not
            // apply to an ImageBitmap.
            GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
            done = 1;
        } catch (e) {
            console.warn('jellomere: a decoded picture could not be uploaded: ' + e);
        }
    }
    bitmap.close();
    return done;
});

// 1 decoded, 0 still decoding, -1 not there (failed, or never started).
EM_JS(int, jm_image_state, (double id), {
    var entry = Module.jmImages && Module.jmImages.entries[id];
    return entry ? (entry.bitmap ? 1 : 0) : -1;
});
// clang-format on

namespace engine {

namespace {
// Goes by the ending in any case, so "Hero.PNG" is image/png. Null means that the browser is not
// asked.
const char* mimeTypeOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char& c : ext) {
        // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
        // of UTF-8 names can be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (ext == "png") {
        return "image/png";
    }
    return ext == "jpg" || ext == "jpeg" ? "image/jpeg" : nullptr;
}
}  // namespace

void WebImageDecoder::start(const Texture2D& texture) {
    const char* type = mimeTypeOf(texture.getPath());
    // A texture that already has its pixels needs no decode.
    if (type == nullptr || !texture.getPixels().empty()) {
        return;
    }
    // JavaScript receives a double as a plain number, exact for whole numbers up to 2^53.
    const double id = static_cast<double>(texture.getId());
    const char* path = texture.getPath().c_str();
    // Asked first without bytes, so the file is read only if the page has not begun on this
    // picture and no entry exists for it.
    if (jm_image_decode(id, path, nullptr, 0, type) != 0) {
        return;
    }
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(texture.getPath());
    if (!bytes.empty()) {
        jm_image_decode(id, path, bytes.data(), static_cast<int>(bytes.size()), type);
    }
}

WebImageDecoder::State WebImageDecoder::state(const Texture2D& texture) const {
    const int state = jm_image_state(static_cast<double>(texture.getId()));
    return state > 0 ? State::Decoded : state == 0 ? State::Decoding : State::None;
}

bool WebImageDecoder::upload(const Texture2D& texture) {
    // A second call for the same texture finds no entry and counts as missed.
    if (jm_image_upload(static_cast<double>(texture.getId()), texture.getPixelsWide(),
                        texture.getPixelsHigh()) != 0) {
        ++mUploaded;
        return true;
    }
    ++mMissed;
    return false;
}

}  // namespace engine
