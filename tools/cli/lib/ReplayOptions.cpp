/*
 * Turns the replay arguments into the fields of ReplayOptions, checking every number against its
 * range before it is narrowed and stored. parse() walks the arguments once, hands tap text to
 * parseTap() or parseTaps(), and checks combinations of options only after the loop, so their
 * order on the command line does not matter for those checks. Results go straight into the fields,
 * so after a false return some may already have changed. Taps add up over repeated options,
 * whereas a repeated single value replaces the earlier one.
 */
#include "tools/cli/lib/ReplayOptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "game/level/Level.h"

namespace {

// The result points into the caller's text and is valid only as long as that text is.
std::string_view trimmed(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return std::string_view();
    }
    const size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

std::string trim(const std::string& text) {
    return std::string(trimmed(text));
}

bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A whole decimal number within [lo, hi], nothing else: what strtol in base 10 reads from
// the trimmed text when it stops at the end (white space, then a sign, then digits), read
// in place, since a replay parses a number or two for each of its taps.
bool readInt(std::string_view raw, long lo, long hi, long& value) {
    const std::string_view text = trimmed(raw);
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Blank text or a sign with no digit after it ends here.
    if (i == text.size()) {
        return false;
    }
    // Past this the number is out of every range asked for; reading on only keeps it there.
    constexpr long kBeyond = 1L << 40;
    // Once the number reaches 2^40 it stops growing, which keeps it from overflowing a 64-bit
    // long. The loop still runs on, so a stray letter after many digits is refused.
    long magnitude = 0;
    for (; i < text.size(); ++i) {
        // The unsigned cast folds two tests into one: characters below '0' wrap to large values,
        // for example '/' to 255, and fail the same comparison as those above '9'.
        const auto digit = static_cast<unsigned char>(text[i] - '0');
        if (digit > 9) {
            return false;
        }
        if (magnitude < kBeyond) {
            magnitude = magnitude * 10 + digit;
        }
    }
    // `value` is written even when it is out of range, so it means something only on true.
    value = negative ? -magnitude : magnitude;
    return value >= lo && value <= hi;
}

}  // namespace

bool ReplayOptions::parseTap(const std::string& entry, Tap& tap, std::string& error, int index) {
    const std::string_view text(entry);
    const size_t at = text.find('@');
    long booster = 0;
    // Without "@" the booster stays 0, a plain tap. Writing "0@3,4" is refused, because the range
    // starts at 1.
    if (at != std::string_view::npos && !readInt(text.substr(0, at), 1, kMaxBooster, booster)) {
        error = "tap " + std::to_string(index) + " \"" + entry +
                "\" names no booster: \"booster@row,column\" takes a booster 1-5";
        return false;
    }
    // "2@3,4" leaves "3,4" here. A second comma, as in "3,4,5", ends up in the column text and is
    // refused there as no digit.
    const std::string_view cell = at == std::string_view::npos ? text : text.substr(at + 1);
    const size_t comma = cell.find(',');
    long row = 0;
    long col = 0;
    if (comma == std::string_view::npos ||
        !readInt(cell.substr(0, comma), 0, Level::kRows - 1, row) ||
        !readInt(cell.substr(comma + 1), 0, Level::kCols - 1, col)) {
        error = "tap " + std::to_string(index) + " \"" + entry +
                "\" is not \"row,column\" (or \"booster@row,column\") with a row 0-9 and "
                "a column 0-8";
        return false;
    }
    // Set only once all parts are read, so a refused entry leaves `tap` alone. The frame stays at
    // -1, which makes the play wait for the board.
    tap = Tap{static_cast<int>(row), static_cast<int>(col), static_cast<int>(booster)};
    return true;
}

bool ReplayOptions::parseTaps(const std::string& text, std::vector<Tap>& taps, std::string& error,
                              int first) {
    int index = first;
    std::string entry;
    // Only an empty last entry is forgiven: "3,4;" is one tap, but the gap in "3,4;;5,6" is an
    // error. Entries before a bad one have already been added to `taps`.
    for (size_t start = 0;;) {
        const size_t end = text.find(';', start);
        const bool last = end == std::string::npos;
        entry.assign(text, start, last ? std::string::npos : end - start);
        // An empty list is no tap at all, and the list may end with ";".
        if (last && trimmed(entry).empty()) {
            break;
        }
        Tap tap{0, 0};
        if (!parseTap(entry, tap, error, index)) {
            error = "--taps: " + error;
            return false;
        }
        taps.push_back(tap);
        ++index;
        if (last) {
            break;
        }
        start = end + 1;
    }
    return true;
}

