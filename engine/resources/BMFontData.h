#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One character of a bitmap font, in pixels of its page; offsets go right and down from
// the pen position at the top of the line.
struct BMFontGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    int page = 0;
};

// What an AngelCode BMFont text file says, before its pages are loaded.
struct BMFontData {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    std::vector<std::string> pageFiles;  // by page id
    std::map<uint32_t, BMFontGlyph> glyphs;
    // Key: first << 32 | second.
    std::map<uint64_t, int> kernings;

    static uint64_t kerningKey(uint32_t first, uint32_t second) {
        return (static_cast<uint64_t>(first) << 32) | second;
    }
};

}  // namespace engine
