#include "tools/cli/lib/ReplayOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "game/level/Level.h"

namespace {

std::string trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return std::string();
    }
    const size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// A whole decimal number within [lo, hi], nothing else.
bool readInt(const std::string& raw, long lo, long hi, long& value) {
    const std::string text = trim(raw);
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0' && value >= lo && value <= hi;
}

}  // namespace

bool ReplayOptions::parseTaps(const std::string& text, std::vector<Tap>& taps, std::string& error) {
    taps.clear();
    if (trim(text).empty()) {
        return true;
    }
    size_t start = 0;
    int index = 1;
    while (true) {
        const size_t end = text.find(';', start);
        const std::string entry = text.substr(start, end == std::string::npos ? end : end - start);
        const size_t at = entry.find('@');
        long booster = 0;
        if (at != std::string::npos && !readInt(entry.substr(0, at), 1, kMaxBooster, booster)) {
            error = "--taps: tap " + std::to_string(index) + " \"" + entry +
                    "\" names no booster: \"booster@row,column\" takes a booster 1-5";
            return false;
        }
        const std::string cell = at == std::string::npos ? entry : entry.substr(at + 1);
        const size_t comma = cell.find(',');
        long row = 0;
        long col = 0;
        if (comma == std::string::npos ||
            !readInt(cell.substr(0, comma), 0, Level::kRows - 1, row) ||
            !readInt(cell.substr(comma + 1), 0, Level::kCols - 1, col)) {
            error = "--taps: tap " + std::to_string(index) + " \"" + entry +
                    "\" is not \"row,column\" (or \"booster@row,column\") with a row 0-9 and "
                    "a column 0-8";
            return false;
        }
        taps.push_back({static_cast<int>(row), static_cast<int>(col), static_cast<int>(booster)});
        if (end == std::string::npos) {
            return true;
        }
        start = end + 1;
        ++index;
    }
}

bool ReplayOptions::parse(const std::vector<std::string>& args, std::string& error) {
    bool haveLevel = false;
    bool haveTaps = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--buy-moves") {
            buyMoves = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = name.rfind("--", 0) == 0 ? name + " needs a value"
                                             : "unexpected argument \"" + name + "\"";
            return false;
        }
        const std::string& value = args[++i];
        long number = 0;
        if (name == "--level") {
            if (!readInt(value, 1, INT_MAX, number)) {
                error = "--level \"" + value + "\" is not a level number (1 or more)";
                return false;
            }
            level = static_cast<int>(number);
            haveLevel = true;
        } else if (name == "--levels") {
            levelsFile = value;
        } else if (name == "--seed") {
            if (!readInt(value, 0, UINT_MAX, number)) {
                error = "--seed \"" + value + "\" is not a number from 0 to " +
                        std::to_string(UINT_MAX);
                return false;
            }
            seed = static_cast<unsigned>(number);
        } else if (name == "--taps") {
            if (!parseTaps(value, taps, error)) {
                return false;
            }
            haveTaps = true;
        } else if (name == "--max-frames") {
            if (!readInt(value, 1, INT_MAX, number)) {
                error = "--max-frames \"" + value + "\" is not a number of frames (1 or more)";
                return false;
            }
            maxFrames = static_cast<int>(number);
        } else if (name == "--coins") {
            if (!readInt(value, 0, INT_MAX, number)) {
                error = "--coins \"" + value + "\" is not a number of coins (0 or more)";
                return false;
            }
            coins = static_cast<int>(number);
        } else {
            error = "unknown option \"" + name + "\"";
            return false;
        }
    }
    if (!haveLevel) {
        error = "--level is required";
        return false;
    }
    if (!haveTaps) {
        error = "--taps is required (it may be empty: --taps \"\")";
        return false;
    }
    return true;
}
