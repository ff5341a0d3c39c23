#pragma once

#include <map>
#include <string>
#include <vector>

namespace assettest {

struct BmGlyph {
    int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0,
        page = 0;
};

struct BmKerning {
    int first = 0, second = 0, amount = 0;
};

// An AngelCode BMFont text file, as far as labels use it.
struct BmFont {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::vector<std::string> pageFiles;
    int declaredChars = -1;
    std::map<int, BmGlyph> glyphs;
    std::vector<BmKerning> kernings;
};

// False with a message naming the line for a malformed file.
bool parseBmFont(const std::string& text, BmFont& out, std::string& error);

}  // namespace assettest
