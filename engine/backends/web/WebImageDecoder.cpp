#include "engine/backends/web/WebImageDecoder.h"

#include <emscripten.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/resources/Texture2D.h"

// clang-format off
EM_JS(void, jm_image_decode, (double id, const unsigned char* data, int size, const char* type), {
    var I = Module.jmImages || (Module.jmImages = {entries: {}, pending: 0});
    if (typeof createImageBitmap !== 'function' || I.entries[id]) return;
    var entry = {bitmap: null};
    I.entries[id] = entry;
    I.pending++;
    var blob = new Blob([HEAPU8.slice(data, data + size)], {type: UTF8ToString(type)});
    // Premultiplied like every texture of the game; the file's colours as they are.
    createImageBitmap(blob, {premultiplyAlpha: 'premultiply', colorSpaceConversion: 'none'})
        .then(function(bitmap) {
            I.pending--;
            // Decoded in wasm meanwhile: nobody wants this one any more.
            if (I.entries[id] !== entry) { bitmap.close(); return; }
            entry.bitmap = bitmap;
        }, function(e) {
            I.pending--;
            if (I.entries[id] === entry) delete I.entries[id];
        });
});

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

EM_JS(int, jm_image_pending, (), {
    return Module.jmImages ? Module.jmImages.pending : 0;
});
// clang-format on

namespace engine {

namespace {
const char* mimeTypeOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char& c : ext) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (ext == "png") {
        return "image/png";
    }
    return ext == "jpg" || ext == "jpeg" ? "image/jpeg" : nullptr;
}
}  // namespace

void WebImageDecoder::start(Texture2D* texture) {
    const char* type = texture != nullptr ? mimeTypeOf(texture->getPath()) : nullptr;
    if (type == nullptr || !texture->getPixels().empty()) {
        return;
    }
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(texture->getPath());
    if (bytes.empty()) {
        return;
    }
    jm_image_decode(static_cast<double>(texture->getId()), bytes.data(),
                    static_cast<int>(bytes.size()), type);
    mStarted.emplace_back(texture);
}

void WebImageDecoder::takeReady(const std::function<void(Texture2D*)>& use) {
    std::vector<RefPtr<Texture2D>> waiting;
    for (RefPtr<Texture2D>& texture : mStarted) {
        const int state = jm_image_state(static_cast<double>(texture->getId()));
        if (state == 0) {
            waiting.push_back(std::move(texture));
        } else if (state > 0) {
            use(texture.get());
        }
    }
    mStarted = std::move(waiting);
}

bool WebImageDecoder::upload(const Texture2D& texture) {
    if (jm_image_upload(static_cast<double>(texture.getId()), texture.getPixelsWide(),
                        texture.getPixelsHigh()) != 0) {
        ++mUploaded;
        return true;
    }
    ++mMissed;
    return false;
}

int WebImageDecoder::pending() const {
    return jm_image_pending();
}

}  // namespace engine
