#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One pass over JSON text that checks its syntax without building a document and finds
// where the elements of one array of the top-level object lie, so that a reader who needs
// one record of a large file parses that record alone (a tool playing one level per process
// reads one level of the level file).
//
// It vouches only for plain text: the top level an object, escapes no other than \" \\ \/
// \b \f \n \r \t, numbers of at most 15 digits before and after the point and an exponent of
// at most two, nesting no deeper than JsonText::kMaxDepth, no escape in a top-level name.
// For anything else, broken text included, it answers "not sure": the caller parses the
// whole text with JsonText, which then gives the answer, and for broken text its message and
// place. Whatever the skim vouches for, JsonText::parse accepts.
class JsonSkim {
public:
    struct Span {
        size_t begin;
        size_t size;
    };

    // True when the skim vouches for `text` and the first member named `key` of its top-level
    // object is an array; `elements` then holds where each element of that array lies in
    // `text`, in order. False otherwise ("not sure"), with `elements` empty.
    static bool findArray(const std::string& text, const char* key, std::vector<Span>* elements);
};

}  // namespace engine
