/*
 * Turns BMFont text into a BmFont, one line at a time. Each line is split into its tag and a map
 * of key/value strings, and the tag decides which keys must be present and numeric. Lines with
 * other tags are ignored, while the first malformed known line stops the parse. The result is
 * added to whatever the caller's font already holds, so pass a fresh one; after a failure it keeps
 * the lines read so far.
 */
#include "tests/assets/BmFont.h"

#include <cstdlib>
#include <sstream>

namespace assettest {

namespace {

// "key=value key="quoted value" ..." after the line's tag.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    // A line without a space has no fields, and npos skips the loop.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        std::string key = line.substr(i, eq - i);
        size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            size_t close = line.find('"', v + 1);
            value =
                line.substr(v + 1, close == std::string::npos ? std::string::npos : close - v - 1);
            // Quoted values may contain spaces, so the scan resumes after the closing quote.
            // Without one, the value runs to the end of the line and the scan stops.
            i = close == std::string::npos ? std::string::npos : close + 1;
        } else {
            size_t sp = line.find(' ', v);
            value = line.substr(v, sp == std::string::npos ? std::string::npos : sp - v);
            i = sp;
        }
        out[key] = value;
    }
    return out;
}

// Accepts only a complete decimal number: "-3" gives -3, while "12px", an empty value or a missing
// key returns false and leaves out untouched.
bool number(const std::map<std::string, std::string>& f, const char* key, int& out) {
    auto it = f.find(key);
    if (it == f.end() || it->second.empty()) {
        return false;
    }
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (*end != '\0') {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace

bool parseBmFont(const std::string& text, BmFont& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool sawCommon = false;
    while (std::getline(in, line)) {
        ++lineNo;
        // A '\r' left by CRLF line ends would stick to the last value and make number() reject it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // With no space in the line, find gives npos and the whole line becomes the tag; a blank
        // line has an empty tag and is skipped.
        const std::string tag = line.substr(0, line.find(' '));
        const auto f = fields(line);
        bool ok = true;
        if (tag == "common") {
            sawCommon = true;
            ok = number(f, "lineHeight", out.lineHeight) && number(f, "base", out.base) &&
                 number(f, "scaleW", out.scaleW) && number(f, "scaleH", out.scaleH) &&
                 number(f, "pages", out.pages);
        } else if (tag == "page") {
            auto it = f.find("file");
            ok = it != f.end() && !it->second.empty();
            if (ok) {
                out.pageFiles.push_back(it->second);
            }
        } else if (tag == "chars") {
            ok = number(f, "count", out.declaredChars);
        } else if (tag == "char") {
            // Filled locally so that a glyph with a missing field never reaches the map. A
            // repeated id replaces the earlier glyph, which leaves fewer glyphs than char lines.
            BmGlyph g;
            ok = number(f, "id", g.id) && number(f, "x", g.x) && number(f, "y", g.y) &&
                 number(f, "width", g.width) && number(f, "height", g.height) &&
                 number(f, "xoffset", g.xoffset) && number(f, "yoffset", g.yoffset) &&
                 number(f, "xadvance", g.xadvance) && number(f, "page", g.page);
            if (ok) {
                out.glyphs[g.id] = g;
            }
        } else if (tag == "kerning") {
            BmKerning k;
            ok = number(f, "first", k.first) && number(f, "second", k.second) &&
                 number(f, "amount", k.amount);
            if (ok) {
                out.kernings.push_back(k);
            }
        }
        if (!ok) {
            error = "line " + std::to_string(lineNo) + " (" + tag + ") is malformed";
            return false;
        }
    }
    if (!sawCommon) {
        error = "no common line";
        return false;
    }
    return true;
}

}  // namespace assettest
