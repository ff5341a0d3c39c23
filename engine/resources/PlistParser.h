#pragma once

#include <string>

#include "engine/resources/PlistValue.h"

namespace engine {

// Reads XML property lists: <plist> around one value made of <dict> (with <key>),
// <array>, <string>, <integer>, <real>, <true/> and <false/>. The XML declaration,
// the DOCTYPE, comments, CDATA in strings and the five named and numeric character
// references are understood; anything else is an error. No external XML library: sheets
// are small and this subset is all our asset tool writes.
class PlistParser {
public:
    // On failure returns false and sets `error` to "line N: what was wrong".
    static bool parse(const std::string& text, PlistValue* out, std::string* error);
    // Reads the file through the search paths. On failure logs one line naming the file
    // and the line, and returns false.
    static bool parseFile(const std::string& file, PlistValue* out);

    // Nesting deeper than this is refused rather than risking the stack.
    static constexpr int MAX_DEPTH = 64;
};

}  // namespace engine
