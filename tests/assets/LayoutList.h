#pragma once

#include <string>
#include <vector>

namespace assettest {

// manifest/layouts.txt as the game's contract: the layout files it loads and what it looks up
// in each. Read here independently of the generator, so that a fault in the generator's own
// reading cannot hide itself.
struct LayoutRule {
    enum class Kind { Node, Clip, EmbeddedClip, Each, EachAnimated, Plays };
    Kind kind;
    std::string path;  // node path; the parent for "each"; the carrying node for clips
    std::string name;  // clip name, child name for "each", played file for "plays"
    std::string type;  // node type, or "" for any
    int line = 0;
};

struct LayoutListEntry {
    std::string file;
    std::vector<LayoutRule> rules;
};

// Entries in file order; a malformed line is reported in `errors` with its line number.
std::vector<LayoutListEntry> readLayoutList(const std::string& path,
                                            std::vector<std::string>& errors);

}  // namespace assettest
