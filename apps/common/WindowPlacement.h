#pragma once

#include <string>

// Where the desktop window stood and how large it was when the player last closed it, kept
// in a one-line text file beside the settings store: "x y width height".
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static constexpr const char* kFileName = "window.txt";
    // Smaller or larger windows than these come from a damaged file.
    static constexpr int kMinSize = 120;
    static constexpr int kMaxSize = 16384;
    static constexpr int kMaxCoordinate = 100000;

    // False (and `error` says why) for text that is not four whole numbers in range.
    static bool parse(const std::string& text, WindowPlacement* out, std::string* error);
    std::string format() const;
};
