/*
 * Encodes raw RGBA pixels to PNG in memory through stb_image_write, then hands the finished bytes
 * to FileUtils, so a failed encode never reaches the disk. An empty vector is the failure signal
 * that encoding passes to writing.
 */
#include "engine/backends/gl/PngWriter.h"

#include "engine/platform/FileUtils.h"

// Static so that it cannot clash with another copy of the writer linked into a tool.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// Output callback for stb: `context` is the vector being filled. It appends, so output delivered
// over several calls stays in order.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> PngWriter::encode(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> png;
    // The sides become size_t before multiplying, so the product is not computed in int. A 2 x 3
    // picture must hold exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return png;
    }
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        // Bytes may have been appended before the failure; callers must see none.
        png.clear();
    }
    return png;
}

bool PngWriter::write(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                      int height, std::string* error) {
    const std::vector<uint8_t> png = encode(rgba, width, height);
    if (png.empty()) {
        if (error) {
            *error = path + ": cannot encode a " + std::to_string(width) + " x " +
                     std::to_string(height) + " picture";
        }
        return false;
    }
    if (!FileUtils::getInstance().writeDataToFile(png, path)) {
        if (error) {
            *error = path + ": cannot write the file";
        }
        return false;
    }
    return true;
}

}  // namespace engine
