// TrueType text where the platform draws the glyphs (TextRasterizer): the lines are laid out
// here exactly as the FreeType path lays them out, so a text has the same size and place
// on every platform.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/TrueTypeFont.h"

namespace engine::ui {

namespace {

// Both are keyed by full path, and a path is in one of them at most. The map owns the fonts, so
// the pointers getRastered hands out last only until forgetRasterFonts clears it.
struct RasterRegistry {
    std::map<std::string, std::unique_ptr<TrueTypeFont>> fonts;
    std::set<std::string> failed;
};

RasterRegistry& rasterRegistry() {
    static RasterRegistry r;
    return r;
}

}  // namespace

void TrueTypeFont::forgetRasterFonts() {
    rasterRegistry().fonts.clear();
    rasterRegistry().failed.clear();
}

TrueTypeFont* TrueTypeFont::getRastered(const std::string& fullPath) {
    RasterRegistry& r = rasterRegistry();
    auto it = r.fonts.find(fullPath);
    if (it != r.fonts.end()) {
        return it->second.get();
    }
    TextRasterizer* rasterizer = TextRasterizer::get();
    // Having no rasteriser is not recorded as a failure, so a later call for the same path can
    // still succeed. A path in failed gives null without a second read or log line.
    if (rasterizer == nullptr || r.failed.count(fullPath)) {
        return nullptr;
    }
    const std::vector<uint8_t> data = FileUtils::getInstance().getDataFromFile(fullPath);
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    // Stands when data is empty, because the || then skips FontMetrics::read and nothing else
    // fills it in.
    std::string error = "the file is empty or missing";
    if (data.empty() || !FontMetrics::read(data, &font->mMetrics, &error)) {
        r.failed.insert(fullPath);
        log("Text: font \"%s\" cannot be read as a TrueType font: %s", fullPath.c_str(),
            error.c_str());
        return nullptr;
    }
    if (!rasterizer->addFont(fullPath, data)) {
        r.failed.insert(fullPath);
        log("Text: the platform cannot draw font \"%s\"; its texts stay empty", fullPath.c_str());
        return nullptr;
    }
    font->mRastered = true;
    // The same key addFont was given; renderRastered passes it to measureLine and drawLines to
    // name the font.
    font->mPath = fullPath;
    TrueTypeFont* raw = font.get();
    r.fonts[fullPath] = std::move(font);
    return raw;
}

bool TrueTypeFont::renderRastered(const std::string& utf8, float pixelSize, TextHAlignment align,
                                  Bitmap* out) const {
    *out = Bitmap();
    TextRasterizer* rasterizer = TextRasterizer::get();
    if (rasterizer == nullptr || pixelSize <= 0) {
        return false;
    }
    const float ascender = mMetrics.ascenderPixels(pixelSize);
    const float lineHeight = mMetrics.lineHeightPixels(pixelSize);

    // Starting with one line makes an empty text count as one line, and "a\n" as two. Going byte
    // by byte cannot split a UTF-8 character, as the bytes of a multi-byte one are all above 0x7F.
    std::vector<std::string> lines(1);
    for (char c : utf8) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back().push_back(c);
        }
    }
    std::vector<float> widths;
    float widest = 0;
    for (const std::string& line : lines) {
        // Empty lines are not measured but still get an entry, so that widths, lineX and lines
        // share their indices.
        widths.push_back(line.empty() ? 0 : rasterizer->measureLine(mPath, line, pixelSize));
        widest = std::max(widest, widths.back());
    }
    out->lineCount = static_cast<int>(lines.size());
    out->lineHeight = lineHeight;
    // A text without width succeeds with its line count and line height set but no pixels, so
    // callers must expect width 0 after true.
    if (widest <= 0) {
        return true;
    }
    out->width = std::min(kMaxBitmapSide, static_cast<int>(std::ceil(widest)));
    out->height = std::min(kMaxBitmapSide, static_cast<int>(lineHeight) * out->lineCount);
    out->pixels.assign(static_cast<size_t>(out->width) * static_cast<size_t>(out->height) * 4, 0);
    std::vector<float> lineX;
    for (float w : widths) {
        float x = 0;
        if (align == TextHAlignment::CENTER) {
            // Rounded down to a whole pixel: with widest 101 and w 50, x is 25, not 25.5.
            x = std::floor((widest - w) / 2);
        } else if (align == TextHAlignment::RIGHT) {
            x = widest - w;
        }
        lineX.push_back(x);
    }
    rasterizer->drawLines(mPath, lines, lineX, pixelSize, ascender, lineHeight, out->width,
                          out->height, out->pixels.data());
    return true;
}

}  // namespace engine::ui
