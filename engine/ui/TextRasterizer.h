#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// Draws text for builds whose TrueType glyphs come from the platform rather than FreeType
// (the browser draws them with its canvas). TrueTypeFont lays the lines out (line height,
// alignment, picture size) from the font file's own metrics; the rasteriser only measures
// and fills lines. The backend installs one at start-up; with one installed it serves every
// TrueType text.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    // Makes the font file's glyphs usable under `fontPath`. False when they cannot be.
    virtual bool addFont(const std::string& fontPath, const std::vector<uint8_t>& data) = 0;
    // The advance width of one line, in pixels.
    virtual float measureLine(const std::string& fontPath, const std::string& utf8Line,
                              float pixelSize) = 0;
    // Fills `rgba` (width x height, rows from the top, zeroed) with white glyphs whose alpha
    // is their coverage, premultiplied: line i starts at x = lineX[i] with its baseline at
    // firstBaseline + i * lineHeight.
    virtual void drawLines(const std::string& fontPath, const std::vector<std::string>& lines,
                           const std::vector<float>& lineX, float pixelSize, float firstBaseline,
                           float lineHeight, int width, int height, uint8_t* rgba) = 0;

    // Replaces the installed rasteriser (null: none) and forgets the fonts made for the old
    // one.
    static void install(std::unique_ptr<TextRasterizer> rasterizer);
    static TextRasterizer* get();

    // Grows whenever a font finished loading late (the browser loads faces in the
    // background): texts drawn before then are drawn again.
    static unsigned generation();
    static void fontsChanged();
};

}  // namespace engine::ui