namespace {

// A number of seconds above 0, at most a day, as "600" or "2.5".
bool readSeconds(const std::string& raw, double& seconds) {
    const std::string text = trim(raw);
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    // The range test also turns away "nan" and "inf", which strtod accepts. The upper bound keeps
    // the frame count small enough for an int: 86400 s is 5184000 frames.
    return errno == 0 && end != nullptr && *end == '\0' && seconds > 0 && seconds <= 86400;
}

}  // namespace

bool ReplayOptions::parse(const std::vector<std::string>& args, std::string& error) {
    bool haveLevel = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool haveValue = false;
        const size_t equals = name.find('=');
        // Splits at the first "=", so a value may contain further ones.
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            haveValue = true;
        }
        if (name == "--help" || name == "-h") {
            // The loop goes on after this, so a bad option later in the line is still reported
            // instead of the help.
            help = true;
            continue;
        }
        // Handled before a value is fetched; otherwise this flag would swallow the next argument.
        if (name == "--buy-moves") {
            if (haveValue) {
                error = "--buy-moves takes no value";
                return false;
            }
            buyMoves = true;
            continue;
        }
        if (!haveValue) {
            if (i + 1 >= args.size()) {
                error = name.rfind("--", 0) == 0 ? name + " needs a value"
                                                 : "unexpected argument \"" + name + "\"";
                return false;
            }
            // Takes the next argument whatever it looks like, even one starting with "--", and
            // moves past it.
            value = args[++i];
        }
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
            // Lets fromRecording() tell a file that was asked for from the default, even when both
            // have the same name.
            levelsGiven = true;
        } else if (name == "--recording") {
            recordingFile = value;
        } else if (name == "--seed") {
            if (!readInt(value, 0, UINT_MAX, number)) {
                error = "--seed \"" + value + "\" is not a number from 0 to " +
                        std::to_string(UINT_MAX);
                return false;
            }
            seed = static_cast<unsigned>(number);
        } else if (name == "--taps") {
            // Numbering continues from the taps already given: after two --tap options, the first
            // entry here is tap 3 in messages.
            if (!parseTaps(value, taps, error, static_cast<int>(taps.size()) + 1)) {
                return false;
            }
        } else if (name == "--tap") {
            Tap tap{0, 0};
            if (!parseTap(value, tap, error, static_cast<int>(taps.size()) + 1)) {
                error = "--tap: " + error;
                return false;
            }
            taps.push_back(tap);
        } else if (name == "--max-frames") {
            if (!readInt(value, 1, INT_MAX, number)) {
                error = "--max-frames \"" + value + "\" is not a number of frames (1 or more)";
                return false;
            }
            maxFrames = static_cast<int>(number);
        } else if (name == "--max-seconds") {
            // Writes the same bound as --max-frames, so the later of the two wins. 2.5 s gives 150
            // frames, and 0.01 s rounds up from 0.6 to 1. The tiny amount subtracted before
            // rounding up stops floating-point noise from adding a frame.
            double seconds = 0;
            if (!readSeconds(value, seconds)) {
                error = "--max-seconds \"" + value +
                        "\" is not a number of seconds above 0 (at most 86400)";
                return false;
            }
            // Whole frames: a bound that falls inside a frame lets that frame run.
            maxFrames = std::max(1, static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-9)));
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
    // Help needs no level, so the checks on required and conflicting options are skipped.
    if (help) {
        return true;
    }
    // With a recording, a --level given as well is accepted, but fromRecording() replaces it and
    // the seed.
    if (!haveLevel && recordingFile.empty()) {
        error = "--level is required (or --recording FILE)";
        return false;
    }
    // fromRecording() clears the tap list, so taps given here would be lost without a word.
    if (!recordingFile.empty() && !taps.empty()) {
        error = "--recording brings its own taps: leave out --tap and --taps";
        return false;
    }
    return true;
}
