/*
 * Turns JSON text into a rapidjson document, or into an error message that begins with the line
 * and column of the trouble. parse goes from the cheap scans to the costly work: the bracket
 * count, then the optional UTF-8 check, then parseSkimmed, which runs the real parser. Each of
 * these stages yields a byte offset on failure, and placeOf turns it into a place a reader can
 * find.
 */
#include "engine/platform/JsonText.h"

#include <rapidjson/error/en.h>

namespace engine {

// Counts brackets without matching their kinds: "[}" goes up and down again here, and the parser
// is left to refuse it.
size_t JsonText::tooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The byte after a backslash is skipped, so \" does not end the string, while in \\"
            // the quote after the pair does.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

namespace {
// The offset of the first byte that does not start a well-formed UTF-8 sequence (no
// overlong forms, no surrogates, nothing above U+10FFFF), or npos.
size_t firstInvalidUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // lo and hi bound the second byte alone. E0 80 would be overlong, so E0 needs A0 or more;
        // ED A0 would start a surrogate; F4 90 would be U+110000.
        size_t len = 0;
        unsigned lo = 0x80;
        unsigned hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            lo = c == 0xE0 ? 0xA0 : 0x80;
            hi = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            lo = c == 0xF0 ? 0x90 : 0x80;
            hi = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        // The length is tested first, so a sequence cut off by the end of the text is refused
        // before its missing bytes are read.
        if (i + len > n || p[i + 1] < lo || p[i + 1] > hi) {
            return i;
        }
        for (size_t k = 2; k < len; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) {
                return i;
            }
        }
        i += len;
    }
    return std::string::npos;
}
}  // namespace

std::string JsonText::placeOf(std::string_view text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool JsonText::parse(const std::string& text, rapidjson::Document* doc, std::string* error,
                     bool validateUtf8) {
    const size_t deep = tooDeepAt(text);
    if (deep != std::string::npos) {
        doc->SetNull();
        *error = placeOf(text, deep) + ": nested deeper than " + std::to_string(kMaxDepth) +
                 " arrays and objects; the file is refused";
        return false;
    }
    // Checked here rather than by a second instantiation of the parser, which would double
    // its code in the web build.
    const size_t bad = validateUtf8 ? firstInvalidUtf8(text) : std::string::npos;
    if (bad != std::string::npos) {
        doc->SetNull();
        *error = placeOf(text, bad) + ": JSON syntax error: Invalid encoding (not UTF-8).";
        return false;
    }
    return parseSkimmed(text, doc, error);
}

bool JsonText::parseSkimmed(std::string_view text, rapidjson::Document* doc, std::string* error) {
    // The length is passed because a string_view need not end in a NUL. Places in the error count
    // from the start of this piece, not of the file it was cut from.
    doc->Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc->HasParseError()) {
        *error = placeOf(text, doc->GetErrorOffset()) +
                 ": JSON syntax error: " + rapidjson::GetParseError_En(doc->GetParseError());
        return false;
    }
    return true;
}

}  // namespace engine
