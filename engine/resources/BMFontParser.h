#pragma once

#include <string>

#include "engine/resources/BMFontData.h"

namespace engine {

// Reads the text form of AngelCode BMFont files: lines of a tag followed by key=value
// pairs, values either bare or in double quotes. Tags it knows: info (ignored), common,
// page, chars (ignored), char, kernings (ignored), kerning; other tags are skipped so that
// newer tools still load. Required: one `common` with lineHeight > 0, a `page` with a
// relative file name for every page id, and for each char at least id, x, y, width,
// height and xadvance.
class BMFontParser {
public:
    // On failure returns false and sets `error` to "line N: what was wrong".
    static bool parse(const std::string& text, BMFontData* out, std::string* error);

    static constexpr int MAX_PAGES = 64;
    static constexpr int MAX_COORDINATE = 1 << 16;
};

}  // namespace engine
