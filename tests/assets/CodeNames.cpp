/*
 * Collects the asset names that C++ sources mention and lists the source files to search. The
 * scanner walks the text once, stepping over comments and character literals as units so that
 * quotes inside them do not open a string. Each string literal it gathers is kept if it passes the
 * extension test. Names come back in source order, repeats included.
 */
#include "tests/assets/CodeNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace assettest {

namespace {

const char* const kExtensions[] = {".png", ".jpg",  ".csb", ".plist", ".fnt", ".mp3",
                                   ".ogg", ".json", ".fsh", ".atlas", ".ttf"};

// The extension match is case-sensitive, and a space anywhere rules the text out: "a.png" passes,
// "no a.png" does not.
bool looksLikeAssetName(const std::string& s) {
    if (s.find('%') != std::string::npos || s.find(' ') != std::string::npos) {
        return false;
    }
    for (const char* ext : kExtensions) {
        const std::string e = ext;
        // A bare extension (".png", tested with an ends-with) names nothing.
        if (s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) {
            return true;
        }
    }
    return false;
}

// Appends matching paths from dir and its subfolders in whatever order readdir gives. A folder
// that cannot be opened adds nothing and reports nothing.
void listSources(const std::string& dir, std::vector<std::string>& out) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) {
        return;
    }
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        // Following these two entries would make the recursion endless.
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = dir + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) != 0) {
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            listSources(path, out);
        } else if ((name.size() > 2 && name.compare(name.size() - 2, 2, ".h") == 0) ||
                   (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0)) {
            out.push_back(path);
        }
    }
    closedir(d);
}

}  // namespace

std::vector<std::string> assetNamesInSource(const std::string& source) {
    std::vector<std::string> names;
    size_t i = 0;
    const size_t n = source.size();
    while (i < n) {
        const char c = source[i];
        if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            i = source.find('\n', i);
            i = i == std::string::npos ? n : i;
        } else if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            i = source.find("*/", i + 2);
            i = i == std::string::npos ? n : i + 2;
        } else if (c == '\'') {
            // A character literal, possibly '"'.
            i = source.find('\'', i + (i + 1 < n && source[i + 1] == '\\' ? 3 : 2));
            // For '\'' the search began at i + 3, past the escaped quote, and so found the real
            // closing one.
            i = i == std::string::npos ? n : i + 1;
        } else if (c == '"') {
            std::string literal;
            ++i;
            while (i < n && source[i] != '"') {
                if (source[i] == '\\' && i + 1 < n) {
                    // The escaped character is taken as it stands, so \" does not end the literal
                    // and \n adds a plain n.
                    literal += source[i + 1];
                    i += 2;
                } else {
                    literal += source[i++];
                }
            }
            // Steps over the closing quote; for an unterminated literal i becomes n + 1, which
            // still ends the outer loop.
            ++i;
            if (looksLikeAssetName(literal)) {
                names.push_back(literal);
            }
        } else {
            ++i;
        }
    }
    return names;
}

std::vector<std::string> sourceFilesBelow(const std::string& dir) {
    std::vector<std::string> out;
    listSources(dir, out);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace assettest
