/*
 * Turns font files into laid-out text bitmaps. get() finds or loads the font for a path and
 * render() draws a string with it, while resolvePath() chooses the file beforehand. An installed
 * TextRasterizer takes precedence in get(), and fonts marked mRastered go through their own path.
 * Otherwise FreeType does the work where it is built in, with faces cached per path in a registry;
 * without it get() gives null.
 */
#include "engine/ui/TrueTypeFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/Utf8.h"
#include "engine/ui/TextRasterizer.h"

#ifdef JM_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace engine::ui {

#ifdef JM_HAVE_FREETYPE

namespace {

// One FreeType library for every face; faces are freed before it.
struct FontRegistry {
    FT_Library library = nullptr;
    std::map<std::string, std::unique_ptr<TrueTypeFont>> fonts;
    // Paths that could not be loaded, so that each is read and logged once rather than on every
    // render.
    std::set<std::string> failed;

    FontRegistry() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            log("Text: FreeType could not be initialised; texts stay empty");
        }
    }
    ~FontRegistry() {
        // Members are destroyed only after this body, so without the explicit clear the faces
        // would be freed after their library.
        fonts.clear();
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

FontRegistry& registry() {
    static FontRegistry r;
    return r;
}

}  // namespace

struct TrueTypeFont::Face {
    std::vector<uint8_t> data;  // FreeType reads the file from here for the face's life
    FT_Face face = nullptr;
    // The body runs before data is destroyed, so FreeType still has its bytes while it closes the
    // face.
    ~Face() {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

TrueTypeFont::TrueTypeFont() = default;
TrueTypeFont::~TrueTypeFont() = default;

// The registry owns the font; callers get a plain pointer, or null when the file failed now or
// earlier.
TrueTypeFont* TrueTypeFont::get(const std::string& fullPath) {
    if (TextRasterizer::get() != nullptr) {
        return getRastered(fullPath);
    }
    FontRegistry& r = registry();
    auto it = r.fonts.find(fullPath);
    if (it != r.fonts.end()) {
        return it->second.get();
    }
    if (!r.library || r.failed.count(fullPath)) {
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->data = FileUtils::getInstance().getDataFromFile(fullPath);
    if (face->data.empty() ||
        FT_New_Memory_Face(r.library, face->data.data(), static_cast<FT_Long>(face->data.size()), 0,
                           &face->face) != 0) {
        // Makes sure ~Face() does not pass a face that was never opened to FT_Done_Face.
        face->face = nullptr;
        r.failed.insert(fullPath);
        log("Text: font \"%s\" cannot be read as a TrueType font", fullPath.c_str());
        return nullptr;
    }
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->mFace = std::move(face);
    TrueTypeFont* raw = font.get();
    r.fonts[fullPath] = std::move(font);
    return raw;
}

// FreeType takes sizes in 1/64 points, and at 72 dpi a point is a pixel: 20 pixels become 1280.
// The height also comes in 64ths and is rounded up, so 1490 (23.28 pixels) gives 24. The size is
// set on the shared face, which is why every use sets it anew.
float TrueTypeFont::lineHeight(float pixelSize) const {
    if (mRastered) {
        return mMetrics.lineHeightPixels(pixelSize);
    }
    FT_Face face = mFace->face;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72) !=
        0) {
        return 0;
    }
    return std::ceil(static_cast<float>(face->size->metrics.height) / 64.0f);
}

// Works in two passes over the same layout: the first measures the lines to size the bitmap, the
// second places and draws the glyphs. False means the size could not be set; a text without width
// returns true with an empty bitmap.
bool TrueTypeFont::render(const std::string& utf8, float pixelSize, TextHAlignment align,
                          Bitmap* out) const {
    if (mRastered) {
        return renderRastered(utf8, pixelSize, align, out);
    }
    *out = Bitmap();
    FT_Face face = mFace->face;
    if (pixelSize <= 0 ||
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72) !=
            0) {
        return false;
    }
    const float ascender = std::round(static_cast<float>(face->size->metrics.ascender) / 64.0f);
    const float lineHeight = std::ceil(static_cast<float>(face->size->metrics.height) / 64.0f);
    const bool kerning = FT_HAS_KERNING(face);

