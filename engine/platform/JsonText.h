#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace engine {

// Reads the JSON text of a data file (level file, layout file) into a document. The parse
// runs without recursion, and a text nested deeper than kMaxDepth arrays and objects is
// refused before it is parsed: our files nest about ten deep, while a hostile or broken one
// nested a hundred thousand deep would otherwise exhaust the stack of every recursive walk
// over the tree.
class JsonText {
public:
    static constexpr int kMaxDepth = 128;

    // False on a syntax error or too deep a nesting, with `error` set to
    // "line L, column C: what". `validateUtf8` also refuses text that is not UTF-8.
    static bool parse(const std::string& text, rapidjson::Document* doc, std::string* error,
                      bool validateUtf8 = false);

    // The same (no UTF-8 check), for a piece of text the skim (JsonSkim) has already walked:
    // it refuses anything nested deeper than kMaxDepth, so the depth is not counted again.
    static bool parseSkimmed(std::string_view text, rapidjson::Document* doc, std::string* error);

    // Offset of the first opening bracket past kMaxDepth, or npos when there is none.
    // Brackets inside strings do not count.
    static size_t tooDeepAt(const std::string& text);

    // Line and column (from 1) of a byte offset.
    static std::string placeOf(std::string_view text, size_t offset);
};

}  // namespace engine
