/*
 * Turns the argument list into one AppOptions in a single pass from left to right. Each argument
 * is split into a name and an optional value; flags are settled at once, while the other options
 * take their value from behind the '=' or from the next argument and then check it. A refused
 * value leaves its field as it was and adds a note, so of a repeated option the last accepted
 * value counts. Rules that tie two options together wait until the loop has ended.
 */
#include "apps/common/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Whole decimal numbers only: "12abc", "", "+-3" and values out of range are refused.
bool parseWhole(const std::string& text, unsigned long long max, unsigned long long* out) {
    // The largest unsigned long long has 20 digits, so longer text is refused unread, zero-padded
    // numbers included.
    if (text.empty() || text.size() > 20) {
        return false;
    }
    // strtoull would skip leading spaces and accept a sign, turning "-1" into a huge number, so
    // every character must be a digit before it is called.
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number. The check is still needed after the length test: 99999999999999999999
    // has 20 digits and overflows.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > max) {
        return false;
    }
    *out = value;
    return true;
}

std::string where(size_t index, const std::string& arg) {
    return "argument " + std::to_string(index) + " '" + arg + "'";
}

}  // namespace

AppOptions CommandLine::parse(const std::vector<std::string>& args,
                              std::vector<std::string>* warnings) {
    AppOptions options;
    std::vector<std::string> ignored;
    // A caller may pass null for the warnings; the notes then go to a local list that is dropped
    // on return, and the code below can add to it without checking.
    std::vector<std::string>& notes = warnings ? *warnings : ignored;
    bool framesGiven = false;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string option = args[i];
        std::string name = option;
        std::string value;
        bool hasValue = false;
        const size_t eq = name.find('=');
        // Only names starting with "--" are split, and at the first '=', so "--assets=a=b" gives
        // the value "a=b". "-h=1" stays whole and ends up as an unknown option.
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        // Taken before a separate value moves i on, so a note points at the option and not at its
        // value.
        const size_t at = i + 1;  // arguments are counted from 1 after the program name
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--demo") {
            // The value is reported but not read: "--demo=0" still shows the demo.
            if (hasValue) {
                notes.push_back(where(at, option) + ": --demo takes no value, showing the demo");
            }
            options.demo = true;
            continue;
        }
        if (name == "--show-paths") {
            if (hasValue) {
                notes.push_back(where(at, option) +
                                ": --show-paths takes no value, showing the paths");
            }
            options.showPaths = true;
            continue;
        }
        // Checked before a value is fetched, so an unknown option does not swallow the argument
        // after it: "--foo 3" gives two notes, one for each. A new option with a value needs its
        // name both here and in the chain below; if it were only here, its value would be consumed
        // with no effect and no note.
        const bool takesValue = name == "--assets" || name == "--level" || name == "--seed" ||
                                name == "--screenshot" || name == "--frames" ||
                                name == "--booster" || name == "--ads" || name == "--dialog" ||
                                name == "--levels" || name == "--record" || name == "--layout" ||
                                name == "--clip" || name == "--probe-file";
        if (!takesValue) {
            notes.push_back(where(at, option) + ": unknown option, ignored (see --help)");
            continue;
        }
        // "--level=" counts as having a value, the empty one, and so does not reach for the next
        // argument.
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                notes.push_back(where(at, option) + ": needs a value, ignored");
                continue;
            }
            // The next argument is taken whatever it looks like: "--assets --demo" names a folder
            // "--demo" and leaves the demo off. Moving i on keeps the loop from reading the value
            // as an option.
            value = args[++i];
        }
        unsigned long long number = 0;
        if (name == "--assets") {
            if (value.empty()) {
                notes.push_back(where(at, option) + ": empty folder name, ignored");
            } else {
                options.assetsDir = value;
            }
        } else if (name == "--ads") {
            if (value == "simulate") {
                options.simulateAds = true;
            } else if (value == "off") {
                options.simulateAds = false;
            } else {
                notes.push_back(where(at, option) + ": '" + value +
                                "' is not an ads mode (simulate or off), ignored");
            }
        } else if (name == "--probe-file") {
            if (value.empty()) {
                notes.push_back(where(at, option) + ": empty file name, ignored");
            } else {
                options.probePath = value;
            }
        } else if (name == "--screenshot") {
            if (value.empty()) {
                notes.push_back(where(at, option) + ": empty file name, ignored");
            } else {
                options.screenshotPath = value;
            }
        } else if (name == "--levels" || name == "--record" || name == "--layout") {
            // These three differ only in the field they fill. The conditional below yields a
            // reference to one of the three strings, with layoutFile as the remaining case, so a
            // name added to this test needs its own branch there.
            if (value.empty()) {
                notes.push_back(where(at, option) + ": empty file name, ignored");
            } else {
                (name == "--levels"   ? options.levelsFile
                 : name == "--record" ? options.recordPath
                                      : options.layoutFile) = value;
            }
        } else if (name == "--clip") {
            if (value.empty()) {
                notes.push_back(where(at, option) + ": empty clip name, ignored");
            } else {
                options.layoutClip = value;
            }
        } else if (name == "--dialog") {
            if (value.empty()) {
                notes.push_back(where(at, option) + ": empty dialog name, ignored");
            } else {
                options.dialog = value;
            }
        } else if (name == "--level") {
            // parseWhole has only an upper limit, so 0, which stands for the normal start in
            // AppOptions, is refused here. The limit also keeps the cast to int within range.
            if (parseWhole(value, kMaxLevel, &number) && number >= 1) {
                options.level = static_cast<int>(number);
            } else {
                notes.push_back(where(at, option) + ": '" + value +
                                "' is not a level number (1 to " + std::to_string(kMaxLevel) +
                                "), ignored");
            }
        } else if (name == "--seed") {
            // Any 32-bit value is a valid seed, 0 included, so hasSeed has to tell a given 0 from
            // no seed at all.
            if (parseWhole(value, 0xffffffffULL, &number)) {
                options.seed = static_cast<uint32_t>(number);
                options.hasSeed = true;
            } else {
                notes.push_back(where(at, option) + ": '" + value +
                                "' is not a seed (0 to 4294967295), ignored");
            }
        } else if (name == "--booster") {
            if (parseWhole(value, kMaxBooster, &number) && number >= 1) {
                options.booster = static_cast<int>(number);
            } else {
                notes.push_back(where(at, option) + ": '" + value + "' is not a booster (1 to " +
                                std::to_string(kMaxBooster) + "), ignored");
            }
        } else if (name == "--frames") {
            if (parseWhole(value, kMaxFrames, &number) && number >= 1) {
                options.frames = static_cast<int>(number);
                // Set only for an accepted count. After "--frames 5 --frames x" the count stays 5,
                // and the note for the second says so.
                framesGiven = true;
            } else {
                notes.push_back(where(at, option) + ": '" + value +
                                "' is not a frame count (1 to " + std::to_string(kMaxFrames) +
                                "), using " + std::to_string(options.frames));
            }
        }
    }
    // Tested after the loop so that --frames may come before or after --screenshot. The count goes
    // back to the default of 1.
    if (framesGiven && options.screenshotPath.empty()) {
        notes.push_back("--frames only counts with --screenshot, ignored");
        options.frames = 1;
    }
    if (!options.layoutClip.empty() && options.layoutFile.empty()) {
        notes.push_back("--clip only counts with --layout, ignored");
        options.layoutClip.clear();
    }
    return options;
}

