/*
 * Turns encoded image bytes in memory into RGBA8 pixels with premultiplied alpha, or reads only
 * their dimensions from the header. Both paths share one input check and report a reason through
 * an optional error string. Decoding runs the JPEG structure check first, then stb_image, then
 * copies the result into the image's own vector and premultiplies it there.
 */
#include "engine/resources/Image.h"

#include <stb_image.h>
#include <climits>
#include <utility>

#include "engine/resources/JpegGuard.h"

namespace engine {

namespace {

bool fail(std::string* error, const std::string& reason) {
    if (error) {
        *error = reason;
    }
    return false;
}

// What both the decoder and the header reader refuse before the bytes reach stb_image,
// whose lengths are ints.
bool checkInput(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size == 0) {
        return fail(error, "empty file");
    }
    if (size > static_cast<size_t>(INT_MAX)) {
        return fail(error, "file too large");
    }
    return true;
}

}  // namespace

bool Image::initWithData(const uint8_t* data, size_t size, std::string* error) {
    // Cleared before the first check, so an image that held a picture is empty after a failed
    // reload.
    mWidth = 0;
    mHeight = 0;
    mPixels.clear();
    if (!checkInput(data, size, error)) {
        return false;
    }
    std::string unsafe;
    if (JpegGuard::isJpeg(data, size) && !JpegGuard::check(data, size, &unsafe)) {
        return fail(error, "corrupt JPEG: " + unsafe);
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // STBI_rgb_alpha forces four bytes per pixel whatever the file holds; `channels` receives the
    // file's own count, so the size below uses 4 instead.
    stbi_uc* decoded =
        stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, STBI_rgb_alpha);
    if (!decoded) {
        const char* reason = stbi_failure_reason();
        return fail(error, reason ? reason : "unknown decoder error");
    }
    if (w <= 0 || h <= 0) {
        stbi_image_free(decoded);
        return fail(error, "image has no pixels");
    }
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    mPixels.assign(decoded, decoded + bytes);
    stbi_image_free(decoded);
    mWidth = w;
    mHeight = h;
    premultiplyAlpha(mPixels);
    return true;
}

bool Image::readSize(const uint8_t* data, size_t size, int* width, int* height,
                     std::string* error) {
    if (!checkInput(data, size, error)) {
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        return fail(error, reason ? reason : "unknown decoder error");
    }
    if (w <= 0 || h <= 0) {
        return fail(error, "image has no pixels");
    }
    *width = w;
    *height = h;
    return true;
}

std::vector<uint8_t> Image::takePixels() {
    mWidth = 0;
    mHeight = 0;
    // The exchange leaves an empty vector behind, matching the zeroed size, and hands the buffer
    // over without copying it.
    return std::exchange(mPixels, {});
}

// Not repeatable: a second pass would darken translucent pixels again.
void Image::premultiplyAlpha(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) {
            continue;
        }
        // Rounded division by 255.
        for (size_t c = 0; c < 3; ++c) {
            // Colour 200 with alpha 128: v = 25728, v >> 8 = 100, and 25828 >> 8 = 100, the
            // rounded value of 100.39.
            const unsigned v = rgba[i + c] * a + 128;
            rgba[i + c] = static_cast<uint8_t>((v + (v >> 8)) >> 8);
        }
    }
}

}  // namespace engine
