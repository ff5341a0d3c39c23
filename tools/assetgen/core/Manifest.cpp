/*
 * Reads the five text lists that say what the game expects and keeps them in memory for the
 * generator. Every list goes through readNames, which strips comments and blank lines; two of them
 * are then parsed further by their leading word. The readers append instead of replacing, which
 * lets frames and files come from two lists each, so load empties everything first.
 */
#include "tools/assetgen/core/Manifest.h"

#include <cstdio>
#include <sstream>

#include "tools/assetgen/core/Files.h"

namespace assetgen {

namespace {

std::string trim(const std::string& s) {
    // Carriage returns count as blanks, so lists saved with Windows line ends give the same names.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) {
        return std::string();
    }
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

}  // namespace

bool Manifest::readNames(const std::string& path, std::vector<std::string>& out) {
    std::string text;
    if (!readTextFile(path, text)) {
        std::fprintf(stderr, "assetgen: cannot read manifest %s\n", path.c_str());
        return false;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A '#' starts a comment anywhere in the line, so no name can contain one: "a.png # old"
        // yields "a.png".
        size_t hash = line.find('#');
        std::string name = trim(hash == std::string::npos ? line : line.substr(0, hash));
        if (!name.empty()) {
            out.push_back(name);
        }
    }
    return true;
}

bool Manifest::loadLayoutArt(const std::string& path) {
    std::vector<std::string> lines;
    if (!readNames(path, lines)) {
        return false;
    }
    // Counts the entries left after blank lines and comments were dropped, so it can be lower than
    // the entry's position in the text.
    int lineNo = 0;
    for (const std::string& l : lines) {
        ++lineNo;
        // The keyword must be followed by a space; a tab is refused here, though loadLayouts
        // accepts it.
        if (startsWith(l, "frame ")) {
            mFrames.push_back(trim(l.substr(6)));
        } else if (startsWith(l, "file ")) {
            mFiles.push_back(trim(l.substr(5)));
        } else {
            std::fprintf(stderr, "assetgen: %s: entry %d \"%s\" is neither 'frame' nor 'file'\n",
                         path.c_str(), lineNo, l.c_str());
            return false;
        }
    }
    return true;
}

// "layout FILE", then what the game looks up in it (the forms are listed in layouts.txt).
bool Manifest::loadLayouts(const std::string& path) {
    std::vector<std::string> lines;
    if (!readNames(path, lines)) {
        return false;
    }
    int entry = 0;
    for (const std::string& l : lines) {
        ++entry;
        std::vector<std::string> w = splitWords(l);
        const std::string& kind = w[0];
        const bool known = (kind == "layout" && w.size() == 2) ||
                           (kind == "node" && (w.size() == 2 || w.size() == 3)) ||
                           (kind == "clip" && (w.size() == 2 || w.size() == 3)) ||
                           (kind == "each" && (w.size() == 3 || w.size() == 4)) ||
                           (kind == "plays" && w.size() == 3);
        // Details are attached to the latest layout, so a detail before the first layout is
        // refused; mLayouts.back() below needs that.
        if (!known || (kind != "layout" && mLayouts.empty())) {
            std::fprintf(stderr,
                         "assetgen: %s: entry %d \"%s\" is not one of 'layout FILE', "
                         "'node PATH [TYPE]', 'clip [NODE] NAME', 'each PATH CHILD [TYPE]', "
                         "'each PATH animated', 'plays PATH FILE' after a layout\n",
                         path.c_str(), entry, l.c_str());
            return false;
        }
        if (kind == "layout") {
            mLayouts.push_back(LayoutEntry{w[1], {}, {}, {}, {}});
            continue;
        }
        LayoutEntry& e = mLayouts.back();
        if (kind == "node") {
            e.nodes.push_back({w[1], w.size() == 3 ? w[2] : std::string()});
        } else if (kind == "clip") {
            // With one word after the keyword the node stays empty: "clip NAME" sets only the
            // name.
            e.clips.push_back(w.size() == 3 ? LayoutEntry::Clip{w[1], w[2]}
                                            : LayoutEntry::Clip{std::string(), w[1]});
        } else if (kind == "each") {
            // The word "animated" is a keyword only as the third and last one; "each list animated
            // Sprite" means a child called animated of type Sprite.
            const bool animated = w.size() == 3 && w[2] == "animated";
            e.each.push_back({w[1], animated ? std::string() : w[2],
                              w.size() == 4 ? w[3] : std::string(), animated});
        } else {
            e.plays.push_back({w[1], w[2]});
        }
    }
    return true;
}

bool Manifest::load(const std::string& dir) {
    mSheets.clear();
    mFrames.clear();
    mFiles.clear();
    mLayouts.clear();
    // Stops at the first list that fails, with the earlier ones already filled, so the contents
    // count only when this returns true.
    return readNames(joinPath(dir, "sheets.txt"), mSheets) &&
           readNames(joinPath(dir, "frames.txt"), mFrames) &&
           readNames(joinPath(dir, "files.txt"), mFiles) &&
           loadLayoutArt(joinPath(dir, "layout-art.txt")) &&
           loadLayouts(joinPath(dir, "layouts.txt"));
}

}  // namespace assetgen
