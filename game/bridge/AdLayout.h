#pragma once

#include <string>
#include <vector>

namespace bridge {

// One entry of the advertising panel's layout text (NativeAdsNode.h): a placeholder's code
// and its box in screen pixels, origin top-left.
struct AdLayoutEntry {
    int code = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int colour = 0;
    int fontSize = 0;
    std::string text;
};

// Reads a layout text back, for the stand-ins of the Java part that draw it. Entries that
// are not seven whole numbers and a text are skipped; `errors` (when given) gets one line
// per skipped entry, naming its position.
std::vector<AdLayoutEntry> parseAdLayout(const std::string& layout,
                                         std::vector<std::string>* errors = nullptr);

// What the placeholder of a code shows ("title", "icon", ...), or "code <n>".
std::string adLayoutCodeName(int code);

}  // namespace bridge
