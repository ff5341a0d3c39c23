#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Checks the structure of a JPEG file before it reaches the decoder. The stb_image we
// build against trusts the symbol counts of a Huffman table (DHT) and writes past its
// table when they add up to more than 256, so a damaged or hostile file could corrupt
// memory. The guard walks the marker segments (also between the scans of a progressive
// file) and refuses such tables and segments that run past the end of the file.
class JpegGuard {
public:
    static bool isJpeg(const uint8_t* data, size_t size);
    // True when nothing dangerous was found; otherwise false with the reason.
    static bool check(const uint8_t* data, size_t size, std::string* error);
};

}  // namespace engine
