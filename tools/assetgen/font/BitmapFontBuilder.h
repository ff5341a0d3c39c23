#pragma once

#include <string>

namespace assetgen {

// Builds the one bitmap font of the labels (AngelCode BMFont text format) from the art's
// TrueType face: white glyphs with a dark outline, so that label colours tint them cleanly.
class BitmapFontBuilder {
public:
    static constexpr int kPixelSize = 56;
    static constexpr int kOutline = 4;

    // Writes `fntPath` and its page picture (same stem, ".png") under `assetDir`.
    bool write(const std::string& assetDir, const std::string& fntPath) const;
};

}  // namespace assetgen
