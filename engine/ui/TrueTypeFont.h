#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/TextHAlignment.h"
#include "engine/ui/FontMetrics.h"

namespace engine::ui {

// A TrueType font file, drawn with FreeType (or, where a TextRasterizer is installed, by the
// platform) into white pixels whose alpha is the glyph coverage (premultiplied, so the text
// takes its colour from the vertex colour).
class TrueTypeFont {
public:
    struct Bitmap {
        int width = 0;
        int height = 0;
        // RGBA8, rows from the top, premultiplied.
        std::vector<uint8_t> pixels;
        int lineCount = 0;
        float lineHeight = 0;
    };

    // Where a font name leads: the file found through the search paths, else DejaVu Sans
    // (Bold when the name says bold). Logs once per name that was given but not found.
    // Empty when not even the fallback exists.
    static std::string resolvePath(const std::string& fontName);
    // The font of a full path, loaded once and kept. Null (logged once) when FreeType
    // cannot read the file.
    static TrueTypeFont* get(const std::string& fullPath);

    // Lines are split at '\n'; each line is placed by `align` within the widest one.
    bool render(const std::string& utf8, float pixelSize, TextHAlignment align, Bitmap* out) const;
    float lineHeight(float pixelSize) const;

    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    static constexpr const char* kFallbackRegular =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kFallbackBold =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Larger pictures are cut off: a slip in a layout must not allocate gigabytes.
    static constexpr int kMaxBitmapSide = 4096;

    // Drops the fonts made for an installed TextRasterizer (TextRasterizer::install).
    static void forgetRasterFonts();

private:
    // Out of line: Face is complete only where FreeType is.
    TrueTypeFont();
    // With a TextRasterizer installed, fonts are laid out here from the file's metrics and
    // drawn by the rasteriser instead of FreeType.
    static TrueTypeFont* getRastered(const std::string& fullPath);
    bool renderRastered(const std::string& utf8, float pixelSize, TextHAlignment align,
                        Bitmap* out) const;

    struct Face;
    std::unique_ptr<Face> mFace;
    bool mRastered = false;
    std::string mPath;
    FontMetrics mMetrics;
};

}  // namespace engine::ui
