/*
 * Reads and writes the window's place as one line of four numbers. parse checks the count, then
 * the form, then the ranges, and fills the result only when everything has passed, so a refused
 * text leaves the caller's placement untouched.
 */
#include "apps/common/WindowPlacement.h"

#include <cstdlib>
#include <sstream>

bool WindowPlacement::parse(const std::string& text, WindowPlacement* out, std::string* error) {
    std::istringstream in(text);
    long values[4] = {0, 0, 0, 0};
    for (long& v : values) {
        std::string word;
        if (!(in >> word)) {
            *error = "needs four numbers: x y width height";
            return false;
        }
        char* end = nullptr;
        v = std::strtol(word.c_str(), &end, 10);
        // strtol stops at the first character it cannot use: for "12px" the end is at 'p', so the
        // word is refused.
        if (end == word.c_str() || *end != '\0') {
            *error = "'" + word + "' is not a whole number";
            return false;
        }
    }
    std::string extra;
    if (in >> extra) {
        *error = "unexpected '" + extra + "' after the four numbers";
        return false;
    }
    // A number too large for long comes back from strtol as its limit and fails here. These ranges
    // also make the casts to int below lossless.
    if (values[0] < -kMaxCoordinate || values[0] > kMaxCoordinate || values[1] < -kMaxCoordinate ||
        values[1] > kMaxCoordinate) {
        *error = "the position is far outside any screen";
        return false;
    }
    if (values[2] < kMinSize || values[2] > kMaxSize || values[3] < kMinSize ||
        values[3] > kMaxSize) {
        *error = "the size must be " + std::to_string(kMinSize) + " to " +
                 std::to_string(kMaxSize) + " points each way";
        return false;
    }
    out->x = static_cast<int>(values[0]);
    out->y = static_cast<int>(values[1]);
    out->width = static_cast<int>(values[2]);
    out->height = static_cast<int>(values[3]);
    return true;
}

std::string WindowPlacement::format() const {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
           std::to_string(height) + "\n";
}
