#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

// The vertical metrics of a TrueType or OpenType font file, read from its "head" and "hhea"
// tables, in font units. Text drawn without FreeType uses them to place lines exactly as
// FreeType would.
struct FontMetrics {
    int unitsPerEm = 0;
    int ascender = 0;   // above the baseline, > 0
    int descender = 0;  // below the baseline, <= 0
    int lineGap = 0;

    // False (with the reason in `error`) when the data is not a font with both tables.
    static bool read(const std::vector<uint8_t>& data, FontMetrics* out, std::string* error);

    // In pixels at a pixel size, rounded as FreeType rounds a scaled font's metrics: the
    // ascender up to a whole pixel, the line height to the nearest.
    float ascenderPixels(float pixelSize) const;
    float lineHeightPixels(float pixelSize) const;
};

}  // namespace engine::ui
