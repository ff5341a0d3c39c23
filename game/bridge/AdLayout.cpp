/*
 * Reads the advertising panel's layout text into entries and names the placeholder codes. Entries
 * are separated by '|'; within one, seven commas end seven whole numbers and the remainder is the
 * text. A bad entry is reported and passed over, and reading goes on with the next.
 */
#include "game/bridge/AdLayout.h"

#include <cerrno>
#include <cstdlib>

#include "game/bridge/NativeAdsNode.h"

namespace bridge {

namespace {

// Empty parts are kept, so "a||b" gives three parts and the positions in error messages stay true
// to the text.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // On the last part end is npos; the length is then far too large and substr cuts it at the
        // end of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool parseInt(const std::string& field, int* out) {
    if (field.empty()) {
        return false;
    }
    // strtol reports overflow only through errno and does not clear it on success, so an old value
    // would fail a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(field.c_str(), &end, 10);
    // The whole field must be used up, so "12px" fails. The explicit range matters where long is
    // wider than int.
    if (errno != 0 || *end != '\0' || value < -2147483648L || value > 2147483647L) {
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

std::vector<AdLayoutEntry> parseAdLayout(const std::string& layout,
                                         std::vector<std::string>* errors) {
    std::vector<AdLayoutEntry> entries;
    // Without this, splitting would give one empty part and report it as a bad entry.
    if (layout.empty()) {
        return entries;
    }
    const std::vector<std::string> parts = split(layout, '|');
    for (size_t i = 0; i < parts.size(); ++i) {
        // The text comes last and may itself hold commas.
        std::vector<std::string> fields;
        size_t start = 0;
        // Stops after the seventh comma: in "1,0,0,100,50,0,24,Hi, there" start ends up on "Hi,
        // there", whose own comma survives.
        for (int f = 0; f < 7; ++f) {
            const size_t comma = parts[i].find(',', start);
            if (comma == std::string::npos) {
                break;
            }
            fields.push_back(parts[i].substr(start, comma - start));
            start = comma + 1;
        }
        AdLayoutEntry e;
        bool ok = fields.size() == 7;
        // The order of these targets is the order of the numbers in the text.
        int* targets[] = {&e.code, &e.x, &e.y, &e.width, &e.height, &e.colour, &e.fontSize};
        for (size_t f = 0; ok && f < 7; ++f) {
            ok = parseInt(fields[f], targets[f]);
        }
        if (!ok) {
            if (errors) {
                // Positions count from 1 and include skipped entries.
                errors->push_back("layout entry " + std::to_string(i + 1) + " '" + parts[i] +
                                  "': not seven whole numbers and a text");
            }
            continue;
        }
        e.text = parts[i].substr(start);
        entries.push_back(e);
    }
    return entries;
}

std::string adLayoutCodeName(int code) {
    switch (code) {
        case NativeAdsNode::kCodeBackground:
            return "background";
        case NativeAdsNode::kCodeIcon:
            return "icon";
        case NativeAdsNode::kCodeAdChoices:
            return "AdChoices";
        case NativeAdsNode::kCodeMainImage:
            return "main image";
        case NativeAdsNode::kCodeAction:
            return "action button";
        case NativeAdsNode::kCodeTitle:
            return "title";
        case NativeAdsNode::kCodeDescription:
            return "description";
        default:
            return "code " + std::to_string(code);
    }
}

}  // namespace bridge
