/*
 * Computes the checksum one byte at a time from a 256-entry table that is built once, on the first
 * call; empty input gives 0.
 */
#include "engine/platform/Crc32.h"

#include <array>

namespace engine {

namespace {
std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            // For i = 128, seven shifts bring the bit down to 1 and the eighth step gives
            // 0xEDB88320 as the entry.
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}
}  // namespace

uint32_t Crc32::compute(const void* data, size_t size) {
    static const std::array<uint32_t, 256> table = makeTable();
    const auto* p = static_cast<const uint8_t*>(data);
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

}  // namespace engine