// The limits and defaults in this text are typed out, not taken from the constants: "1 to 5" has
// to be changed together with kMaxBooster, and the seed range together with the check in parse.
std::string CommandLine::usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Jellomere, a tap-to-blast puzzle game.\n"
           "\n"
           "  --assets DIR       read the game's assets from DIR\n"
           "  --level N          open level N through its loading screen (default: the title)\n"
           "  --demo             show the engine demo scene instead of the game\n"
           "  --dialog NAME      show a dialog over the play (OpenLevelDialog, ShopDialog, ...)\n"
           "  --seed S           seed the game's random draws with S (0 to 4294967295)\n"
           "  --screenshot FILE  render frames, write the last one to FILE (PNG) and exit\n"
           "  --frames K         with --screenshot: how many frames to render (default 1)\n"
           "  --levels FILE      play the levels of FILE instead of the shipped ones\n"
           "  --record FILE      write the first play (seed, taps and their frames) to FILE,\n"
           "                     for `jellomere-cli replay --recording FILE`\n"
           "  --layout FILE      show one layout file (a dialog, an effect) instead of the game\n"
           "  --clip NAME        with --layout: play this clip of it (default: every frame)\n"
           "  --show-paths       draw the fall paths over the board, with each portal's\n"
           "                     entrance and exit numbered\n"
           "  --ads simulate     show placeholder advertisements (development); --ads off\n"
           "                     (the default) leaves them out\n"
           "  --booster B        start each play with booster B (1 to 5) chosen on the bar\n"
           "  --probe-file FILE  for tests: keep the screen, buttons and board in FILE\n"
           "  --help             show this text\n"
           "\n"
           "Escape or Backspace is the Back key. Progress is kept in\n"
           "$XDG_DATA_HOME/jellomere/ (or ~/.local/share/jellomere/).\n";
}