    // Starts with one line, so an empty string counts as one and "a\n" as two. Dropping '\r' makes
    // CRLF a single break.
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t c : Utf8::decode(utf8)) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back().push_back(c);
        }
    }

    // Pen advance of each line, with kerning between neighbours.
    auto layoutLine = [&](const std::vector<uint32_t>& line, std::vector<float>* pens) {
        float pen = 0;
        FT_UInt previous = 0;
        for (uint32_t c : line) {
            const FT_UInt index = FT_Get_Char_Index(face, c);
            // Index 0 means no glyph, or no previous one at the start of a line, so such pairs get
            // no kerning.
            if (kerning && previous && index) {
                FT_Vector k;
                if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &k) == 0) {
                    pen += static_cast<float>(k.x) / 64.0f;
                }
            }
            // Stored after kerning and before the advance, once per character even if its glyph
            // fails to load, so pens[i] belongs to line[i].
            if (pens) {
                pens->push_back(pen);
            }
            if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
                pen += static_cast<float>(face->glyph->advance.x) / 64.0f;
            }
            previous = index;
        }
        return pen;
    };

    std::vector<float> widths;
    float widest = 0;
    for (const auto& line : lines) {
        widths.push_back(layoutLine(line, nullptr));
        widest = std::max(widest, widths.back());
    }
    out->lineCount = static_cast<int>(lines.size());
    out->lineHeight = lineHeight;
    // The line count and height are already set, so the caller can still report them for a text
    // such as "\n".
    if (widest <= 0) {
        return true;
    }
    // Text beyond the cap is cut off by the bounds checks in the pixel loops below.
    out->width = std::min(kMaxBitmapSide, static_cast<int>(std::ceil(widest)));
    out->height = std::min(kMaxBitmapSide, static_cast<int>(lineHeight) * out->lineCount);
    out->pixels.assign(static_cast<size_t>(out->width) * static_cast<size_t>(out->height) * 4, 0);

    for (size_t l = 0; l < lines.size(); ++l) {
        float startX = 0;
        // With a widest line of 100 and this one 61, centring starts at floor(19.5) = 19 and right
        // alignment at 39.
        if (align == TextHAlignment::CENTER) {
            startX = std::floor((widest - widths[l]) / 2);
        } else if (align == TextHAlignment::RIGHT) {
            startX = widest - widths[l];
        }
        const int baseline = static_cast<int>(static_cast<float>(l) * lineHeight + ascender);
        std::vector<float> pens;
        layoutLine(lines[l], &pens);
        for (size_t i = 0; i < lines[l].size(); ++i) {
            const FT_UInt index = FT_Get_Char_Index(face, lines[l][i]);
            if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
                continue;
            }
            const FT_Bitmap& bm = face->glyph->bitmap;
            // The copy below reads one coverage byte per pixel, which holds only for the grey
            // format.
            if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
                continue;
            }
            // The pen is rounded to a whole pixel before the glyph's own offset is added: 19 +
            // 10.6 gives 30, and a bitmap_left of 1 makes it 31. bitmap_top counts upwards from
            // the baseline, hence the subtraction for y0.
            const int x0 =
                static_cast<int>(std::lround(startX + pens[i])) + face->glyph->bitmap_left;
            const int y0 = baseline - face->glyph->bitmap_top;
            for (unsigned row = 0; row < bm.rows; ++row) {
                const int y = y0 + static_cast<int>(row);
                if (y < 0 || y >= out->height) {
                    continue;
                }
                // pitch is signed; multiplied by the unsigned row without the cast, a negative one
                // would wrap.
                const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
                for (unsigned col = 0; col < bm.width; ++col) {
                    const int x = x0 + static_cast<int>(col);
                    if (x < 0 || x >= out->width) {
                        continue;
                    }
                    uint8_t* px = &out->pixels[(static_cast<size_t>(y) * out->width + x) * 4];
                    // Neighbouring glyph boxes can overlap, and taking the larger coverage keeps
                    // an empty corner from erasing ink: 200 under 0 stays 200. Equal channels are
                    // white premultiplied by that alpha.
                    const uint8_t a = std::max(px[3], src[col]);
                    px[0] = px[1] = px[2] = px[3] = a;
                }
            }
        }
    }
    return true;
}

#else  // no FreeType in this build

struct TrueTypeFont::Face {};
TrueTypeFont::TrueTypeFont() = default;
TrueTypeFont::~TrueTypeFont() = default;

TrueTypeFont* TrueTypeFont::get(const std::string& fullPath) {
    if (TextRasterizer::get() != nullptr) {
        return getRastered(fullPath);
    }
    // Logs for the first font asked for only, since every later call ends the same way.
    static bool logged = false;
    if (!logged) {
        logged = true;
        log("Text: built without FreeType; \"%s\" and every other font stay empty",
            fullPath.c_str());
    }
    return nullptr;
}

float TrueTypeFont::lineHeight(float pixelSize) const {
    return mRastered ? mMetrics.lineHeightPixels(pixelSize) : 0;
}

bool TrueTypeFont::render(const std::string& utf8, float pixelSize, TextHAlignment align,
                          Bitmap* out) const {
    if (mRastered) {
        return renderRastered(utf8, pixelSize, align, out);
    }
    *out = Bitmap();
    // The bitmap is reset even on failure, so the caller never reads values left from before.
    return false;
}

#endif

// Tries the name itself, then a fallback: the bold one if the name contains "bold" in any case, as
// in "Title-Bold.ttf", else the regular one. Empty when neither is found.
std::string TrueTypeFont::resolvePath(const std::string& fontName) {
    FileUtils& files = FileUtils::getInstance();
    if (!fontName.empty()) {
        std::string full = files.fullPathForFilename(fontName);
        if (!full.empty()) {
            return full;
        }
    }
    std::string lower = fontName;
    // std::tolower is undefined for negative values, which a plain char can hold for UTF-8 bytes,
    // hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const char* fallback =
        lower.find("bold") != std::string::npos ? kFallbackBold : kFallbackRegular;
    static std::set<std::string> reported;
    // insert().second is true only the first time, so each missing name is logged once. An empty
    // name takes the fallback without a message.
    if (!fontName.empty() && reported.insert(fontName).second) {
        log("Text: font \"%s\" not found; using %s", fontName.c_str(), fallback);
    }
    std::string full = files.fullPathForFilename(fallback);
    if (full.empty() && reported.insert(fallback).second) {
        log("Text: the fallback font %s is missing too; texts stay empty", fallback);
    }
    return full;
}

}  // namespace engine::ui
