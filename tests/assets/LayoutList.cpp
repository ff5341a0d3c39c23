/*
 * Turns the text of a layout list into entries, one per "layout" line, each holding the rules on
 * the lines below it. The file is read whole, then line by line: comments are cut, words split,
 * and the first word together with the word count picks the kind of rule. A bad line adds a
 * message to `errors` and reading goes on, so one call reports them all.
 */
#include "tests/assets/LayoutList.h"

#include <sstream>

#include "tests/assets/AssetFolder.h"

namespace assettest {

std::vector<LayoutListEntry> readLayoutList(const std::string& path,
                                            std::vector<std::string>& errors) {
    std::vector<LayoutListEntry> entries;
    std::string text;
    if (!readFile(path, text)) {
        errors.push_back("cannot read " + path);
        return entries;
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) {
            // The cut line is also what an error message quotes, so a message never shows the
            // comment.
            line.resize(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty()) {
            continue;
        }
        const std::string where = path + ":" + std::to_string(number);
        if (w[0] == "layout" && w.size() == 2) {
            entries.push_back({w[1], {}});
            continue;
        }
        // A rule has no file name of its own; it goes to the last entry, so there must be one by
        // now.
        if (entries.empty()) {
            errors.push_back(where + ": '" + w[0] + "' before any layout");
            continue;
        }
        LayoutRule r{LayoutRule::Kind::Node, "", "", "", number};
        if (w[0] == "node" && (w.size() == 2 || w.size() == 3)) {
            r.path = w[1];
            r.type = w.size() == 3 ? w[2] : "";
        } else if (w[0] == "clip" && w.size() == 2) {
            r.kind = LayoutRule::Kind::Clip;
            r.name = w[1];
        } else if (w[0] == "clip" && w.size() == 3) {
            r.kind = LayoutRule::Kind::EmbeddedClip;
            r.path = w[1];
            r.name = w[2];
        } else if (w[0] == "each" && w.size() == 3 && w[2] == "animated") {
            r.kind = LayoutRule::Kind::EachAnimated;
            r.path = w[1];
        } else if (w[0] == "each" && (w.size() == 3 || w.size() == 4)) {
            r.kind = LayoutRule::Kind::Each;
            r.path = w[1];
            r.name = w[2];
            r.type = w.size() == 4 ? w[3] : "";
        } else if (w[0] == "plays" && w.size() == 3) {
            r.kind = LayoutRule::Kind::Plays;
            r.path = w[1];
            r.name = w[2];
        } else {
            errors.push_back(where + ": cannot read '" + line + "'");
            continue;
        }
        entries.back().rules.push_back(r);
    }
    return entries;
}

}  // namespace assettest
