#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Screenshots: RGBA8 rows from the top to PNG.
class PngWriter {
public:
    // Empty when the size does not match the pixels.
    static std::vector<uint8_t> encode(const std::vector<uint8_t>& rgba, int width, int height);
    // Writes the file (replacing it whole); on failure returns false with the reason in
    // `error`, naming the file.
    static bool write(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                      int height, std::string* error);
};

}  // namespace engine
