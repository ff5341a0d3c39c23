/*
 * Reads a font's vertical metrics from the raw bytes of its file and scales them to pixels. The
 * table directory at the start of the file tells where the two needed tables lie, and four numbers
 * are copied from them. Numbers are stored high byte first, so they are put together byte by byte.
 * The byte helpers check no bounds: a range must be proved to lie within the data before they are
 * called.
 */
#include "engine/ui/FontMetrics.h"

#include <cmath>
#include <cstring>

namespace engine::ui {

namespace {

uint32_t be32(const std::vector<uint8_t>& d, size_t at) {
    return (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) |
           uint32_t(d[at + 3]);
}

uint16_t be16(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint16_t>((d[at] << 8) | d[at + 1]);
}

int16_t be16s(const std::vector<uint8_t>& d, size_t at) {
    // The bytes FF 38 read as 65336 unsigned and as -200 here, which a descender needs.
    return static_cast<int16_t>(be16(d, at));
}

}  // namespace

bool FontMetrics::read(const std::vector<uint8_t>& data, FontMetrics* out, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (data.size() < 12) {
        return fail("too short for a font file");
    }
    const uint32_t version = be32(data, 0);
    if (version != 0x00010000 && version != 0x4F54544F /* OTTO */ &&
        version != 0x74727565 /* true */) {
        return fail("not a TrueType or OpenType font");
    }
    const size_t tables = be16(data, 4);
    // Ten tables need 12 + 160 = 172 bytes.
    if (data.size() < 12 + tables * 16) {
        return fail("table directory cut short");
    }
    size_t head = 0;
    size_t hhea = 0;
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + i * 16;
        const uint32_t offset = be32(data, entry + 8);
        const uint32_t length = be32(data, entry + 12);
        // Subtracts instead of adding, because the sum of two 32-bit values could wrap round and
        // pass the test.
        if (offset > data.size() || length > data.size() - offset) {
            continue;
        }
        if (std::memcmp(&data[entry], "head", 4) == 0 && length >= 54) {
            head = offset;
        } else if (std::memcmp(&data[entry], "hhea", 4) == 0 && length >= 36) {
            hhea = offset;
        }
    }
    // Zero can stand for "not found", since the file's own header lies at offset 0.
    if (head == 0 || hhea == 0) {
        return fail("no usable head or hhea table");
    }
    FontMetrics m;
    m.unitsPerEm = be16(data, head + 18);
    m.ascender = be16s(data, hhea + 4);
    m.descender = be16s(data, hhea + 6);
    m.lineGap = be16s(data, hhea + 8);
    if (m.unitsPerEm < 16 || m.unitsPerEm > 16384) {
        return fail("units per em out of range");
    }
    *out = m;
    return true;
}

float FontMetrics::ascenderPixels(float pixelSize) const {
    if (unitsPerEm <= 0) {
        return 0;
    }
    // With 1000 units per em, an ascender of 905 at size 24 gives 21.72, so 22.
    return std::ceil(static_cast<float>(ascender) * pixelSize / static_cast<float>(unitsPerEm));
}

float FontMetrics::lineHeightPixels(float pixelSize) const {
    if (unitsPerEm <= 0) {
        return 0;
    }
    // The descender is zero or negative, so subtracting it adds its depth: 905 + 212 + 33 = 1150
    // units.
    const float height = static_cast<float>(ascender - descender + lineGap);
    return std::round(height * pixelSize / static_cast<float>(unitsPerEm));
}

}  // namespace engine::ui
