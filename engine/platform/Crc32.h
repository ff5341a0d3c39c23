#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320).
class Crc32 {
public:
    static uint32_t compute(const void* data, size_t size);
};

}  // namespace engine
